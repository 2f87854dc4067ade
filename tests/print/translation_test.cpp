#include "forms/tf_print_form5.h"
#include "plugin/lifecycle.h"
#include "support/library_fixture.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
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

// What Qt's own print and file dialogs say: the print dialog's title and button texts, the
// save dialog's title.
struct TextosQt {
    QString impressao;
    QStringList botoes;
    QString salvar;
};

TextosQt textosQt() {
    QPrinter impressora;
    QPrintDialog impressao(&impressora);
    impressao.show();
    QFileDialog salvar;
    salvar.setOption(QFileDialog::DontUseNativeDialog);
    salvar.setAcceptMode(QFileDialog::AcceptSave);
    salvar.show();
    TextosQt textos{impressao.windowTitle(), {}, salvar.windowTitle()};
    for (const QAbstractButton* botao : impressao.findChildren<QAbstractButton*>())
        textos.botoes << botao->text();
    return textos;
}

TEST_P(WindowLanguage, QtsOwnDialogsSpeakTheSessionsLanguageUntilLibExit) {
    struct Caso {
        const char* idioma;
        const char* impressao;
        const char* propriedades;
        const char* salvar;
    };
    // English last: the translation of the language before it goes.
    const Caso casos[] = {
        {"1", "Imprimir", "P&ropriedades", "Salvar como"},
        {"2", "Imprimir", "P&ropiedades", "Guardar como"},
        {"3", "Print", "P&roperties", "Save As"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.idioma);
        bind({{QStringLiteral("LANGUAGE"), QString::fromLatin1(caso.idioma)}});
        const TextosQt textos = textosQt();
        EXPECT_EQ(textos.impressao, QString::fromUtf8(caso.impressao));
        EXPECT_TRUE(textos.botoes.contains(QString::fromUtf8(caso.propriedades)))
            << textos.botoes.join(u'|').toStdString();
        EXPECT_EQ(textos.salvar, QString::fromUtf8(caso.salvar));
    }

    // LibExit leaves the application's Qt texts as they were before the library loaded.
    bind({});
    ASSERT_EQ(textosQt().impressao, QStringLiteral("Imprimir"));
    livros::libExit();
    const TextosQt depois = textosQt();
    EXPECT_EQ(depois.impressao, QStringLiteral("Print"));
    EXPECT_EQ(depois.salvar, QStringLiteral("Save As"));
}

LIVROS_ON_BOTH_ENGINES(WindowLanguage);

} // namespace
