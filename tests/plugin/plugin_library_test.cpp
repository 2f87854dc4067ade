/*
 * Exercises the built plug-in the way the host does, through host::PluginLibrary, which loads the
 * shared object and calls its exported entry points. The cases bind through DBSync, release with
 * LibExit, read the version and refuse a missing file. The cases that need a database run on both
 * engines. dlsym then checks directly that the entry points are exported while internal C++
 * functions are not.
 */
#include "livros_version.h"
#include "platform/error.h"
#include "plugin_library.h"
#include "support/test_database.h"

#include <QSqlQuery>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

class PluginLibraryTest : public support::EngineTest {};

// The library as the host uses it: loaded with dlopen, bound, released, unloaded.
TEST_P(PluginLibraryTest, TheHostLoadsBindsAndReleasesTheLibrary) {
    support::TestHostDatabase database(GetParam(), support::TestHostDatabase::Content::Schema);
    database.host().openSession(QStringLiteral("ADMIN"), 1);
    database.host().writeSessionRows({{QStringLiteral("LANGUAGE"), QStringLiteral("2")}});
    {
        host::PluginLibrary plugin(host::PluginLibrary::defaultPath());
        plugin.dbSync(database.host().handle());
        // LibExit is called twice through the loaded library to show a repeated release does not
        // fail.
        plugin.libExit();
        plugin.libExit();
    }
    // DBSync consumed the session rows through the host's own connection.
    QSqlQuery query(database.host().connection());
    // After the plug-in is gone, counting through the host's own connection shows DBSync left no
    // session rows.
    ASSERT_TRUE(query.exec(QStringLiteral("SELECT COUNT(*) FROM vorda_session")));
    query.next();
    EXPECT_EQ(query.value(0).toInt(), 0);
}

TEST_P(PluginLibraryTest, ErrorsOfAnEntryPointReachTheHost) {
    support::TestHostDatabase database(GetParam(), support::TestHostDatabase::Content::Schema);
    host::PluginLibrary plugin(host::PluginLibrary::defaultPath());
    // The magic is right but the name differs from the "Default" the other cases use. The failure
    // must reach the caller as a C++ exception across the library boundary.
    const LfConnection foreign{LF_CONNECTION_MAGIC, "Outra", "host"};
    EXPECT_THROW(plugin.dbSync(&foreign), std::exception);
    plugin.libExit();
}

LIVROS_ON_BOTH_ENGINES(PluginLibraryTest);

TEST(PluginLibrary, ThePlugInTellsTheBuildsVersion) {
    const host::PluginLibrary plugin(host::PluginLibrary::defaultPath());
    EXPECT_EQ(plugin.versao(), LIVROS_VERSION);
    plugin.libExit();
}

TEST(PluginLibrary, AMissingLibraryIsRefusedAndOnlyTheEntryPointsAreExported) {
    try {
        host::PluginLibrary plugin(QStringLiteral("/nao/existe/liblivrosfiscais.so"));
        ADD_FAILURE() << "loaded";
    } catch (const platform::Error& error) {
        EXPECT_EQ(error.message(), "O plug-in /nao/existe/liblivrosfiscais.so não existe");
    }
    // The library is opened again with dlopen directly to inspect which symbols it exports.
    void* handle = dlopen(host::PluginLibrary::defaultPath().toLocal8Bit().constData(), RTLD_NOW);
    ASSERT_NE(handle, nullptr);
    EXPECT_NE(dlsym(handle, "LibExit"), nullptr);
    EXPECT_NE(dlsym(handle, "Ex_F_Apuracao_Icms"), nullptr);
    EXPECT_NE(dlsym(handle, "Ex_F_Livros_Emitidos"), nullptr);
    EXPECT_NE(dlsym(handle, "LibVersion"), nullptr);
    // These mangled names belong to functions of the livros namespace, which must stay hidden.
    EXPECT_EQ(dlsym(handle, "_ZN6livros7startUpEv"), nullptr);
    EXPECT_EQ(dlsym(handle, "_ZN6livros15DataHoraServidorEv"), nullptr);
    dlclose(handle);
}

} // namespace
