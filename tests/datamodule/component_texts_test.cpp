/*
 * Checks that the platform::ui message boxes take their title and button captions from
 * TDataModule_Library. The captions follow the active language of its siLangDispatcher_Main and,
 * while the data module lives, a localization file it loads. caixaMostrada opens a real modal box
 * and reads it from a timer that fires inside the box's own event loop.
 */
#include "datamodule/data_module_library.h"
#include "platform/ui/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

using livros::TDataModule_Library;

// The title and the button captions of the real message box that `mostra` opens.
QStringList caixaMostrada(const std::function<void()>& mostra) {
    QStringList vistos;
    // The zero-delay timer only runs once the modal box's event loop is spinning, so
    // activeModalWidget is the box by then. Rejecting the box returns control to mostra. If no box
    // is open, nothing is recorded and the comparison fails.
    QTimer::singleShot(0, [&vistos] {
        auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caixa)
            return;
        vistos << caixa->windowTitle();
        for (QAbstractButton* botao : caixa->buttons())
            vistos << botao->text();
        caixa->reject();
    });
    mostra();
    return vistos;
}

const auto aviso = [] { platform::ui::showWarning(QStringLiteral("Informe a data")); };
const auto pergunta = [] { platform::ui::askYesNo(QStringLiteral("Sobrescrever?")); };

TEST(ComponentTexts, MessageBoxesFollowTheActiveLanguage) {
    TDataModule_Library dataModule(nullptr);
    const struct {
        int idioma;
        QStringList aviso, pergunta;
    } casos[] = {
        {1, {"Aviso", "OK"}, {"Confirmação", "&Sim", "&Não"}},
        {2, {"Advertencia", "Aceptar"}, {"Confirmación", "&Sí", "&No"}},
        {3, {"Warning", "OK"}, {"Confirm", "&Yes", "&No"}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.idioma);
        dataModule.siLangDispatcher_Main->setActiveLanguage(caso.idioma);
        EXPECT_EQ(caixaMostrada(aviso), caso.aviso);
        EXPECT_EQ(caixaMostrada(pergunta), caso.pergunta);
    }
}

TEST(ComponentTexts, TheLocalizationFileReplacesTheTextsItNamesWhileTheDataModuleLives) {
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("traducaodevexpress.ini"));
    QFile ini(arquivo);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // Only the Local section is expected to apply: its WarningTitle wins over Default's and its
    // YesButton replaces the Yes caption, while the No caption keeps the language's text.
    ini.write("[Default]\nWarningTitle=Não este\n"
              "[Local]\nWarningTitle=Atenção\nYesButton=&Pode ser\n");
    ini.close();
    {
        TDataModule_Library dataModule(nullptr);
        dataModule.carregaLocalizador(arquivo);
        ASSERT_TRUE(dataModule.cxLocalizer.isActive());
        EXPECT_EQ(caixaMostrada(aviso), QStringList({"Atenção", "OK"}));
        EXPECT_EQ(caixaMostrada(pergunta), QStringList({"Confirmação", "&Pode ser", "&Não"}));
    }
    // After the data module is destroyed, the warning has its default Portuguese title again.
    EXPECT_EQ(caixaMostrada(aviso), QStringList({"Aviso", "OK"}));
}

} // namespace
