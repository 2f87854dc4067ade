// The program's help and usage as a user meets them: asked for, it is shown on standard output
// with exit code 0; after a mistake, only the command's own usage follows the message (exit 2).
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The exit code and both output streams of one run, decoded as UTF-8.
struct Resposta {
    int codigo = -1;
    QString saida;
    QString erros;
};

// Runs the built program, whose path LIVROS_CLI gives at build time, and waits up to 60 seconds
// before reading its exit code and both streams.
Resposta pedeAjuda(const QStringList& argumentos) {
    QProcess processo;
    processo.start(QStringLiteral(LIVROS_CLI), argumentos);
    EXPECT_TRUE(processo.waitForFinished(60000));
    return {processo.exitCode(), QString::fromUtf8(processo.readAllStandardOutput()),
            QString::fromUtf8(processo.readAllStandardError())};
}

TEST(Ajuda, AskedForItIsShownWithExitZero) {
    const struct {
        QStringList argumentos;
        const char* inicio;
        bool todos;
    } casos[] = {
        {{"--help"}, "uso: livros-fiscais COMANDO ...", true},
        {{"-h"}, "uso: livros-fiscais COMANDO ...", true},
        {{"ajuda"}, "uso: livros-fiscais COMANDO ...", true},
        {{"ajuda", "termos"}, "uso:\n  termos (entrada|saida|apuracao) BANCO", false},
        {{"entrada", "--help"}, "uso:\n  entrada BANCO --empresa N", false},
        {{"apuracao", "x.sqlite", "-h"}, "uso:\n  apuracao BANCO --empresa N --mes", false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.argumentos.join(u' ').toStdString());
        const Resposta r = pedeAjuda(caso.argumentos);
        EXPECT_EQ(r.codigo, 0);
        EXPECT_TRUE(r.erros.isEmpty()) << r.erros.toStdString();
        EXPECT_TRUE(r.saida.startsWith(QString::fromUtf8(caso.inicio))) << r.saida.toStdString();
        EXPECT_EQ(r.saida.contains(QStringLiteral("  demo-db BANCO")), caso.todos);
        // Every help, full or for one command, includes the note that BANCO is an SQLite file.
        EXPECT_TRUE(r.saida.contains(QStringLiteral("BANCO é um arquivo SQLite")));
    }
    // --version prints no usage, so only the program's name and a space are required at the start.
    const Resposta versao = pedeAjuda({QStringLiteral("--version")});
    EXPECT_EQ(versao.codigo, 0);
    EXPECT_TRUE(versao.saida.startsWith(QStringLiteral("livros-fiscais ")))
        << versao.saida.toStdString();
}

TEST(Ajuda, AMistakeShowsItsMessageAndOnlyItsCommandsUsage) {
    QTemporaryDir pasta;
    const QString banco = pasta.filePath(QStringLiteral("x.sqlite"));
    // Every case is a mistake: exit code 2, nothing on standard output, and standard error
    // beginning with the program's prefix and the message on its own line.
    const struct {
        QStringList argumentos;
        const char* mensagem;
        const char* uso; // nullptr: the usage of every command
    } casos[] = {
        {{"entrada"}, "falta o argumento BANCO", "  entrada BANCO"},
        {{"apuracao", "--mes", "11/2026"}, "falta o argumento BANCO", "  apuracao BANCO"},
        {{"termos", "entrada", banco, "--livro", "1", "--pdf", "t.pdf"},
         "falta a opção --empresa",
         "  termos (entrada|saida|apuracao)"},
        {{"ajustes", banco, "--empresa", "1"}, "falta a opção --mes", "  ajustes BANCO"},
        {{"demo-db", banco, "--semente"},
         "a opção --semente precisa de um valor",
         "  demo-db BANCO"},
        {{"saida", banco, "--foo"}, "opção desconhecida: --foo", "  saida BANCO"},
        {{"relatorio"}, "comando desconhecido: \"relatorio\"", nullptr},
        {{"ajuda", "relatorio"}, "comando desconhecido: \"relatorio\"", nullptr},
        {{}, "falta o comando", nullptr},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.argumentos.join(u' ').toStdString());
        const Resposta r = pedeAjuda(caso.argumentos);
        EXPECT_EQ(r.codigo, 2);
        EXPECT_TRUE(r.saida.isEmpty());
        EXPECT_TRUE(r.erros.startsWith(
            QStringLiteral("livros-fiscais: %1\n").arg(QString::fromUtf8(caso.mensagem))))
            << r.erros.toStdString();
        // With a known command, only that command's usage follows: the contratos and ajuda lines
        // must be absent, and a closing note points to the full help. An unknown or missing
        // command shows every command's usage instead.
        if (caso.uso) {
            EXPECT_TRUE(r.erros.contains(QStringLiteral("uso:\n") + QString::fromUtf8(caso.uso)))
                << r.erros.toStdString();
            EXPECT_FALSE(r.erros.contains(QStringLiteral("  contratos (--resumo")));
            EXPECT_FALSE(r.erros.contains(QStringLiteral("  ajuda [COMANDO]")));
            EXPECT_TRUE(r.erros.endsWith(
                QStringLiteral("(livros-fiscais ajuda mostra todos os comandos)\n")));
        } else {
            EXPECT_TRUE(r.erros.contains(QStringLiteral("  demo-db BANCO")));
            EXPECT_TRUE(r.erros.contains(QStringLiteral("  contratos (--resumo")));
        }
    }
    // Several cases name banco, yet none of these refused runs may create it.
    EXPECT_FALSE(QFile::exists(banco));
}

// A file name in another encoding than UTF-8 would be read as other characters: it is refused
// and no file is made under another name.
TEST(Argumentos, AWordThatIsNotUtf8IsRefused) {
    QTemporaryDir pasta;
    QProcess processo;
    processo.setWorkingDirectory(pasta.path());
    // The shell lets printf put the byte 0xFF, which UTF-8 text never contains, into the file
    // name. exec replaces the shell, with $0 set to the program path, so the exit code read is the
    // program's own.
    processo.start(QStringLiteral("/bin/sh"),
                   {QStringLiteral("-c"),
                    QStringLiteral("exec \"$0\" demo-db \"$(printf 'x\\377.sqlite')\""),
                    QStringLiteral(LIVROS_CLI)});
    ASSERT_TRUE(processo.waitForFinished(60000));
    EXPECT_EQ(processo.exitCode(), 2);
    // The refused word is echoed with the bad byte shown as U+FFFD, whose UTF-8 bytes are EF BF
    // BD.
    EXPECT_TRUE(processo.readAllStandardError().startsWith(
        "livros-fiscais: o argumento \"x\xef\xbf\xbd.sqlite\" não é texto UTF-8"));
    // The working folder stays empty: no file was made under the decoded name.
    EXPECT_TRUE(QDir(pasta.path()).isEmpty());
}

TEST(Ajuda, DemoDbTellsEachStepOnStandardError) {
    QTemporaryDir pasta;
    const Resposta r =
        pedeAjuda({QStringLiteral("demo-db"), pasta.filePath(QStringLiteral("d.sqlite")),
                   QStringLiteral("--documentos"), QStringLiteral("50")});
    ASSERT_EQ(r.codigo, 0) << r.erros.toStdString();
    // With 50 documents, standard error holds exactly these two progress lines and nothing else.
    EXPECT_EQ(r.erros, QStringLiteral("demo-db: gerando 50 documentos sintéticos por livro\n"
                                      "demo-db: gravando as tabelas e os documentos\n"));
}

} // namespace
