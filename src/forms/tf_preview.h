#pragma once

#include "forms/tf_preview_relatorio.h"
#include "forms/tf_preview_visor.h"
#include "platform/ui/guarded.h"

#include <QDialog>
#include <QPointer>
#include <QRectF>
#include <QTimer>
#include <optional>
#include <vector>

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

class BarraLocalizar;
class TNumEdit;
struct ZoomVisualizacao;

// The preview of one report: its pages on screen with page navigation, a page box, zoom
// choices and printing. Showing the window generates the report once; pages are produced
// on demand, one per turn of the event loop, so the first page shows as soon as it exists, the
// status line tells which page is being produced, and a long run can be cancelled. One page is
// produced ahead of the page shown, so the count is known ("Página 2 de 2") once the last page
// shows; before, it reads "de ?".
//
// The zoom steps with Ctrl++ / Ctrl+- and Ctrl with the wheel between 25% and 400%, besides
// the list's fits and percentages; the last zoom chosen is the next preview's. Ctrl+F opens
// a search over the produced pages: the occurrences on the page shown are highlighted, F3 and
// Shift+F3 go to the next and the previous one, on through the report's pages (produced as
// the search reaches them, with Cancel), round to the start.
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
    // A search is walking the pages.
    bool procurando() const { return m_procura.has_value(); }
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
    BarraLocalizar* Panel_Localizar;
    QMenu* PopupMenu1;
    QAction* Imprime1;
    QAction* Irparapgina1;
    QAction* Zoom1;
    QAction* AumentaZoom1;
    QAction* DiminuiZoom1;
    QAction* Localizar1;
    QAction* ProximaOcorrencia1;
    QAction* OcorrenciaAnterior1;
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
    // The next (or previous) occurrence of the search bar's text.
    void localiza(bool paraFrente);
    void passoZoom(bool aumenta);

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
    // Produces the page after the one shown when the count is not known yet.
    void olhaAdiante();
    void atualizaStatus();
    void aplicaZoom(const ZoomVisualizacao& zoom);
    // The search's walk over the pages, a page per turn of the event loop.
    void procuraUma();
    // Where the search bar's text occurs on the page shown.
    std::vector<QRectF> ocorrenciasDaPagina();
    // Highlights the occurrences on the page shown, `atual` the current one (-1: none).
    void mostraOcorrencias(std::vector<QRectF> achadas, int atual);
    void esqueceOcorrencias();

    struct Procura {
        QString texto;
        bool paraFrente = true;
        int inicio = 0;
        int pagina = 0;
    };

    std::optional<Relatorio> m_relatorio;
    QTimer m_producao;
    int m_alvo = 0;
    Posicao m_posicaoAlvo = Posicao::Topo;
    // The page being produced is the one ahead of the page shown, not one asked for.
    bool m_adiante = false;
    int m_pagina = 0;
    std::optional<Procura> m_procura;
    QTimer m_passoProcura;
    // The text whose occurrences the page shown highlights.
    QString m_textoOcorrencias;
    // The statements of the page being produced, while it is.
    platform::db::StatementCancelling* m_cancelamento = nullptr;
};

// The preview window while one is open.
extern QPointer<TF_Preview> F_Preview;

} // namespace livros
