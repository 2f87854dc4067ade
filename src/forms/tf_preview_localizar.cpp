/*
 * Builds the preview's search bar: a label tied to a text field, previous and next buttons, a
 * result label and a close button in one row, hidden until opened. The bar does no searching
 * itself. It emits procura with the direction, textoMudou when the text changes (after clearing
 * the shown result), and fechada after hiding. The owner searches and reports back through
 * mostraResultado. Escape, Enter and Shift+Enter typed in the field are handled in filterEvent.
 */
#include "forms/tf_preview_localizar.h"

#include "forms/botao.h"
#include "platform/ui/event_guard.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace livros {

namespace {

// A glyph button from criaBotaoDeGlifo that also shows its text beside the icon; the Latin-1 name
// becomes the button's object name.
QToolButton* botaoTexto(QWidget* parent, const char* nome, const QString& texto,
                        const QString& hint, const char* acao) {
    QToolButton* botao = criaBotaoDeGlifo(parent, QString::fromLatin1(nome), hint, acao, {});
    botao->setText(texto);
    botao->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return botao;
}

} // namespace

BarraLocalizar::BarraLocalizar(QWidget* parent) : Guarded<QWidget>(parent) {
    setObjectName(QStringLiteral("Panel_Localizar"));
    lblLocalizar = new QLabel(QStringLiteral("Locali&zar:"), this);
    lblLocalizar->setObjectName(QStringLiteral("lblLocalizar"));
    edtLocalizar = new QLineEdit(this);
    edtLocalizar->setObjectName(QStringLiteral("edtLocalizar"));
    edtLocalizar->setToolTip(QStringLiteral("Texto a localizar nas páginas do relatório"));
    edtLocalizar->setMinimumWidth(220);
    edtLocalizar->setClearButtonEnabled(true);
    // The buddy makes the label's "&z" mnemonic (Alt+Z) move the focus into the text field.
    lblLocalizar->setBuddy(edtLocalizar);
    B_Anterior = botaoTexto(this, "B_Anterior", QStringLiteral("Anterior"),
                            QStringLiteral("Ocorrência anterior (Shift+F3)"), "previous");
    B_Proxima = botaoTexto(this, "B_Proxima", QStringLiteral("Próxima"),
                           QStringLiteral("Próxima ocorrência (F3)"), "next");
    lblResultado = new QLabel(this);
    lblResultado->setObjectName(QStringLiteral("lblResultado"));
    B_FecharBusca = criaBotaoDeGlifo(this, QStringLiteral("B_FecharBusca"),
                                     QStringLiteral("Fechar a busca"), "cancel", {});

    auto* barra = new QHBoxLayout(this);
    barra->setContentsMargins(6, 2, 6, 2);
    barra->addWidget(lblLocalizar);
    barra->addWidget(edtLocalizar);
    barra->addWidget(B_Anterior);
    barra->addWidget(B_Proxima);
    barra->addWidget(lblResultado, 1);
    barra->addWidget(B_FecharBusca);

    // The filter lets filterEvent see the field's keys before the field handles them.
    edtLocalizar->installEventFilter(this);
    platform::ui::bind(B_Anterior, &QToolButton::clicked, this, [this] { Q_EMIT procura(false); });
    platform::ui::bind(B_Proxima, &QToolButton::clicked, this, [this] { Q_EMIT procura(true); });
    platform::ui::bind(B_FecharBusca, &QToolButton::clicked, this, [this] {
        hide();
        Q_EMIT fechada();
    });
    // Clearing the result on each edit keeps a count found for an older text from showing next to
    // the new one.
    platform::ui::bind(edtLocalizar, &QLineEdit::textChanged, this, [this] {
        lblResultado->clear();
        Q_EMIT textoMudou();
    });
    // The bar starts hidden; abre is what shows it.
    hide();
}

void BarraLocalizar::abre() {
    show();
    edtLocalizar->setFocus(Qt::ShortcutFocusReason);
    // Selecting the whole text lets the next search be typed straight over the last one.
    edtLocalizar->selectAll();
}

QString BarraLocalizar::texto() const {
    return edtLocalizar->text();
}

void BarraLocalizar::mostraResultado(const QString& resultado, bool achou) {
    lblResultado->setText(resultado);
    lblResultado->setStyleSheet(achou ? QString() : QStringLiteral("color: #b00000"));
}

bool BarraLocalizar::filterEvent(QObject* watched, QEvent* event) {
    if (watched != edtLocalizar)
        return Guarded<QWidget>::filterEvent(watched, event);
    // The cast is only read after the type checks below, and both checked types are key events.
    const auto* tecla = static_cast<QKeyEvent*>(event);
    // Escape closes the bar here, before it would close the window.
    if (event->type() == QEvent::ShortcutOverride && tecla->key() == Qt::Key_Escape) {
        // Accepting the override claims Escape for the field, so Qt delivers it as the KeyPress
        // handled below instead of running the window's shortcut.
        event->accept();
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    if (tecla->key() == Qt::Key_Escape) {
        // Going through the close button hides the bar and emits fechada exactly as a mouse click
        // would.
        B_FecharBusca->click();
        return true;
    }
    if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
        // Plain Enter searches forward (procura(true)); with Shift held it searches backward.
        Q_EMIT procura(!(tecla->modifiers() & Qt::ShiftModifier));
        return true;
    }
    // Every other key reaches the field as usual.
    return false;
}

} // namespace livros
