// Every window of the books as the user reads and types in it: one access key per control and
// no text cut by its control.
#include "forms/num_edit.h"
#include "forms/tf_preview.h"
#include "platform/ui/library_application.h"
#include "register_windows/dialogo_termos.h"
#include "register_windows/janela_apuracao.h"
#include "register_windows/janela_emissoes.h"
#include "register_windows/janelas_por_livro.h"
#include "registers/registro_fixture.h"
#include "search/pesquisas.h"
#include "search/tf_pesquisa_global5.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// What is wrong with what a shown window lets the user read and type: two controls under one
// access key, or a text wider or taller than the control that shows it.
QStringList faltas(QWidget* janela) {
    // The tecla lambda reads the Alt key from the '&' marker in a text and skips texts without
    // one. On a clash it reports the key with the earlier and the current control's names, then
    // stores the current name, so a third clash names the second control.
    QStringList faltas;
    QHash<QKeySequence, QString> teclas;
    const auto tecla = [&](const QString& texto, const QString& nome) {
        const QKeySequence acesso = QKeySequence::mnemonic(texto);
        if (acesso.isEmpty())
            return;
        if (teclas.contains(acesso))
            faltas << QStringLiteral("%1: %2 e %3").arg(acesso.toString(), teclas[acesso], nome);
        teclas.insert(acesso, nome);
    };
    // The cabe lambda compares the control's current size with its sizeHint, and either side being
    // short counts. For example, a button of 80x20 whose hint is 95x20 gives "nome cortado: 80x20
    // de 95x20".
    const auto cabe = [&](QWidget* controle, const QString& nome) {
        const QSize precisa = controle->sizeHint();
        if (controle->width() < precisa.width() || controle->height() < precisa.height())
            faltas << QStringLiteral("%1 cortado: %2x%3 de %4x%5")
                          .arg(nome)
                          .arg(controle->width())
                          .arg(controle->height())
                          .arg(precisa.width())
                          .arg(precisa.height());
    };
    for (QWidget* controle : janela->findChildren<QWidget*>()) {
        // Hidden controls are skipped, and so are controls that sit in another top-level window. A
        // dialog opened from this window is therefore checked on its own, not as part of its
        // parent.
        if (!controle->isVisible() || controle->window() != janela)
            continue;
        const QString nome = controle->objectName();
        // Buttons with no text are neither key-checked nor size-checked, because a button matches
        // none of the later branches.
        if (auto* botao = qobject_cast<QAbstractButton*>(controle);
            botao && !botao->text().isEmpty()) {
            tecla(botao->text(), nome);
            cabe(botao, nome);
        } else if (auto* caixa = qobject_cast<QGroupBox*>(controle)) {
            // Group box titles take part in the key check only; their size is not compared.
            tecla(caixa->title(), nome);
        } else if (auto* rotulo = qobject_cast<QLabel*>(controle);
                   rotulo && !rotulo->text().isEmpty() && !rotulo->wordWrap()) {
            // A label's key counts only when it has a buddy, since only then does pressing it move
            // focus to a control.
            if (rotulo->buddy())
                tecla(rotulo->text(), nome);
            cabe(rotulo, nome);
        }
    }
    return faltas;
}

using JanelasTeclas = support::JanelaRegistroTest;

// Each of the three windows is opened in turn and checked, along with the dialogs its buttons
// open, and then closed before the next one.
TEST_P(JanelasTeclas, EveryWindowHasOneAccessKeyPerControlAndNoTextCut) {
    livros::TF_Relatorio_Entrada_icms_ipi entrada;
    livros::TF_Relatorio_Saida_icms_ipi saida;
    livros::TF_Apuracao_Icms apuracao;
    for (livros::TF_Relatorio_Icms_Ipi* janela :
         std::initializer_list<livros::TF_Relatorio_Icms_Ipi*>{&entrada, &saida, &apuracao}) {
        abre(*janela);
        // Joining every fault into one string and comparing it with "" makes a failure print all
        // the clashes and cuts at once.
        EXPECT_EQ(faltas(janela).join(u'\n').toStdString(), "")
            << janela->objectName().toStdString();

        // The search dialog the window opens, and the preview.
        if (janela != &apuracao) {
            QStringList daPesquisa;
            // The timer is queued before the click below, which does not return until the dialog
            // closes. The check therefore runs from the dialog's own event processing while it is
            // the active modal widget.
            QTimer::singleShot(0, [&] {
                QWidget* dialogo = QApplication::activeModalWidget();
                ASSERT_NE(qobject_cast<livros::TF_PesquisaGlobal5*>(dialogo), nullptr);
                EXPECT_TRUE(QTest::qWaitForWindowExposed(dialogo));
                daPesquisa = faltas(dialogo);
                // Rejecting the dialog is what lets the click return and the test go on.
                static_cast<QDialog*>(dialogo)->reject();
            });
            janela->B_Cfop->click();
            EXPECT_EQ(daPesquisa.join(u'\n').toStdString(), "")
                << janela->objectName().toStdString();
        }
        // The window of the books issued, answered once it runs modal.
        QStringList dosEmitidos;
        // Polling every 20 ms, rather than one zero-delay shot, keeps looking until the
        // issued-books window is actually the active modal widget. It stops at the first hit, so
        // that window is checked only once.
        QTimer espera;
        espera.setInterval(20);
        QObject::connect(&espera, &QTimer::timeout, [&] {
            auto* emitidos =
                qobject_cast<livros::TF_Livros_Emitidos*>(QApplication::activeModalWidget());
            // Until that window appears, the poll just returns and tries again on the next tick.
            if (!emitidos)
                return;
            espera.stop();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(emitidos));
            dosEmitidos = faltas(emitidos);
            emitidos->B_Sair->click();
        });
        espera.start();
        janela->B_Emitidos->click();
        EXPECT_EQ(dosEmitidos.join(u'\n').toStdString(), "") << janela->objectName().toStdString();
        // The terms' questions.
        QStringList dosTermos;
        QTimer::singleShot(0, [&] {
            auto* pedido =
                qobject_cast<livros::TF_Termos_Livro*>(QApplication::activeModalWidget());
            ASSERT_NE(pedido, nullptr);
            EXPECT_TRUE(QTest::qWaitForWindowExposed(pedido));
            dosTermos = faltas(pedido);
            pedido->reject();
        });
        janela->B_Termos->click();
        EXPECT_EQ(dosTermos.join(u'\n').toStdString(), "") << janela->objectName().toStdString();
        QStringList daVisualizacao;
        QTimer::singleShot(0, [&] {
            // This waits up to 30 seconds for the preview to exist and stop producing, because a
            // half-built preview would be measured too early.
            QTRY_VERIFY_WITH_TIMEOUT(livros::F_Preview && !livros::F_Preview->produzindo(), 30000);
            daVisualizacao = faltas(livros::F_Preview);
            livros::F_Preview->B_Sair->click();
        });
        // The assessment window is given a month and a previous balance before it is asked for a
        // preview.
        if (janela == &apuracao) {
            apuracao.edtMes->setText(QStringLiteral("11/2026"));
            apuracao.NumSaldoAnterior->setValue(100);
        }
        janela->B_Visualiza->click();
        EXPECT_EQ(daVisualizacao.join(u'\n').toStdString(), "")
            << janela->objectName().toStdString();
        janela->close();
    }
}

// Instantiates the parameterized suite; without an instantiation gtest runs none of its TEST_P
// bodies.
LIVROS_ON_BOTH_ENGINES(JanelasTeclas);

} // namespace
