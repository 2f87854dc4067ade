// Where the command line's books go and what a run leaves there: a folder that takes no file;
// runs ended by a signal or killed, which leave no temporary file behind (the next issue into
// the folder removes what a killed one left, never a live run's); an issue left pending, which
// the list of issues shows as such.
#include "registers/registro_fixture.h"
#include "support/test_database.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QThread>
#include <csignal>

namespace {

using support::Execucao;

class DestinoLinhaComando : public support::LinhaComandoTest {
protected:
    int linhasLog() const {
        QSqlQuery q(banco->host().connection());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM livro_emissao")));
        return q.next() ? q.value(0).toInt() : -1;
    }
    // Every book of the command line into `arquivo`: the entry register, the ICMS assessment
    // and the terms.
    QList<QStringList> livros(const QString& arquivo) const {
        return {argumentos(arquivo),
                {QStringLiteral("apuracao"), banco->target(), QStringLiteral("--empresa"),
                 QStringLiteral("1"), QStringLiteral("--mes"), QStringLiteral("11/2026"),
                 QStringLiteral("--livro"), QStringLiteral("1"), QStringLiteral("--folha"),
                 QStringLiteral("2"), QStringLiteral("--saldo-anterior"), QStringLiteral("0,00"),
                 QStringLiteral("--pdf"), arquivo},
                {QStringLiteral("termos"), QStringLiteral("entrada"), banco->target(),
                 QStringLiteral("--empresa"), QStringLiteral("1"), QStringLiteral("--livro"),
                 QStringLiteral("1"), QStringLiteral("--pdf"), arquivo}};
    }
    QStringList arquivosNaPasta() const {
        return QDir(pasta.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    }
    // Holds the log from another session so that a run's record of its issue waits, with its
    // file written whole beside the target: the run is inside a statement when it is ended.
    void seguraRegistro() {
        if (GetParam() == support::Engine::Sqlite) {
            banco->host().exec(QStringLiteral("BEGIN IMMEDIATE"));
            return;
        }
        banco->host().exec(QStringLiteral("BEGIN"));
        banco->host().exec(QStringLiteral("LOCK TABLE livro_emissao IN SHARE MODE"));
    }
    void soltaRegistro() { banco->host().exec(QStringLiteral("ROLLBACK")); }
    // Starts the command line and waits until its temporary file has been there a moment: the
    // pages being written or, the log held, the record waiting.
    void iniciaAteOTemporario(QProcess& processo, const QStringList& argumentos) const {
        processo.start(QStringLiteral(LIVROS_CLI), argumentos);
        ASSERT_TRUE(processo.waitForStarted());
        QElapsedTimer relogio;
        relogio.start();
        while (temporarios().isEmpty() && processo.state() == QProcess::Running &&
               relogio.elapsed() < 60000)
            QThread::msleep(5);
        QThread::msleep(200);
    }
    QStringList temporarios() const {
        return arquivosNaPasta().filter(QStringLiteral(".livros-fiscais-"));
    }
    // PostgreSQL: waits until the run's record waits for the log another session holds, so
    // that a cancel request cannot reach the server before the statement it cancels.
    void esperaORegistro() const {
        QElapsedTimer relogio;
        relogio.start();
        while (relogio.elapsed() < 60000) {
            QSqlQuery q(banco->host().connection());
            // The view keeps what it read until the transaction ends, unless told.
            EXPECT_TRUE(q.exec(QStringLiteral("SELECT pg_stat_clear_snapshot()")));
            EXPECT_TRUE(q.exec(QStringLiteral(
                "SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() "
                "AND pid <> pg_backend_pid() AND wait_event_type = 'Lock'")));
            if (q.next() && q.value(0).toInt() > 0)
                return;
            QThread::msleep(5);
        }
        ADD_FAILURE() << "the run's record never waited for the log";
    }
    // PostgreSQL: whether another session of the database still runs a statement within five
    // seconds (the ended run's, had it not been cancelled, waits for the log as long as it is
    // held).
    bool outraSessaoOcupada() const {
        QElapsedTimer relogio;
        relogio.start();
        for (;;) {
            QSqlQuery q(banco->host().connection());
            // The view keeps what it read until the transaction ends, unless told.
            EXPECT_TRUE(q.exec(QStringLiteral("SELECT pg_stat_clear_snapshot()")));
            EXPECT_TRUE(q.exec(QStringLiteral(
                "SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() "
                "AND pid <> pg_backend_pid() AND state = 'active'")));
            if (!q.next() || q.value(0).toInt() == 0)
                return false;
            if (relogio.elapsed() > 5000)
                return true;
            QThread::msleep(20);
        }
    }
};

TEST_P(DestinoLinhaComando, AFolderThatTakesNoFileFailsEveryBookNamingTheFolderAndTheReason) {
    const QString arquivo = pasta.filePath(QStringLiteral("arquivo"));
    QFile ocupa(arquivo);
    ASSERT_TRUE(ocupa.open(QIODevice::WriteOnly));
    ocupa.close();
    // A missing folder, and a file in the folder's place.
    for (const QString& naoPasta : {pasta.filePath(QStringLiteral("falta")), arquivo})
        for (const QStringList& livro : livros(naoPasta + QStringLiteral("/livro.pdf"))) {
            SCOPED_TRACE((livro[0] + u' ' + naoPasta).toStdString());
            const Execucao e = executa(livro);
            EXPECT_EQ(e.codigo, 1) << e.erros.toStdString();
            // The system's reason, in the language the library set.
            const QRegularExpression mensagem(
                QStringLiteral("Não foi possível criar o arquivo %1/livro.pdf: a pasta %1 não "
                               "aceita arquivos novos \\([^)]+\\)\n")
                    .arg(QRegularExpression::escape(naoPasta)));
            EXPECT_TRUE(mensagem.match(e.erros).hasMatch()) << e.erros.toStdString();
            EXPECT_FALSE(e.saida.contains(QStringLiteral("gravado")));
        }
    EXPECT_EQ(arquivosNaPasta(), QStringList{QStringLiteral("arquivo")});
    EXPECT_EQ(linhasLog(), 0);
}

TEST_P(DestinoLinhaComando, ARunEndedBySignalRemovesItsTemporaryFileAndExitsWith128PlusTheSignal) {
    const QString arquivo = pasta.filePath(QStringLiteral("entradas.pdf"));
    for (const int sinal : {SIGTERM, SIGINT, SIGHUP, SIGKILL}) {
        SCOPED_TRACE(sinal);
        seguraRegistro();
        QProcess processo;
        iniciaAteOTemporario(processo, argumentos(arquivo));
        ASSERT_EQ(processo.state(), QProcess::Running) << processo.readAllStandardError().data();
        if (GetParam() == support::Engine::Postgresql)
            esperaORegistro();
        ::kill(pid_t(processo.processId()), sinal);
        ASSERT_TRUE(processo.waitForFinished(60000));
        // Its statement is cancelled, not left to the server.
        if (sinal != SIGKILL && GetParam() == support::Engine::Postgresql) {
            EXPECT_FALSE(outraSessaoOcupada());
        }
        soltaRegistro();
        if (sinal == SIGKILL) {
            // Nothing handles it: its temporary file stays until the next issue into the folder.
            EXPECT_EQ(processo.exitStatus(), QProcess::CrashExit);
            EXPECT_EQ(
                arquivosNaPasta().filter(QStringLiteral(".entradas.pdf.livros-fiscais-")).size(),
                1);
            continue;
        }
        EXPECT_EQ(processo.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(processo.exitCode(), 128 + sinal);
        EXPECT_TRUE(processo.readAllStandardError().contains("livros-fiscais: interrompido"));
        EXPECT_EQ(arquivosNaPasta(), QStringList());
    }
    EXPECT_EQ(linhasLog(), 0);
    const Execucao seguinte = executa(argumentos(pasta.filePath(QStringLiteral("seguinte.pdf"))));
    ASSERT_EQ(seguinte.codigo, 0) << seguinte.erros.toStdString();
    EXPECT_EQ(arquivosNaPasta(), QStringList{QStringLiteral("seguinte.pdf")});
    EXPECT_EQ(linhasLog(), 1);
}

TEST_P(DestinoLinhaComando, TheNextIssueIntoTheFolderLeavesTheTemporaryFileOfALiveRunToIt) {
    seguraRegistro();
    QProcess vivo;
    iniciaAteOTemporario(vivo, argumentos(pasta.filePath(QStringLiteral("entradas.pdf"))));
    ASSERT_EQ(vivo.state(), QProcess::Running) << vivo.readAllStandardError().data();
    const QStringList dele = temporarios();
    ASSERT_EQ(dele.size(), 1);
    // The terms record nothing: they are written while the register waits for the log.
    const Execucao termos =
        executa({QStringLiteral("termos"), QStringLiteral("entrada"), banco->target(),
                 QStringLiteral("--empresa"), QStringLiteral("1"), QStringLiteral("--livro"),
                 QStringLiteral("1"), QStringLiteral("--pdf"),
                 pasta.filePath(QStringLiteral("termos.pdf"))});
    EXPECT_EQ(termos.codigo, 0) << termos.erros.toStdString();
    EXPECT_EQ(temporarios(), dele);
    soltaRegistro();
    ASSERT_TRUE(vivo.waitForFinished(60000));
    EXPECT_EQ(vivo.exitCode(), 0) << vivo.readAllStandardError().data();
    EXPECT_EQ(arquivosNaPasta(),
              (QStringList{QStringLiteral("entradas.pdf"), QStringLiteral("termos.pdf")}));
    EXPECT_EQ(linhasLog(), 1);
}

TEST_P(DestinoLinhaComando, TheListOfIssuesShowsAPendingIssueAsPendingWithWhatTheNextIssueDoes) {
    const QString arquivo = pasta.filePath(QStringLiteral("entradas.pdf"));
    ASSERT_EQ(executa(argumentos(arquivo)).codigo, 0);
    const QStringList emissoes = {QStringLiteral("emissoes"), banco->target()};
    Execucao lista = executa(emissoes);
    ASSERT_EQ(lista.codigo, 0) << lista.erros.toStdString();
    EXPECT_FALSE(lista.saida.contains(QStringLiteral("pendente"))) << lista.saida.toStdString();
    // A run that stopped between its record and its file's rename.
    banco->host().exec(QStringLiteral("UPDATE livro_emissao SET situacao = 'P'"));
    lista = executa(emissoes);
    ASSERT_EQ(lista.codigo, 0) << lista.erros.toStdString();
    const QRegularExpression pendente(
        QRegularExpression::escape(arquivo) +
        QStringLiteral(" sha256:[0-9a-f]{64}\n    pendente: o arquivo está completo no destino; a "
                       "próxima emissão deste livro a registrará como emitida\n"));
    EXPECT_TRUE(pendente.match(lista.saida).hasMatch()) << lista.saida.toStdString();
}

LIVROS_ON_BOTH_ENGINES(DestinoLinhaComando);

} // namespace
