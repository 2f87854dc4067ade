#include "demo_data.h"
#include "demo_database.h"
#include "host_window.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QWidget* topLevelTitled(const QString& title) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->windowTitle() == title)
            return widget;
    return nullptr;
}

// The stand-in host loads the real plug-in, binds it and opens a register, the ICMS
// assessment and the books issued from its buttons.
TEST(HostWindow, OpensTheBooksOfTheLoadedPluginAndClosesThemWhenItCloses) {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("demo.sqlite"));
    host::createDemoDatabase(file);
    const QString register_ = QStringLiteral("Registro de Apuração ICMS/IPI - Livro Saídas");
    const QString apuracao = QStringLiteral("Registro de Apuração do ICMS");
    const QString emitidos = QStringLiteral("Livros emitidos");
    {
        host::HostWindow window(
            {file, host::PluginLibrary::defaultPath(), host::demoUsuario, host::demoEmpresa, 1});
        window.show();
        for (const QString& caption :
             {QStringLiteral("Livro de Saídas"), QStringLiteral("Apuração do ICMS"), emitidos}) {
            QPushButton* button = nullptr;
            for (QPushButton* b : window.findChildren<QPushButton*>())
                if (b->text() == caption)
                    button = b;
            ASSERT_NE(button, nullptr) << caption.toStdString();
            QTest::mouseClick(button, Qt::LeftButton);
        }
        EXPECT_NE(topLevelTitled(register_), nullptr);
        EXPECT_NE(topLevelTitled(apuracao), nullptr);
        EXPECT_NE(topLevelTitled(emitidos), nullptr);
        // Closing the host's window ends the host: LibExit, then unloading the library takes
        // its windows with it.
        window.close();
        EXPECT_EQ(topLevelTitled(register_), nullptr);
        EXPECT_EQ(topLevelTitled(apuracao), nullptr);
        EXPECT_EQ(topLevelTitled(emitidos), nullptr);
    }
}

} // namespace
