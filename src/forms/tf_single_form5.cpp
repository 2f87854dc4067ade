#include "forms/tf_single_form5.h"

#include "forms/botao.h"
#include "platform/ui/event_guard.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>

namespace livros {

namespace {

void proximaColuna(QTableView& grade) {
    const QAbstractItemModel* modelo = grade.model();
    if (!modelo || modelo->columnCount() == 0 || modelo->rowCount() == 0)
        return;
    const QModelIndex atual = grade.currentIndex();
    const int linha = atual.isValid() ? atual.row() : 0;
    const int coluna = atual.isValid() ? (atual.column() + 1) % modelo->columnCount() : 0;
    grade.setCurrentIndex(modelo->index(linha, coluna));
}

} // namespace

TF_Single_Form5::TF_Single_Form5(QWidget* parent) : TF_Global_Form5(parent) {
    setObjectName(QStringLiteral("F_Single_Form5"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    B_Sair = criaBotao(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                       QStringLiteral("Fechar a tela"),
                       {"application-exit", QStyle::SP_DialogCloseButton});
    adicionaNaBarra(B_Sair);

    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Sair1 = PopupMenu3->addAction(QStringLiteral("&Sair"));
    Sair1->setObjectName(QStringLiteral("Sair1"));
    Sair1->setShortcut(Qt::Key_Escape);
    Sair1->setShortcutContext(Qt::WindowShortcut);
    addAction(Sair1);
    setContextMenuPolicy(Qt::CustomContextMenu);
    platform::ui::bind(this, &QWidget::customContextMenuRequested, this,
                       [this](const QPoint& onde) { PopupMenu3->popup(mapToGlobal(onde)); });

    platform::ui::bind(B_Sair, &QToolButton::clicked, this, &TF_Single_Form5::B_SairClick);
    platform::ui::bind(Sair1, &QAction::triggered, this, &TF_Single_Form5::Sair1Click);
    qApp->installEventFilter(this);
    FormCreate();
}

TF_Single_Form5::~TF_Single_Form5() {
    FormDestroy();
}

void TF_Single_Form5::FormCreate() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TF_Single_Form5::B_SairClick() {
    close();
}

void TF_Single_Form5::Sair1Click() {
    B_Sair->click();
}

void TF_Single_Form5::FormKeyPress(QChar& key) {
    if (key != u'\r')
        return;
    QWidget* ativo = focusWidget();
    if (auto* grade = qobject_cast<QTableView*>(ativo)) {
        proximaColuna(*grade);
        return;
    }
    if (qobject_cast<QPlainTextEdit*>(ativo) || qobject_cast<QTextEdit*>(ativo))
        return;
    key = QChar();
    if (ativo) {
        // A Tab to the control itself, so a control that refuses to be left can say so.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(ativo, &tab);
    }
}

void TF_Single_Form5::showEvent(QShowEvent* event) {
    TF_Global_Form5::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

bool TF_Single_Form5::filterEvent(QObject* watched, QEvent* event) {
    // Keys reach the focused control first; a key it passes on reaches its parents too, and
    // is seen only once here.
    if (event->type() == QEvent::KeyPress && watched == QApplication::focusWidget() &&
        static_cast<QWidget*>(watched)->window() == this) {
        const auto* tecla = static_cast<QKeyEvent*>(event);
        if (!tecla->text().isEmpty() && !(tecla->modifiers() & Qt::ControlModifier)) {
            QChar key = tecla->text().at(0);
            FormKeyPress(key);
            if (key.isNull())
                return true;
        }
    }
    return TF_Global_Form5::filterEvent(watched, event);
}

} // namespace livros
