#include "demo_db_command.h"
#include "platform/options/arguments.h"
#include "sessao_command.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// What a subcommand refused: the message and whether it was a mistake in the command line.
struct Recusa {
    QString mensagem;
    bool deUso = false;
};

Recusa recusa(const std::function<int(QTextStream&)>& comando) {
    QString saida;
    QTextStream out(&saida);
    try {
        comando(out);
    } catch (const platform::options::UsageError& erro) {
        return {erro.message(), true};
    } catch (const platform::Error& erro) {
        return {erro.message(), false};
    }
    ADD_FAILURE() << "accepted, printing " << saida.toStdString();
    return {};
}

TEST(CommandLine, MistakesNameTheOptionOrTheValue) {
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
        EXPECT_EQ(r.mensagem, QString::fromUtf8(caso.mensagem));
    }
}

TEST(CommandLine, AMissingOrEmptyDatabaseIsRefusedAndNothingIsCreated) {
    QTemporaryDir pasta;
    const QString faltando = pasta.filePath(QStringLiteral("faltando.sqlite"));
    Recusa r = recusa([&](QTextStream& out) { return runSessao({faltando}, out); });
    EXPECT_EQ(r.mensagem, QStringLiteral("O banco de dados %1 não existe").arg(faltando));
    EXPECT_FALSE(QFile::exists(faltando));
    r = recusa([](QTextStream& out) { return runDemoDb({QString()}, out); });
    EXPECT_EQ(r.mensagem, QStringLiteral("Nenhum banco de dados informado (caminho vazio)"));
}

TEST(CommandLine, DemoDbReplacesItsOwnDatabaseOnlyWithSubstituir) {
    QTemporaryDir pasta;
    const QString banco = pasta.filePath(QStringLiteral("demo.sqlite"));
    QString saida;
    QTextStream out(&saida);
    ASSERT_EQ(runDemoDb({banco}, out), 0);
    const Recusa r = recusa([&](QTextStream& o) { return runDemoDb({banco}, o); });
    EXPECT_FALSE(r.deUso);
    EXPECT_TRUE(r.mensagem.endsWith(QStringLiteral("use --substituir para substituí-lo")));
    ASSERT_EQ(runDemoDb({banco, QStringLiteral("--substituir")}, out), 0);
    out.flush();
    EXPECT_EQ(saida, QStringLiteral("banco de dados do host criado: %1\n").arg(banco).repeated(2));
}

} // namespace
