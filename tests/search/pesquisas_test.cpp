/*
 * Checks the life cycle of the global search dialogs. criaPesquisas sets all four global pointers.
 * liberaPesquisas destroys three of them, in a fixed order, and each pointer is already null when
 * its dialog's destroyed signal fires. The multi-selection report dialog survives until the
 * library application object is destroyed.
 */
#include "platform/ui/library_application.h"
#include "search/pesquisas.h"
#include "search/tf_pesquisa_global.h"
#include "search/tf_pesquisa_global2.h"
#include "search/tf_pesquisa_global5.h"
#include "search/tf_pesquisa_global5_report.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace livros;

// The three single-choice dialogs go, in order, each reference empty before its dialog is
// destroyed; the multi-selection dialog stays with the library's application object.
TEST(SearchDialogInstances, ReleaseClearsEachReferenceFirstAndKeepsTheMultiSelectionDialog) {
    criaPesquisas();
    ASSERT_TRUE(F_PesquisaGlobal && F_PesquisaGlobal2 && F_PesquisaGlobal5 &&
                F_PesquisaGlobal5Report);
    QStringList destruidos;
    // Records each destruction by name. The global pointer is captured by reference, so the lambda
    // sees its value at the moment the signal fires; a pointer still set at that moment adds a
    // marker to the recorded name.
    const auto observa = [&](QObject* dialogo, const QString& nome, auto& referencia) {
        QObject::connect(dialogo, &QObject::destroyed, [&destruidos, nome, &referencia] {
            destruidos << nome + (referencia ? QStringLiteral(" still referenced") : QString());
        });
    };
    observa(F_PesquisaGlobal, QStringLiteral("F_PesquisaGlobal"), F_PesquisaGlobal);
    observa(F_PesquisaGlobal2, QStringLiteral("F_PesquisaGlobal2"), F_PesquisaGlobal2);
    observa(F_PesquisaGlobal5, QStringLiteral("F_PesquisaGlobal5"), F_PesquisaGlobal5);

    liberaPesquisas();
    EXPECT_EQ(destruidos,
              QStringList({"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5"}));
    EXPECT_TRUE(F_PesquisaGlobal5Report);
    liberaPesquisas(); // a second release finds nothing

    // Only destroying the application object clears the report dialog's pointer, so this must come
    // after the releases.
    platform::ui::LibraryApplication::destroyInstance();
    EXPECT_FALSE(F_PesquisaGlobal5Report);
}
