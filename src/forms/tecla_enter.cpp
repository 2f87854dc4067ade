#include "forms/tecla_enter.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>

namespace livros {

namespace {

// The next column the user sees, in the order shown on screen, wrapping to the first; hidden
// columns are passed over.
void proximaColuna(QTableView& grade) {
    const QAbstractItemModel* modelo = grade.model();
    const QHeaderView* titulos = grade.horizontalHeader();
    const int colunas = modelo ? modelo->columnCount() : 0;
    if (colunas == 0 || modelo->rowCount() == 0)
        return;
    const QModelIndex atual = grade.currentIndex();
    const int linha = atual.isValid() ? atual.row() : 0;
    int visual = atual.isValid() ? titulos->visualIndex(atual.column()) : -1;
    for (int passo = 0; passo < colunas; ++passo) {
        visual = (visual + 1) % colunas;
        const int coluna = titulos->logicalIndex(visual);
        if (!titulos->isSectionHidden(coluna)) {
            grade.setCurrentIndex(modelo->index(linha, coluna));
            return;
        }
    }
}

} // namespace

void teclaEnter(QWidget* janela, QChar& key) {
    if (key != u'\r')
        return;
    QWidget* ativo = janela->focusWidget();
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

bool filtraTeclaDaJanela(QWidget* janela, QObject* watched, QEvent* event,
                         const std::function<void(QChar&)>& formKeyPress) {
    // Keys reach the focused control first; a key it passes on reaches its parents too, and
    // is seen only once here.
    if (event->type() != QEvent::KeyPress || watched != QApplication::focusWidget() ||
        static_cast<QWidget*>(watched)->window() != janela)
        return false;
    const auto* tecla = static_cast<QKeyEvent*>(event);
    if (tecla->text().isEmpty() || (tecla->modifiers() & Qt::ControlModifier))
        return false;
    QChar key = tecla->text().at(0);
    formKeyPress(key);
    return key.isNull();
}

} // namespace livros
