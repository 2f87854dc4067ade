#include "forms/tf_print_form5.h"
#include "support/library_fixture.h"

#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The session's language, set by DBSync, translates the report windows: an open window
// follows a new DBSync, and a window made later starts in the active language.
class WindowLanguage : public support::LibraryTest {};

TEST_P(WindowLanguage, DBSyncsLanguageTranslatesOpenAndNewWindows) {
    bind({{QStringLiteral("LANGUAGE"), QStringLiteral("2")}});
    livros::TF_Print_Form5 aberta;
    EXPECT_EQ(aberta.windowTitle(), QStringLiteral("Reporte"));
    EXPECT_EQ(aberta.B_Visualiza->text(), QStringLiteral("&Ver"));
    EXPECT_EQ(aberta.B_Sair->toolTip(), QStringLiteral("Cierre la ventana"));

    bind({{QStringLiteral("LANGUAGE"), QStringLiteral("3")}});
    EXPECT_EQ(aberta.windowTitle(), QStringLiteral("Report"));
    EXPECT_EQ(aberta.B_Imprime->text(), QStringLiteral("&Print"));

    bind({});
    livros::TF_Print_Form5 nova;
    EXPECT_EQ(nova.windowTitle(), QStringLiteral("Relatorio"));
    EXPECT_EQ(nova.B_Sair->text(), QStringLiteral("&Sair"));
    EXPECT_EQ(aberta.B_Sair->text(), QStringLiteral("&Sair"));
}

LIVROS_ON_BOTH_ENGINES(WindowLanguage);

} // namespace
