/*
 * Checks the behaviour a record window gets from TF_Single_Form5. This covers its tool strip and
 * close button, and what Enter does in a grid, a memo, a line edit, a combo box and a numeric
 * edit. It also covers Escape, which closes both a shown window and a modal run through the close
 * handler, and exceptions from handlers, which reach the application's exception handler. Each
 * fixture test builds one Janela, shows it and waits until it is active before giving the focus to
 * a control.
 */
#include "forms/num_edit.h"
#include "forms/tf_single_form5.h"
#include "platform/error.h"
#include "platform/ui/library_application.h"
#include "platform/ui/message_box.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using livros::TF_Single_Form5;

namespace {

// A record window as derived windows build one: a grid, a memo, an edit and a combo box, and
// its own close handler that counts before closing the way the base does.
class Janela : public TF_Single_Form5 {
public:
    // The controls go into areaCliente(), the area the base window gives derived windows to fill;
    // the object names let failures say which control was being tested.
    Janela() {
        auto* layout = new QVBoxLayout(areaCliente());
        layout->addWidget(grade = new QTableView(areaCliente()));
        layout->addWidget(Memo1 = new QPlainTextEdit(areaCliente()));
        layout->addWidget(edtNome = new QLineEdit(areaCliente()));
        layout->addWidget(cbxTipo = new QComboBox(areaCliente()));
        grade->setObjectName(QStringLiteral("grade"));
        Memo1->setObjectName(QStringLiteral("Memo1"));
        edtNome->setObjectName(QStringLiteral("edtNome"));
        cbxTipo->setObjectName(QStringLiteral("cbxTipo"));
        cbxTipo->addItems({"Entrada", "Saída"});
        // Two rows and three columns of empty items give the grid cells to move between.
        modelo.setRowCount(2);
        modelo.setColumnCount(3);
        grade->setModel(&modelo);
    }
    QTableView* grade;
    QPlainTextEdit* Memo1;
    QLineEdit* edtNome;
    QComboBox* cbxTipo;
    QStandardItemModel modelo;
    // Counts how many times the close handler ran; the Escape tests read it.
    int saidas = 0;

protected:
    // Counts first, then closes the way the base does.
    void B_SairClick() override {
        ++saidas;
        TF_Single_Form5::B_SairClick();
    }
};

struct SingleForm : ::testing::Test {
    Janela janela;

    void SetUp() override {
        janela.show();
        janela.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    }
    // Asserting that the focus took stops a test before keys go to the wrong control.
    void focus(QWidget* control) {
        control->setFocus();
        ASSERT_TRUE(control->hasFocus());
    }
};

} // namespace

TEST_F(SingleForm, HasTheToolStripWithTheCloseButton) {
    auto* sair = janela.findChild<QToolButton*>("B_Sair");
    ASSERT_NE(sair, nullptr);
    EXPECT_EQ(sair->text(), "&Sair");
    EXPECT_EQ(sair->toolTip(), "Fechar a tela");
    EXPECT_EQ(sair->parentWidget()->objectName(), "ToolBar1");
    EXPECT_NE(janela.findChild<QWidget*>("Panel_ToolBar"), nullptr);
    EXPECT_NE(janela.findChild<QWidget*>("Bevel_Panel"), nullptr);
    EXPECT_EQ(janela.findChild<QAction*>("Sair1")->shortcut(), QKeySequence(Qt::Key_Escape));
    EXPECT_EQ(janela.windowTitle(), "<Inserir um Título>");
}

TEST_F(SingleForm, EnterInAGridMovesToTheNextVisibleColumnOnScreenAndWraps) {
    // Columns on screen: 3, 0, 1; column 2 is hidden.
    janela.modelo.setColumnCount(4);
    janela.grade->setColumnHidden(2, true);
    janela.grade->horizontalHeader()->moveSection(3, 0);
    focus(janela.grade);
    janela.grade->setCurrentIndex(janela.modelo.index(1, 3));
    // Return and Enter both move on within row 1: 3 goes to 0 and 0 goes to 1. From 1, the hidden
    // column 2 is skipped and the move wraps back to 3.
    for (int esperada : {0, 1, 3}) {
        QTest::keyClick(janela.grade, esperada == 1 ? Qt::Key_Enter : Qt::Key_Return);
        EXPECT_EQ(janela.grade->currentIndex(), janela.modelo.index(1, esperada));
    }
    EXPECT_TRUE(janela.grade->hasFocus());
}

TEST_F(SingleForm, EnterInAMemoIsALineBreak) {
    focus(janela.Memo1);
    QTest::keyClicks(janela.Memo1, "ab");
    QTest::keyClick(janela.Memo1, Qt::Key_Return);
    QTest::keyClicks(janela.Memo1, "c");
    EXPECT_EQ(janela.Memo1->toPlainText(), "ab\nc");
    EXPECT_TRUE(janela.Memo1->hasFocus());
}

TEST_F(SingleForm, EnterElsewhereMovesToTheNextControlWithoutACharacter) {
    QSignalSpy returnPressed(janela.edtNome, &QLineEdit::returnPressed);
    focus(janela.edtNome);
    QTest::keyClicks(janela.edtNome, "Ana");
    QTest::keyClick(janela.edtNome, Qt::Key_Return);
    // The key neither reaches the edit nor emits returnPressed; it only moves the focus to the
    // next control, the combo box.
    EXPECT_TRUE(janela.cbxTipo->hasFocus());
    EXPECT_EQ(janela.edtNome->text(), "Ana");
    EXPECT_EQ(returnPressed.count(), 0);
    // In a combo box, Enter also moves on without changing the chosen item.
    QTest::keyClick(janela.cbxTipo, Qt::Key_Enter);
    EXPECT_FALSE(janela.cbxTipo->hasFocus());
    EXPECT_EQ(janela.cbxTipo->currentIndex(), 0);
}

TEST_F(SingleForm, EnterInANumericFieldOutOfRangeStaysThere) {
    auto* numero = new livros::TNumEdit(janela.areaCliente());
    janela.areaCliente()->layout()->addWidget(numero);
    numero->setMinValue(1);
    numero->setMaxValue(10);
    numero->show();
    QSignalSpy foraDaFaixa(numero, &livros::TNumEdit::outOfRange);
    QSignalSpy saiu(numero, &livros::TNumEdit::exited);
    focus(numero);
    // The edit starts empty, so '11' is its whole text, which is above the maximum of 10.
    QTest::keyClicks(numero, "11");
    QTest::keyClick(numero, Qt::Key_Return);
    EXPECT_TRUE(numero->hasFocus());
    EXPECT_EQ(foraDaFaixa.count(), 1);
    EXPECT_EQ(saiu.count(), 0);
    QTest::keyClicks(numero, "5"); // replaces the text selected for correction
    QTest::keyClick(numero, Qt::Key_Return);
    EXPECT_FALSE(numero->hasFocus());
    EXPECT_EQ(saiu.count(), 1);
}

TEST_F(SingleForm, EscapeClosesThroughTheCloseButton) {
    // After the first Escape hides the window, each round shows and activates it again.
    for (QWidget* control : std::initializer_list<QWidget*>{janela.edtNome, janela.grade}) {
        janela.show();
        janela.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
        focus(control);
        QTest::keyClick(control, Qt::Key_Escape);
        EXPECT_FALSE(janela.isVisible()) << control->objectName().toStdString();
    }
    // Escape from each of the two controls went through the close handler once.
    EXPECT_EQ(janela.saidas, 2);
}

TEST(SingleFormModal, EscapeEndsTheModalRun) {
    Janela janela;
    // The zero-delay timer fires inside the event loop that exec starts, so it finds the window as
    // the active modal widget and presses Escape on its focused control.
    QTimer::singleShot(0, [] {
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(modal, nullptr);
        modal->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(modal));
        QTest::keyClick(modal->focusWidget() ? modal->focusWidget() : modal, Qt::Key_Escape);
        if (modal->isVisible())
            modal->done(-1); // Escape failed: end the run so the test reports it
    });
    // Escape ends exec with Rejected, through the same close handler.
    EXPECT_EQ(janela.exec(), QDialog::Rejected);
    EXPECT_EQ(janela.saidas, 1);
}

// Errors from any handler of a library window end in the installed exception handler: here a
// click handler of the window and a handler that the numeric edit's focus handling calls.
TEST_F(SingleForm, AnExceptionFromAHandlerEndsInTheExceptionHandler) {
    QStringList tratadas;
    // The handler appends to a list local to this test; it is removed at the end so that no later
    // error reaches this test's variables.
    platform::ui::LibraryApplication::instance().setExceptionHandler(
        [&](const std::exception& erro) { tratadas << platform::ui::errorMessage(erro); });
    auto* botao = janela.findChild<QToolButton*>("B_Sair");
    platform::ui::bind(botao, &QToolButton::clicked, &janela,
                       [] { throw platform::Error(QStringLiteral("Falha ao fechar")); });
    auto* numero = new livros::TNumEdit(janela.areaCliente());
    janela.areaCliente()->layout()->addWidget(numero);
    numero->setMinValue(1);
    numero->setMaxValue(2);
    // Nothing is typed before Tab, and the expected list has this receiver's error first, before
    // the click's.
    QObject::connect(numero, &livros::TNumEdit::outOfRange,
                     [] { throw platform::Error(QStringLiteral("Fora da faixa")); });
    numero->show();
    focus(numero);
    QTest::keyClick(numero, Qt::Key_Tab);
    QTest::mouseClick(botao, Qt::LeftButton);
    platform::ui::LibraryApplication::instance().setExceptionHandler({});
    // Both errors arrive in the order their events were sent, and the test carries on after both
    // throws.
    EXPECT_EQ(tratadas, QStringList({"Fora da faixa", "Falha ao fechar"}));
}
