#pragma once

#include "forms/tf_preview_relatorio.h"
#include "forms/tf_preview_visor.h"
#include "platform/ui/guarded.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <optional>

class QAction;
class QComboBox;
class QKeyEvent;
class QLabel;
class QMenu;
class QToolButton;

namespace platform::db {
class StatementCancelling;
}

namespace livros {

class TNumEdit;

// The preview of one report: its pages on screen with page navigation, a page box, zoom
// choices and printing. Showing the window generates the report once; pages are produced
// on demand, one per turn of the event loop, so the first page shows as soon as it exists, the
// status line tells which page is being produced, and a long run can be cancelled.
class TF_Preview : public platform::ui::Guarded<QDialog> {
    Q_OBJECT
public:
    explicit TF_Preview(QWidget* owner = nullptr);

    // Hands the report to the viewer (nothing is produced before the window shows).
    void atribui(Relatorio relatorio);
    // Shows the window modally on the report, maximised; returns when it closes.
    void Execute(Relatorio relatorio);

    // The page shown; 0 before the first.
    int paginaAtual() const { return m_pagina; }
    // A page is being produced for the viewer.
    bool produzindo() const { return m_producao.isActive(); }
    bool Executed = false;

    QWidget* ToolBar1;
    QToolButton* B_Sair;
    QToolButton* B_Imprime;
    QWidget* Panel2;
    QToolButton* SpeedButton3;
    QToolButton* SpeedButton4;
    TNumEdit* NumEdit1;
    QToolButton* SpeedButton5;
    QToolButton* SpeedButton6;
    QWidget* Panel3;
    QComboBox* AdrockComboBox1;
    VisorPaginas* ppViewer1;
    QWidget* Panel1;
    QLabel* L_Status;
    QToolButton* B_Cancelar;
    QMenu* PopupMenu1;
    QAction* Imprime1;
    QAction* Irparapgina1;
    QAction* Zoom1;
    QAction* Sair1;

protected:
    void FormShow();
    void NumEdit1Enter();
    void NumEdit1Exit();
    // True when the key was handled here and goes no further.
    bool NumEdit1KeyDown(const QKeyEvent& tecla);
    void AdrockComboBox1Change(int item);
    void B_ImprimeClick();
    void B_CancelarClick();

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool filterEvent(QObject* watched, QEvent* event) override;

private:
    enum class Posicao { Topo, Fundo };

    void montaBarra();
    void montaMenu();
    // Shows page `numero` (from 1; past the last one: the last), producing up to it when it
    // is not at hand.
    void vaiPara(int numero, Posicao posicao = Posicao::Topo);
    void produzUma();
    void exibe(int numero, Posicao posicao);
    void atualizaStatus();

    std::optional<Relatorio> m_relatorio;
    QTimer m_producao;
    int m_alvo = 0;
    Posicao m_posicaoAlvo = Posicao::Topo;
    int m_pagina = 0;
    // The statements of the page being produced, while it is.
    platform::db::StatementCancelling* m_cancelamento = nullptr;
};

// The preview window while one is open.
extern QPointer<TF_Preview> F_Preview;

} // namespace livros
