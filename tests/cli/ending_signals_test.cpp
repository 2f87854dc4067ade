// Runs of the program ended by a signal while they write a large database or a large book:
// the signals it handles leave no temporary file, SIGKILL's leftovers go with the next run
// into the folder.
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

namespace {

QStringList arquivos(const QTemporaryDir& pasta) {
    return QDir(pasta.path())
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

QStringList temporarios(const QTemporaryDir& pasta) {
    return arquivos(pasta).filter(QStringLiteral(".livros-fiscais-"));
}

// Runs the program until its temporary file has been there a moment, then sends it `sinal`.
// Returns its exit code (-1 when killed).
int interrompe(const QStringList& argumentos, const QTemporaryDir& pasta, int sinal,
               QByteArray* erros = nullptr) {
    QProcess processo;
    processo.start(QStringLiteral(LIVROS_CLI), argumentos);
    EXPECT_TRUE(processo.waitForStarted());
    QElapsedTimer relogio;
    relogio.start();
    while (temporarios(pasta).isEmpty() && processo.state() == QProcess::Running &&
           relogio.elapsed() < 60000)
        QThread::msleep(5);
    QThread::msleep(300);
    EXPECT_EQ(processo.state(), QProcess::Running) << "the run ended before its signal";
    ::kill(pid_t(processo.processId()), sinal);
    EXPECT_TRUE(processo.waitForFinished(60000));
    if (erros)
        *erros = processo.readAllStandardError();
    return processo.exitStatus() == QProcess::NormalExit ? processo.exitCode() : -1;
}

int executa(const QStringList& argumentos) {
    QProcess processo;
    processo.start(QStringLiteral(LIVROS_CLI), argumentos);
    EXPECT_TRUE(processo.waitForFinished(120000));
    EXPECT_EQ(processo.exitCode(), 0) << processo.readAllStandardError().data();
    return processo.exitCode();
}

TEST(EndingSignals, DemoDbEndedBySignalLeavesNeitherItsDatabaseNorItsJournal) {
    QTemporaryDir pasta;
    const QStringList grande = {QStringLiteral("demo-db"),
                                pasta.filePath(QStringLiteral("x.sqlite")),
                                QStringLiteral("--documentos"), QStringLiteral("20000")};
    for (const int sinal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(sinal);
        QByteArray erros;
        EXPECT_EQ(interrompe(grande, pasta, sinal, &erros), 128 + sinal);
        EXPECT_TRUE(erros.contains("livros-fiscais: interrompido")) << erros.data();
        EXPECT_EQ(arquivos(pasta), QStringList());
    }
    // A killed run leaves its database being built and the journal of its transaction; the next
    // run into the folder removes them, having made its own.
    EXPECT_EQ(interrompe(grande, pasta, SIGKILL), -1);
    const QStringList deixados = temporarios(pasta);
    ASSERT_EQ(deixados.size(), 2) << deixados.join(u' ').toStdString();
    EXPECT_TRUE(deixados[1].endsWith(QStringLiteral("-journal")));
    executa({QStringLiteral("demo-db"), pasta.filePath(QStringLiteral("demo.sqlite"))});
    EXPECT_EQ(arquivos(pasta), QStringList{QStringLiteral("demo.sqlite")});
}

TEST(EndingSignals, ALargeBookEndedBySignalLeavesNoTemporaryFile) {
    QTemporaryDir pasta;
    const QString banco = pasta.filePath(QStringLiteral("ano.sqlite"));
    executa({QStringLiteral("demo-db"), banco, QStringLiteral("--documentos"),
             QStringLiteral("20000")});
    // The year's entries: some 600 pages.
    const QString livro = pasta.filePath(QStringLiteral("entradas.pdf"));
    const QStringList entradas = {QStringLiteral("entrada"),   banco,
                                  QStringLiteral("--empresa"), QStringLiteral("1"),
                                  QStringLiteral("--inicio"),  QStringLiteral("01/01/2026"),
                                  QStringLiteral("--fim"),     QStringLiteral("31/12/2026"),
                                  QStringLiteral("--livro"),   QStringLiteral("1"),
                                  QStringLiteral("--folha"),   QStringLiteral("2"),
                                  QStringLiteral("--pdf"),     livro};
    EXPECT_EQ(interrompe(entradas, pasta, SIGTERM), 128 + SIGTERM);
    EXPECT_EQ(temporarios(pasta), QStringList());
    EXPECT_FALSE(QFile::exists(livro));
}

} // namespace
