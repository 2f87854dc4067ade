#pragma once

#include "platform/ui/guarded.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;

namespace livros {

// The preview's search bar (Ctrl+F), under the page: the text, the buttons to the previous and
// the next occurrence, and what the last search found. Enter goes to the next occurrence,
// Shift+Enter to the previous one, Escape closes the bar and gives the page box the focus
// back.
class BarraLocalizar : public platform::ui::Guarded<QWidget> {
    Q_OBJECT
public:
    explicit BarraLocalizar(QWidget* parent);

    // Opens the bar with its text selected, ready to be typed over.
    void abre();
    QString texto() const;
    // What the last search found ("3 de 12 nesta página"), or that it found nothing.
    void mostraResultado(const QString& resultado, bool achou);

    QLabel* lblLocalizar;
    QLineEdit* edtLocalizar;
    QToolButton* B_Anterior;
    QToolButton* B_Proxima;
    QLabel* lblResultado;
    QToolButton* B_FecharBusca;

Q_SIGNALS:
    void procura(bool paraFrente);
    // The text changed: what was found before is no longer what is searched.
    void textoMudou();
    void fechada();

protected:
    bool filterEvent(QObject* watched, QEvent* event) override;
};

} // namespace livros
