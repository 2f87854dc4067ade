// Issuing a register from the command line: the destination checked before any page, writes
// that fail leaving nothing behind, the book held against other processes, and issues left
// unsettled by a failure settled by the next run.
#include "registers/registro_fixture.h"
#include "support/test_database.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

using support::Execucao;
using support::folhasGravadas;

// Test fixture run once per engine (GetParam). It reads and alters the host's livro_emissao table
// directly through the host connection, while each run of the command line goes through executa.
class EmissaoLinhaComando : public support::LinhaComandoTest {
protected:
    // The condition is pasted into the SQL as it stands. The default "1 = 1" counts every row, and
    // -1 means the count returned no row.
    int linhasLog(const char* condicao = "1 = 1") const {
        QSqlQuery q(banco->host().connection());
        EXPECT_TRUE(
            q.exec(QStringLiteral("SELECT COUNT(*) FROM livro_emissao WHERE %1").arg(condicao)));
        return q.next() ? q.value(0).toInt() : -1;
    }
    // A file that cannot be opened yields an empty array, so a comparison against the expected
    // bytes fails instead of stopping the test.
    QByteArray conteudo(const QString& caminho) const {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The ASSERT leaves only this helper when the open fails, so the calling test goes on and
    // fails on the missing contents later.
    void grava(const QString& caminho, const QByteArray& bytes) const {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Makes the log refuse one kind of change, as a failing server or a full table would.
    void falhaAo(const char* evento) {
        // Only one trigger named falha can exist at a time, so each falhaAo must be followed by
        // semFalha before the next one. SQLite can raise the error inside the trigger body itself.
        if (GetParam() == support::Engine::Sqlite) {
            banco->host().exec(QStringLiteral("CREATE TRIGGER falha BEFORE %1 ON livro_emissao "
                                              "BEGIN SELECT RAISE(ABORT, 'falha injetada'); END")
                                   .arg(QLatin1String(evento)));
            return;
        }
        // PostgreSQL triggers need a function. CREATE OR REPLACE lets a second falhaAo in the same
        // test reuse it.
        banco->host().exec(QStringLiteral(
            "CREATE OR REPLACE FUNCTION falha_injetada() RETURNS trigger LANGUAGE plpgsql AS "
            "$$BEGIN RAISE EXCEPTION 'falha injetada'; END$$"));
        banco->host().exec(QStringLiteral("CREATE TRIGGER falha BEFORE %1 ON livro_emissao FOR "
                                          "EACH ROW EXECUTE FUNCTION falha_injetada()")
                               .arg(QLatin1String(evento)));
    }
    // Dropping a trigger needs its table named on PostgreSQL but not on SQLite.
    void semFalha() {
        banco->host().exec(GetParam() == support::Engine::Sqlite
                               ? QStringLiteral("DROP TRIGGER falha")
                               : QStringLiteral("DROP TRIGGER falha ON livro_emissao"));
    }
    // A continuation with explicit December 2026 dates, so a second issue follows the November one
    // in the log.
    QStringList dezembro(const QString& arquivo) const {
        return continuacao(arquivo, {QStringLiteral("--inicio"), QStringLiteral("01/12/2026"),
                                     QStringLiteral("--fim"), QStringLiteral("31/12/2026")});
    }
    // Keeps only the permission bits and drops the file type. If stat fails, the failure is
    // recorded and the zero-initialised struct gives 0.
    static mode_t modo(const QString& caminho) {
        struct stat dados {};
        EXPECT_EQ(::stat(QFile::encodeName(caminho).constData(), &dados), 0);
        return dados.st_mode & 0777;
    }
    // Hidden entries are listed too, so a leftover dot-prefixed temporary file would make the
    // equality checks fail.
    QStringList arquivosNaPasta() const {
        return QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
};

// Every refused case must exit with code 2 and name the absolute path and the reason. The message
// must not mention "página", which shows the refusal came before any page was laid out.
TEST_P(EmissaoLinhaComando, RefusesADestinationItMayNotWriteBeforeAnyPage) {
    const QString emitido = pasta.filePath(QStringLiteral("novembro.pdf"));
    ASSERT_EQ(executa(argumentos(emitido)).codigo, 0);
    const QByteArray copiaLegal = conteudo(emitido);
    const QString existente = pasta.filePath(QStringLiteral("existente.pdf"));
    grava(existente, "de outro programa");
    const QString fifo = pasta.filePath(QStringLiteral("fila"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // On PostgreSQL the two database-file cases get an empty path and are skipped in the loop.
    const bool sqlite = GetParam() == support::Engine::Sqlite;
    const struct {
        QString caminho;
        bool substituir;
        const char* mensagem;
    } casos[] = {
        {existente, false, "já existe. Use --substituir para substituí-lo."},
        {pasta.path(), true, "não é um arquivo comum"},
        {fifo, true, "não é um arquivo comum"},
        {emitido, true, "é a cópia da emissão das folhas 2 a"},
        {QDir(pasta.path()).filePath(QStringLiteral("./novembro.pdf")), true,
         "é a cópia da emissão"},
        {sqlite ? banco->target() : QString(), true, "é o banco de dados do sistema"},
        {sqlite ? banco->target() + QStringLiteral("-wal") : QString(), true,
         "é o banco de dados do sistema"},
    };
    // The SQLite database's bytes before the loop, to show that pointing --pdf at it, even with
    // --substituir, leaves it unchanged.
    const QByteArray banco0 = sqlite ? conteudo(banco->target()) : QByteArray();
    for (const auto& caso : casos) {
        if (caso.caminho.isEmpty())
            continue;
        SCOPED_TRACE(caso.caminho.toStdString());
        // --substituir is added only where the case needs it to get past the existing-file check,
        // so each case reaches the check it is about.
        QStringList a = argumentos(caso.caminho, {QStringLiteral("--folha"), QStringLiteral("90")});
        if (caso.substituir)
            a << QStringLiteral("--substituir");
        const Execucao e = executa(a);
        EXPECT_EQ(e.codigo, 2) << e.erros.toStdString();
        // The "./novembro.pdf" case passes because the message names the resolved path, the same
        // one the issued copy was logged under.
        EXPECT_TRUE(e.erros.contains(QFileInfo(caso.caminho).absoluteFilePath()))
            << e.erros.toStdString();
        EXPECT_TRUE(e.erros.contains(QString::fromUtf8(caso.mensagem))) << e.erros.toStdString();
        EXPECT_FALSE(e.erros.contains(QStringLiteral("página")));
    }
    EXPECT_EQ(conteudo(existente), QByteArray("de outro programa"));
    EXPECT_EQ(conteudo(emitido), copiaLegal);
    if (sqlite) {
        EXPECT_EQ(conteudo(banco->target()), banco0);
    }
    // Only the first November issue is logged; no refused run added a row.
    EXPECT_EQ(linhasLog(), 1);
}

TEST_P(EmissaoLinhaComando, ReplacesAFileOnlyWhenAskedKeepingItsModeAndLogsTheHashOfItsBytes) {
    const QString existente = pasta.filePath(QStringLiteral("existente.pdf"));
    grava(existente, "rascunho");
    // Owner read/write plus group read is mode 0640, which the replaced file must keep instead of
    // taking a fresh mode.
    ASSERT_TRUE(
        QFile::setPermissions(existente, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    QStringList a = argumentos(existente);
    a << QStringLiteral("--substituir");
    const Execucao e = executa(a);
    ASSERT_EQ(e.codigo, 0) << e.erros.toStdString();
    EXPECT_TRUE(conteudo(existente).startsWith("%PDF"));
    EXPECT_EQ(modo(existente), 0640u);
    // A new file gets what the user's umask allows.
    const mode_t anterior = ::umask(027);
    const Execucao novo = executa(dezembro(pasta.filePath(QStringLiteral("novo.pdf"))));
    ::umask(anterior);
    ASSERT_EQ(novo.codigo, 0) << novo.erros.toStdString();
    EXPECT_EQ(modo(pasta.filePath(QStringLiteral("novo.pdf"))), 0640u);
    QSqlQuery q(banco->host().connection());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT destino, sha256 FROM livro_emissao")));
    int linhas = 0;
    while (q.next()) {
        ++linhas;
        // Each logged hash must match the bytes now at its logged destination. That holds for the
        // replaced file too, so the hash is of what was finally written. The column text is
        // trimmed before comparing.
        EXPECT_EQ(q.value(1).toString().trimmed(),
                  QString::fromLatin1(QCryptographicHash::hash(conteudo(q.value(0).toString()),
                                                               QCryptographicHash::Sha256)
                                          .toHex()));
    }
    EXPECT_EQ(linhas, 2);
    // Exactly the two PDFs are present: no temporary file from either run remains.
    EXPECT_EQ(arquivosNaPasta(), (QStringList{"existente.pdf", "novo.pdf"}));
}

TEST_P(EmissaoLinhaComando, BookAndFolioAreWholeNumbersInsideTheBook) {
    // Gives the entry book 500 folios numbered from 2, so the last-folio and next-book checks
    // below have known bounds.
    banco->host().exec(QStringLiteral("UPDATE config_vorda SET numero_pagina_livro_entrada = 500, "
                                      "pagina_inicial_livro_entrada = 2"));
    const struct {
        const char* opcao;
        const char* valor;
        const char* mensagem;
    } recusados[] = {
        {"--folha", "2.5", "valor inválido para --folha: \"2.5\""},
        {"--folha", "1e3", "valor inválido para --folha"},
        {"--folha", "nan", "valor inválido para --folha"},
        {"--folha", "+3", "valor inválido para --folha"},
        {"--folha", "-3", "valor inválido para --folha"},
        {"--folha", "100000", "valor inválido para --folha"},
        {"--folha", "2147483647", "valor inválido para --folha"},
        {"--livro", "10000", "valor inválido para --livro"},
        {"--livro", "1.0", "valor inválido para --livro"},
        {"--folha", "501", "A folha inicial 501 passa do número de folhas do livro, 500."},
    };
    const QString arquivo = pasta.filePath(QStringLiteral("entradas.pdf"));
    // Fractions, exponents, signs, "nan" and numbers too large are all refused as input with code
    // 2. Folio 501 is refused for passing the book's 500 folios.
    for (const auto& caso : recusados) {
        SCOPED_TRACE(caso.valor);
        const Execucao e = executa(
            argumentos(arquivo, {QString::fromLatin1(caso.opcao), QString::fromUtf8(caso.valor)}));
        EXPECT_EQ(e.codigo, 2);
        EXPECT_TRUE(e.erros.contains(QString::fromUtf8(caso.mensagem))) << e.erros.toStdString();
    }
    EXPECT_FALSE(QFile::exists(arquivo));
    // No refused value created the file or a log row.
    EXPECT_EQ(linhasLog(), 0);
    // The month's 4 pages from folio 497 of the largest book the heading prints end on its
    // last folio; one folio later they would need book 10.000, and nothing is issued.
    const Execucao alem =
        executa(argumentos(arquivo, {QStringLiteral("--livro"), QStringLiteral("9999"),
                                     QStringLiteral("--folha"), QStringLiteral("498")}));
    EXPECT_EQ(alem.codigo, 2);
    EXPECT_TRUE(alem.erros.contains(
        QStringLiteral("a emissão que começa na folha 498 do livro 9.999 precisaria da folha 2 do "
                       "livro 10.000 em diante")))
        << alem.erros.toStdString();
    EXPECT_FALSE(QFile::exists(arquivo));
    EXPECT_EQ(linhasLog(), 0);
    const Execucao ultima =
        executa(argumentos(arquivo, {QStringLiteral("--livro"), QStringLiteral("9999"),
                                     QStringLiteral("--folha"), QStringLiteral("497")}));
    // The output writes the book number with a dot as thousands separator: 9.999.
    ASSERT_EQ(ultima.codigo, 0) << ultima.erros.toStdString();
    EXPECT_TRUE(
        ultima.saida.contains(QStringLiteral("livro 9.999 folha 497 a livro 9.999 folha 500")))
        << ultima.saida.toStdString();
}

TEST_P(EmissaoLinhaComando, AFullDiskLeavesNoFileNoRecordAndSaysWhy) {
    const QString novo = pasta.filePath(QStringLiteral("entradas.pdf"));
    const QString existente = pasta.filePath(QStringLiteral("existente.pdf"));
    grava(existente, "versão anterior");
    // Room for about 40 KB: the register's fonts alone do not fit.
    const auto disco = [] {
        // With SIGXFSZ ignored, a write past the limit fails with EFBIG ("File too large") instead
        // of the signal ending the run, so the run can report the reason.
        std::signal(SIGXFSZ, SIG_IGN);
        // 40 × 1024 = 40960 bytes, as both soft and hard limit.
        const rlimit limite{40 * 1024, 40 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &limite);
    };
    // The same check runs for a new file and for replacing an existing one. The replaced file must
    // keep its old bytes.
    for (const QString& arquivo : {novo, existente}) {
        SCOPED_TRACE(arquivo.toStdString());
        QStringList a = argumentos(arquivo);
        a << QStringLiteral("--substituir");
        // The lambda is handed to executaLinhaComando instead of being called here, so the test
        // process itself never takes the file-size limit.
        const Execucao e = support::executaLinhaComando(a, disco);
        EXPECT_EQ(e.codigo, 1) << e.erros.toStdString();
        EXPECT_TRUE(e.erros.contains(arquivo)) << e.erros.toStdString();
        EXPECT_TRUE(e.erros.contains(QStringLiteral("File too large"))) << e.erros.toStdString();
        EXPECT_FALSE(e.saida.contains(QStringLiteral("gravado")));
    }
    EXPECT_EQ(conteudo(existente), QByteArray("versão anterior"));
    // Neither failed run left its temporary file or a partial PDF, and neither logged an issue.
    EXPECT_EQ(arquivosNaPasta(), QStringList{"existente.pdf"});
    EXPECT_EQ(linhasLog(), 0);
}

TEST_P(EmissaoLinhaComando, AFailureBetweenWritingAndRecordingIsSettledByTheNextRun) {
    // The record cannot be made: nothing at the destination.
    falhaAo("INSERT");
    const QString recusado = pasta.filePath(QStringLiteral("recusado.pdf"));
    // With INSERT refused, the run exits 1 and the destination never appears, so the record is
    // attempted before the file takes its place.
    Execucao e = executa(argumentos(recusado));
    EXPECT_EQ(e.codigo, 1);
    EXPECT_TRUE(e.erros.contains(QStringLiteral("falha injetada"))) << e.erros.toStdString();
    EXPECT_FALSE(QFile::exists(recusado));
    semFalha();

    // Written, but the record stays pending: the run says so, the next one settles it.
    falhaAo("UPDATE");
    const QString pendente = pasta.filePath(QStringLiteral("novembro.pdf"));
    e = executa(argumentos(pendente));
    EXPECT_EQ(e.codigo, 1);
    EXPECT_TRUE(e.erros.contains(QStringLiteral("foi gravado, mas sua emissão ficou pendente")))
        << e.erros.toStdString();
    EXPECT_EQ(linhasLog("situacao = 'P'"), 1);
    semFalha();
    // The December run settles the pending November issue as issued. Its first folio comes after
    // November's folios, which shows the pending folios were counted.
    e = executa(dezembro(pasta.filePath(QStringLiteral("dezembro.pdf"))));
    ASSERT_EQ(e.codigo, 0) << e.erros.toStdString();
    EXPECT_TRUE(e.erros.contains(QStringLiteral("que está completo: ela foi registrada agora")))
        << e.erros.toStdString();
    const int depoisDeNovembro = folhasGravadas(e.saida).first;
    EXPECT_GT(depoisDeNovembro, 2);
    EXPECT_EQ(linhasLog("situacao = 'E'"), 2);

    // A pending issue whose file never took its place frees its folios.
    QSqlQuery q(banco->host().connection());
    // Marks December pending and removes its file. The next December run then discards that
    // record, reuses the same first folio and leaves the log at two rows.
    ASSERT_TRUE(q.exec(QStringLiteral(
        "UPDATE livro_emissao SET situacao = 'P' WHERE destino LIKE '%dezembro.pdf'")));
    ASSERT_TRUE(QFile::remove(pasta.filePath(QStringLiteral("dezembro.pdf"))));
    e = executa(dezembro(pasta.filePath(QStringLiteral("dezembro-2.pdf"))));
    ASSERT_EQ(e.codigo, 0) << e.erros.toStdString();
    EXPECT_TRUE(e.erros.contains(QStringLiteral("seu registro foi descartado e as folhas voltam a "
                                                "ficar livres")))
        << e.erros.toStdString();
    EXPECT_EQ(folhasGravadas(e.saida).first, depoisDeNovembro);
    EXPECT_EQ(linhasLog(), 2);
}

// Instantiates every EmissaoLinhaComando test once per database engine.
LIVROS_ON_BOTH_ENGINES(EmissaoLinhaComando);

// A host database that never installed the library's objects.
class EmissaoSemRegistro : public support::LinhaComandoTest {
protected:
    // Builds the host database without the library's objects, so runs have no livro_emissao table
    // to record into.
    EmissaoSemRegistro() : LinhaComandoTest(host::LibraryObjects::Absent) {}
};

TEST_P(EmissaoSemRegistro, BothRegistersPrintSayingNothingIsRecordedAndContinuarIsRefused) {
    for (const char* livro : {"entrada", "saida"}) {
        SCOPED_TRACE(livro);
        QStringList a = argumentos(pasta.filePath(QStringLiteral("%1.pdf").arg(livro)));
        // The first argument names the register, so each pass issues a different book with the
        // same options.
        a[0] = QString::fromLatin1(livro);
        const Execucao e = executa(a);
        ASSERT_EQ(e.codigo, 0) << e.erros.toStdString();
        EXPECT_TRUE(e.erros.contains(QStringLiteral("não estão sendo registradas")))
            << e.erros.toStdString();
        EXPECT_TRUE(e.erros.contains(QStringLiteral("livros-fiscais instalar BANCO")));
    }
    // Without a log there is no previous issue to continue from, so the run is refused with code 2
    // and creates no file.
    const Execucao continua = executa(continuacao(pasta.filePath(QStringLiteral("c.pdf"))));
    EXPECT_EQ(continua.codigo, 2);
    EXPECT_TRUE(continua.erros.contains(QStringLiteral("Não há de onde continuar")))
        << continua.erros.toStdString();
    EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("c.pdf"))));
}

LIVROS_ON_BOTH_ENGINES(EmissaoSemRegistro);

} // namespace
