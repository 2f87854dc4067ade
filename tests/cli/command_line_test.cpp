/*
 * Runs the demo-db and sessao subcommands in process, through their run functions, and checks how
 * each one refuses its command line. recusa runs a command and sorts what it throws into a usage
 * mistake, a refused database or some other error; if nothing is thrown, the test fails. The cases
 * check the exact messages for bad option values, missing values, unknown and repeated options,
 * and missing or empty database paths. They also check that passwords in connection URLs never
 * appear in a message. The last test builds a real database, tries to overwrite it and several
 * targets that are not databases, and then checks that nothing in the folder or the device
 * changed.
 */
#include "demo_db_command.h"
#include "host_database.h"
#include "platform/options/arguments.h"
#include "sessao_command.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// What a subcommand refused: the message, whether it was a mistake in the command line and
// whether the database named was refused (both exit code 2, any other error 1).
struct Recusa {
    QString mensagem;
    bool deUso = false;
    bool bancoRecusado = false;
};

// Runs the command with its output captured in a local string. The handlers are tried in order: a
// usage refusal comes back with deUso set, a refused database with bancoRecusado set, and any
// other platform::Error with both flags false. An exception of any other type passes through to
// the test framework.
Recusa recusa(const std::function<int(QTextStream&)>& comando) {
    QString saida;
    QTextStream out(&saida);
    try {
        comando(out);
    } catch (const platform::options::UsageError& erro) {
        return {erro.message(), true};
    } catch (const host::DatabaseRefused& erro) {
        return {erro.message(), false, true};
    } catch (const platform::Error& erro) {
        return {erro.message(), false};
    }
    // Reached only when the command returned without throwing. The test fails and shows what was
    // printed, and the empty Recusa that is returned (empty message, both flags false) also fails
    // the caller's checks.
    ADD_FAILURE() << "accepted, printing " << saida.toStdString();
    return {};
}

TEST(CommandLine, MistakesNameTheOptionOrTheValue) {
    // Each case gives the arguments and the whole message expected. An option taken as another
    // option's value (--documentos --substituir) and an option given last with no value both count
    // as a missing value. An empty list counts as a missing BANCO.
    const struct {
        QStringList argumentos;
        const char* mensagem;
    } casos[] = {
        {{"--documentos", "abc", "x.sqlite"},
         "valor inválido para --documentos: \"abc\" (um número inteiro de 0 a 250000)"},
        {{"--documentos", "-5", "x.sqlite"},
         "valor inválido para --documentos: \"-5\" (um número inteiro de 0 a 250000)"},
        {{"--semente=", "x.sqlite"},
         "valor inválido para --semente: \"\" (um número inteiro de 0 a 4294967295)"},
        {{"--documentos", "250001", "x.sqlite"},
         "valor inválido para --documentos: \"250001\" (um número inteiro de 0 a 250000)"},
        {{"--documentos", "--substituir", "x.sqlite"}, "a opção --documentos precisa de um valor"},
        {{"x.sqlite", "--documentos"}, "a opção --documentos precisa de um valor"},
        {{"--foo", "x.sqlite"}, "opção desconhecida: --foo"},
        {{"--substituir", "--substituir", "x.sqlite"},
         "a opção --substituir foi dada mais de uma vez"},
        {{}, "falta o argumento BANCO"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.argumentos.join(u' ').toStdString());
        const Recusa r = recusa([&](QTextStream& out) { return runDemoDb(caso.argumentos, out); });
        EXPECT_TRUE(r.deUso);
        EXPECT_EQ(r.mensagem, QString::fromUtf8(caso.mensagem));
    }
}

TEST(CommandLine, NoMessageShowsAPasswordEvenOfAUrlInTheWrongPlace) {
    const struct {
        QStringList argumentos;
        // The messages keep the user and host of a URL but drop the password, whether it follows
        // the user name or sits in a password= query parameter. The echoed --documentos value
        // loses that whole query, while the last case keeps its query and names the unknown
        // parameter sslmod.
        const char* mensagem;
    } casos[] = {
        {{"x.sqlite", "postgresql://ana:segredo@h/erp"},
         "argumento a mais: \"postgresql://ana@h/erp\""},
        {{"--banco=postgresql://ana:segredo@h/erp", "x.sqlite"},
         "opção desconhecida: --banco=postgresql://ana@h/erp"},
        {{"--documentos", "postgresql://ana:segredo@h/erp?password=segredo", "x.sqlite"},
         "valor inválido para --documentos: \"postgresql://ana@h/erp\" (um número inteiro de 0 "
         "a 250000)"},
        {{"postgresql://ana:segredo@h/erp?sslmod=require"},
         "Parâmetro de conexão desconhecido em postgresql://ana@h/erp?sslmod=require: sslmod"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.mensagem);
        const Recusa r = recusa([&](QTextStream& out) { return runDemoDb(caso.argumentos, out); });
        // deUso is not checked here; only the wording of the message matters.
        EXPECT_EQ(r.mensagem, QString::fromUtf8(caso.mensagem));
    }
}

TEST(CommandLine, AMissingOrEmptyDatabaseIsRefusedAndNothingIsCreated) {
    QTemporaryDir pasta;
    const QString faltando = pasta.filePath(QStringLiteral("faltando.sqlite"));
    // Refusing a path that does not exist must not leave an empty SQLite file behind, which the
    // exists check afterwards shows.
    Recusa r = recusa([&](QTextStream& out) { return runSessao({faltando}, out); });
    EXPECT_EQ(r.mensagem, QStringLiteral("O banco de dados %1 não existe").arg(faltando));
    EXPECT_FALSE(QFile::exists(faltando));
    // A single empty argument is a path given as empty, with its own message, not a missing BANCO.
    r = recusa([](QTextStream& out) { return runDemoDb({QString()}, out); });
    EXPECT_EQ(r.mensagem, QStringLiteral("Nenhum banco de dados informado (caminho vazio)"));
}

TEST(CommandLine, DemoDbReplacesOnlyARegularHostDatabaseFileAndOnlyWithSubstituir) {
    QTemporaryDir pasta;
    const QString banco = pasta.filePath(QStringLiteral("demo.sqlite"));
    QString saida;
    QTextStream out(&saida);
    // The first run creates the database. The second, without --substituir, must refuse it, and
    // the third, with --substituir, replaces it.
    ASSERT_EQ(runDemoDb({banco}, out), 0);
    const Recusa r = recusa([&](QTextStream& o) { return runDemoDb({banco}, o); });
    EXPECT_TRUE(r.bancoRecusado);
    EXPECT_TRUE(r.mensagem.endsWith(QStringLiteral("use --substituir para substituí-lo")));
    ASSERT_EQ(runDemoDb({banco, QStringLiteral("--substituir")}, out), 0);
    // QTextStream buffers its writes, so it is flushed before saida is read. Both successful runs
    // print the same line, so saida holds it twice.
    out.flush();
    EXPECT_EQ(saida, QStringLiteral("banco de dados do host criado: %1\n").arg(banco).repeated(2));

    const auto em = [&](const char* nome) { return pasta.filePath(QString::fromUtf8(nome)); };
    QFile outro(em("notas.txt"));
    ASSERT_TRUE(outro.open(QIODevice::WriteOnly));
    outro.write("de outro programa");
    outro.close();
    // A FIFO, a symlink to the real database, a dangling symlink and a folder named like a
    // database are made beside a plain text file. Each one must be refused both with and without
    // --substituir.
    ASSERT_EQ(::mkfifo(QFile::encodeName(em("fila")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(banco, em("link.sqlite")));
    ASSERT_TRUE(QFile::link(em("nada"), em("quebrado.sqlite")));
    ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("pasta.sqlite")));
    const struct {
        QString alvo;
        const char* motivo;
    } casos[] = {
        {em("fila"), "não é um arquivo comum, é uma fila (FIFO): não será substituído"},
        {em("link.sqlite"), "não é um arquivo comum, é um link simbólico: não será substituído"},
        {em("quebrado.sqlite"),
         "não é um arquivo comum, é um link simbólico: não será substituído"},
        {em("pasta.sqlite"), "é uma pasta, não um banco de dados"},
        {em("notas.txt"), "não é um banco de dados do host: não será substituído"},
        // As root the device node itself would be replaced.
        {QStringLiteral("/dev/full"),
         "não é um arquivo comum, é um dispositivo: não será substituído"},
    };
    // The device number of /dev/full is taken before the runs, to show afterwards that the node
    // was not replaced.
    struct stat dispositivo {};
    ASSERT_EQ(::stat("/dev/full", &dispositivo), 0);
    // The folder listing, hidden entries included, must be the same after all the runs: nothing is
    // added, removed or left behind.
    const QStringList antes =
        QDir(pasta.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.alvo.toStdString());
        for (const bool substituir : {false, true}) {
            QStringList argumentos{caso.alvo};
            if (substituir)
                argumentos << QStringLiteral("--substituir");
            const Recusa r = recusa([&](QTextStream& o) { return runDemoDb(argumentos, o); });
            EXPECT_TRUE(r.bancoRecusado);
            // The message is the target path, a space and the reason, the same whether or not
            // --substituir was given.
            EXPECT_EQ(r.mensagem, caso.alvo + u' ' + QString::fromUtf8(caso.motivo));
        }
    }
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              antes);
    QFile lido(em("notas.txt"));
    ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
    EXPECT_EQ(lido.readAll(), QByteArray("de outro programa"));
    struct stat depois {};
    // lstat, so that a symlink put in place of /dev/full would be seen as one rather than
    // followed.
    ASSERT_EQ(::lstat("/dev/full", &depois), 0);
    EXPECT_TRUE(S_ISCHR(depois.st_mode));
    EXPECT_EQ(depois.st_rdev, dispositivo.st_rdev);
}

} // namespace
