/*
 * Checks the localizer that reads a sectioned ini file of translated texts. Sections become
 * languages in file order, a language is chosen by index, and its texts apply only once the
 * localizer is active. A missing or malformed file throws platform::Error and loads nothing. The
 * last test builds the data module with no host and checks that its localizer stays inactive and
 * its database unconnected.
 */
#include "datamodule/data_module_library.h"
#include "datamodule/localizer.h"
#include "platform/error.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Uses one file name in the folder, so each call replaces the previous content; returns the path
// for loadFromFile.
QString write(const QTemporaryDir& folder, const QByteArray& content) {
    const QString path = folder.filePath(QStringLiteral("traducaodevexpress.ini"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return path;
}

TEST(Localizer, TheSecondLanguageOfTheFileIsTheOneSelected) {
    QTemporaryDir folder;
    livros::Localizer localizer;
    localizer.loadFromFile(write(folder,
                                 "[ENU]\nGridGroupByBox=Drag a column here\n"
                                 "[PTB]\n; comentário\nGridGroupByBox=Arraste uma coluna aqui\n"));
    EXPECT_EQ(localizer.languages(), (QStringList{QStringLiteral("ENU"), QStringLiteral("PTB")}));
    // Loading alone does not activate the localizer: text returns the built-in default until
    // setActive(true).
    EXPECT_EQ(localizer.text(QStringLiteral("GridGroupByBox"), QStringLiteral("built-in")),
              QStringLiteral("built-in"));
    localizer.setLanguageIndex(1);
    localizer.setActive(true);
    EXPECT_EQ(localizer.text(QStringLiteral("GridGroupByBox"), QStringLiteral("built-in")),
              QStringLiteral("Arraste uma coluna aqui"));
    // A key missing from the chosen language falls back to the default passed in.
    EXPECT_EQ(localizer.text(QStringLiteral("Other"), QStringLiteral("built-in")),
              QStringLiteral("built-in"));
    // The first language is a language too; past the last one there is none.
    localizer.setLanguageIndex(0);
    EXPECT_EQ(localizer.text(QStringLiteral("GridGroupByBox"), QStringLiteral("built-in")),
              QStringLiteral("Drag a column here"));
    // With two languages the valid indexes are 0 and 1, so 2 and -1 both throw.
    EXPECT_THROW(localizer.setLanguageIndex(2), platform::Error);
    EXPECT_THROW(localizer.setLanguageIndex(-1), platform::Error);
}

TEST(Localizer, AnUnreadableOrMalformedFileIsAnErrorAndChangesNothing) {
    QTemporaryDir folder;
    livros::Localizer localizer;
    EXPECT_THROW(localizer.loadFromFile(folder.filePath(QStringLiteral("missing.ini"))),
                 platform::Error);
    // The cases are a key before any section, an unclosed section header, and a value with no key
    // name.
    for (const char* malformed : {"chave sem seção=1\n", "[PTB\nChave=1\n", "[PTB]\n=sem chave\n"})
        EXPECT_THROW(localizer.loadFromFile(write(folder, malformed)), platform::Error)
            << malformed;
    // After these failures no language was kept, so even index 1 is out of range and the localizer
    // stays inactive.
    EXPECT_TRUE(localizer.languages().isEmpty());
    EXPECT_THROW(localizer.setLanguageIndex(1), platform::Error);
    EXPECT_FALSE(localizer.isActive());
}

TEST(Localizer, WithoutAFileBesideTheHostTheDataModuleKeepsTheBuiltInTexts) {
    livros::TDataModule_Library dataModule(nullptr);
    EXPECT_FALSE(dataModule.cxLocalizer.isActive());
    // With no translation file beside the host, the dispatcher reports language 1 and Database1
    // stays unconnected.
    EXPECT_EQ(dataModule.siLangDispatcher_Main->activeLanguage(), 1);
    EXPECT_FALSE(dataModule.Database1->isConnected());
}

} // namespace
