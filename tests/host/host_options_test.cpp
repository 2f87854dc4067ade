#include "host_options.h"
#include "platform/options/arguments.h"
#include "plugin_library.h"

#include <gtest/gtest.h>

namespace {

TEST(HostOptions, TheProgramsOwnOptionsWithTheirValues) {
    const host::HostOptions options = host::readHostOptions(
        {"--plugin", "/opt/x/lib.so", "--empresa", "3", "banco.sqlite", "--idioma=2"});
    EXPECT_EQ(options.pluginPath, "/opt/x/lib.so");
    EXPECT_EQ(options.empresa, 3);
    EXPECT_EQ(options.idioma, 2);
    EXPECT_EQ(options.usuario, "ADMIN");
    EXPECT_EQ(options.database, "banco.sqlite");
    EXPECT_FALSE(options.verificar);
    EXPECT_EQ(host::readHostOptions({"banco.sqlite"}).pluginPath,
              host::PluginLibrary::defaultPath());
    EXPECT_TRUE(host::readHostOptions({"--verificar", "banco.sqlite"}).verificar);
}

TEST(HostOptions, AMistakeNamesTheOptionAndItsValue) {
    const struct {
        QStringList arguments;
        const char* message;
    } cases[] = {
        {{"--idioma", "abc", "b"},
         "valor inválido para --idioma: \"abc\" (um número inteiro de 1 a 3)"},
        {{"--idioma", "4", "b"},
         "valor inválido para --idioma: \"4\" (um número inteiro de 1 a 3)"},
        {{"--foo", "b"}, "opção desconhecida: --foo"},
        {{"--plugin"}, "a opção --plugin precisa de um valor"},
        {{"--plugin", "--usuario", "x", "b"}, "a opção --plugin precisa de um valor"},
        {{"--usuario", "a", "--usuario", "b", "c"}, "a opção --usuario foi dada mais de uma vez"},
        {{}, "falta o argumento BANCO"},
        {{"a", "b"}, "argumento a mais: \"b\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        try {
            host::readHostOptions(c.arguments);
            ADD_FAILURE() << "accepted";
        } catch (const platform::options::UsageError& error) {
            EXPECT_EQ(error.message(), QString::fromUtf8(c.message));
        }
    }
}

} // namespace
