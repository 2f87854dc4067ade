/*
 * Builds the report preview window and drives it: a tool strip, a page viewer, a search bar, and a
 * status line with Cancel, plus a context menu whose actions carry the window's shortcuts. Pages
 * come from the report's document through a zero-interval timer. vaiPara sets a target page and
 * starts the timer, produzUma produces one page per tick until the target is reached, and exibe
 * puts the page on the viewer. olhaAdiante then queues the following page so the page count
 * becomes known. The shown page, target, look-ahead flag, search state and cancellation pointer
 * are shared with the search code, and atualizaStatus reads them all to redraw the status line and
 * Cancel's visibility.
 */
#include "forms/tf_preview.h"

#include "datamodule/idioma_janelas.h"
#include "forms/botao.h"
#include "forms/num_edit.h"
#include "forms/tf_preview_impressao.h"
#include "forms/tf_preview_localizar.h"
#include "forms/traducoes_formularios.h"
#include "forms/zoom_visualizacao.h"
#include "platform/db/statement_cancelling.h"
#include "platform/error.h"
#include "platform/report/report.h"
#include "platform/report/report_document.h"
#include "platform/ui/component_texts.h"
#include "platform/ui/event_guard.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <climits>
#include <cmath>

namespace livros {

// QPointer becomes null by itself when the window it points to is destroyed, so readers must test
// it before use.
QPointer<TF_Preview> F_Preview;

namespace {

using platform::ui::ComponentText;
using platform::ui::componentText;

// Builds each of the four paging buttons at the same 25 by 25 size, so the pagination box lines
// them up evenly around the page box.
QToolButton* botaoDePagina(QWidget* parent, const QString& nome, const QString& hint,
                           const char* acao) {
    return criaBotaoDeGlifo(parent, nome, hint, acao, QSize(25, 25));
}

// A titled box of the tool strip: at least its size in the window's design, larger when its
// controls need it in the window's font.
QGroupBox* caixa(QWidget* parent, const QString& nome, const QString& titulo, QSize tamanho) {
    auto* grupo = new QGroupBox(titulo, parent);
    grupo->setObjectName(nome);
    grupo->setMinimumSize(tamanho);
    // Fixed in both directions, so the strip's layout never stretches the box; the trailing
    // stretch in montaBarra takes the spare width instead.
    grupo->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return grupo;
}

} // namespace

// Widgets come first, then layouts, then connections. Every bind below needs the pointers that
// montaBarra and montaMenu set, so those calls must come before it.
TF_Preview::TF_Preview(QWidget* owner) : Guarded<QDialog>(owner) {
    setObjectName(QStringLiteral("F_Preview"));
    setWindowTitle(QStringLiteral("Visualização"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    resize(979, 692);

    // Must run before the window layout below, which adds ToolBar1, and before the binds that use
    // its buttons.
    montaBarra();
    ppViewer1 = new VisorPaginas(this);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(15);
    L_Status = new QLabel(QStringLiteral("..."), Panel1);
    L_Status->setObjectName(QStringLiteral("L_Status"));
    B_Cancelar = new QToolButton(Panel1);
    B_Cancelar->setObjectName(QStringLiteral("B_Cancelar"));
    B_Cancelar->setText(componentText(ComponentText::PreviewCancel));
    B_Cancelar->setToolTip(componentText(ComponentText::PreviewCancelHint));
    B_Cancelar->setAutoRaise(true);
    B_Cancelar->setFocusPolicy(Qt::NoFocus);
    // Cancel is hidden until something can be cancelled. atualizaStatus shows it only while a page
    // is produced or a search walks the pages.
    B_Cancelar->hide();
    auto* status = new QHBoxLayout(Panel1);
    status->setContentsMargins(4, 0, 4, 0);
    status->addWidget(L_Status, 1);
    status->addWidget(B_Cancelar);

    Panel_Localizar = new BarraLocalizar(this);

    auto* janela = new QVBoxLayout(this);
    janela->setContentsMargins(0, 0, 0, 0);
    janela->setSpacing(0);
    janela->addWidget(ToolBar1);
    janela->addWidget(criaLinhaDaBarra(this));
    janela->addWidget(ppViewer1, 1);
    janela->addWidget(Panel_Localizar);
    janela->addWidget(Panel1);
    // The menu's actions are added to the window itself, so their shortcuts work before the menu
    // is ever opened.
    montaMenu();

    // Zero-interval timers run one step per turn of the event loop. Each step stops its own timer
    // and restarts it only when work remains, so the window repaints and takes clicks between
    // pages.
    m_producao.setInterval(0);
    platform::ui::bind(&m_producao, &QTimer::timeout, this, &TF_Preview::produzUma);
    m_passoProcura.setInterval(0);
    platform::ui::bind(&m_passoProcura, &QTimer::timeout, this, &TF_Preview::procuraUma);
    platform::ui::bind(Panel_Localizar, &BarraLocalizar::procura, this, &TF_Preview::localiza);
    platform::ui::bind(Panel_Localizar, &BarraLocalizar::textoMudou, this,
                       &TF_Preview::esqueceOcorrencias);
    // Closing the search bar drops the highlights and hands focus back to the page box, where the
    // paging keys are handled.
    platform::ui::bind(Panel_Localizar, &BarraLocalizar::fechada, this, [this] {
        esqueceOcorrencias();
        NumEdit1->setFocus(Qt::OtherFocusReason);
    });
    platform::ui::bind(ppViewer1, &VisorPaginas::passoZoom, this, &TF_Preview::passoZoom);
    platform::ui::bind(B_Cancelar, &QToolButton::clicked, this, &TF_Preview::B_CancelarClick);
    platform::ui::bind(B_Sair, &QToolButton::clicked, this, &QDialog::close);
    platform::ui::bind(B_Imprime, &QToolButton::clicked, this, &TF_Preview::B_ImprimeClick);
    // First and last pass 1 and INT_MAX. vaiPara clamps them to 1 and, once the document is
    // finished, to its page count; for example, INT_MAX on a finished 5-page report shows page 5.
    platform::ui::bind(SpeedButton3, &QToolButton::clicked, this, [this] { vaiPara(1); });
    // From page 1 this asks for page 0, which vaiPara raises back to 1.
    platform::ui::bind(SpeedButton4, &QToolButton::clicked, this,
                       [this] { vaiPara(m_pagina - 1); });
    platform::ui::bind(SpeedButton5, &QToolButton::clicked, this,
                       [this] { vaiPara(m_pagina + 1); });
    platform::ui::bind(SpeedButton6, &QToolButton::clicked, this, [this] { vaiPara(INT_MAX); });
    // Entering the page box starts generation the first time after a show (see NumEdit1Enter);
    // leaving it jumps to the typed page.
    platform::ui::bind(NumEdit1, &TNumEdit::entered, this, &TF_Preview::NumEdit1Enter);
    platform::ui::bind(NumEdit1, &TNumEdit::exited, this, &TF_Preview::NumEdit1Exit);
    platform::ui::bind(AdrockComboBox1, &QComboBox::currentIndexChanged, this,
                       &TF_Preview::AdrockComboBox1Change);
    // Keys in the page box are filtered by filterEvent: paging and scrolling keys drive the
    // viewer, and the menu's shortcuts win over the edit's own.
    NumEdit1->installEventFilter(this);
    setTabOrder(NumEdit1, AdrockComboBox1);
    // Translation runs last, once every caption and hint above has been set.
    traduzJanela(this, {&traducoesFormularios()});
}

void TF_Preview::montaBarra() {
    ToolBar1 = criaPainelBranco(this, QStringLiteral("ToolBar1"));
    ToolBar1->setMinimumHeight(55);
    B_Sair = criaBotao(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                       QStringLiteral("Fechar a janela"), "exit");
    B_Imprime = criaBotao(ToolBar1, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                          QStringLiteral("Imprimir o relatório"), "print");
    for (QToolButton* botao : {B_Sair, B_Imprime})
        botao->setMinimumHeight(50);
    QFrame* divisor = criaDivisor(ToolBar1, QStringLiteral("ToolButton7"));

    Panel2 = caixa(ToolBar1, QStringLiteral("Panel2"), QStringLiteral("Paginação"), {155, 49});
    SpeedButton3 = botaoDePagina(Panel2, QStringLiteral("SpeedButton3"),
                                 QStringLiteral("Primeira página"), "first");
    SpeedButton4 = botaoDePagina(Panel2, QStringLiteral("SpeedButton4"),
                                 QStringLiteral("Página anterior"), "previous");
    NumEdit1 = new TNumEdit(Panel2);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->setToolTip(QStringLiteral("Ir para a página ..."));
    NumEdit1->setAlignment(Qt::AlignHCenter);
    NumEdit1->setDecimals(0);
    NumEdit1->setShowSeparator(true);
    NumEdit1->setValue(1);
    NumEdit1->setMinimumSize(34, 24);
    // Wide enough for five digits plus 8 pixels of frame, so long reports do not widen the
    // pagination box.
    NumEdit1->setMaximumWidth(NumEdit1->fontMetrics().horizontalAdvance(QStringLiteral("00000")) +
                              8);
    SpeedButton5 = botaoDePagina(Panel2, QStringLiteral("SpeedButton5"),
                                 QStringLiteral("Próxima página"), "next");
    SpeedButton6 = botaoDePagina(Panel2, QStringLiteral("SpeedButton6"),
                                 QStringLiteral("Última página"), "last");
    auto* paginacao = new QHBoxLayout(Panel2);
    paginacao->setContentsMargins(4, 0, 4, 2);
    paginacao->setSpacing(1);
    for (QWidget* controle : std::initializer_list<QWidget*>{SpeedButton3, SpeedButton4, NumEdit1,
                                                             SpeedButton5, SpeedButton6})
        paginacao->addWidget(controle);

    Panel3 = caixa(ToolBar1, QStringLiteral("Panel3"), QStringLiteral("Zoom"), {138, 49});
    AdrockComboBox1 = new QComboBox(Panel3);
    AdrockComboBox1->setObjectName(QStringLiteral("AdrockComboBox1"));
    AdrockComboBox1->setToolTip(QStringLiteral("Zoom"));
    // Items are added in itensZoom's order, so the combo's index i is itensZoom's entry i.
    for (const ItemZoom& item : itensZoom)
        AdrockComboBox1->addItem(QString::fromUtf16(item.texto));
    AdrockComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* zoom = new QHBoxLayout(Panel3);
    zoom->setContentsMargins(4, 0, 4, 2);
    zoom->addWidget(AdrockComboBox1);

    auto* barra = new QHBoxLayout(ToolBar1);
    barra->setContentsMargins(2, 2, 2, 2);
    barra->setSpacing(2);
    for (QWidget* controle :
         std::initializer_list<QWidget*>{B_Sair, B_Imprime, divisor, Panel2, Panel3})
        barra->addWidget(controle);
    // The stretch keeps the buttons and boxes packed at the left of the strip.
    barra->addStretch();
}

void TF_Preview::montaMenu() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Each action goes both into the popup and onto the window. With WindowShortcut, its keys fire
    // anywhere in the window, menu open or not.
    const auto item = [this](const char* nome, const QString& caption,
                             QList<QKeySequence> atalhos) {
        QAction* acao = PopupMenu1->addAction(caption);
        acao->setObjectName(QString::fromLatin1(nome));
        acao->setShortcuts(atalhos);
        acao->setShortcutContext(Qt::WindowShortcut);
        addAction(acao);
        return acao;
    };
    Imprime1 = item("Imprime1", QStringLiteral("Imprime"), {QKeySequence(Qt::CTRL | Qt::Key_P)});
    PopupMenu1->addSeparator();
    Irparapgina1 = item("Irparapgina1", QStringLiteral("Ir para página ..."),
                        {QKeySequence(Qt::CTRL | Qt::Key_G)});
    Zoom1 = item("Zoom1", QStringLiteral("Zoom"), {QKeySequence(Qt::CTRL | Qt::Key_Z)});
    // Ctrl+= is accepted as well as Ctrl++, since on many keyboards + needs Shift on the = key.
    AumentaZoom1 =
        item("AumentaZoom1", QStringLiteral("Aumentar o zoom"),
             {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    DiminuiZoom1 = item("DiminuiZoom1", QStringLiteral("Diminuir o zoom"),
                        {QKeySequence(Qt::CTRL | Qt::Key_Minus)});
    PopupMenu1->addSeparator();
    Localizar1 =
        item("Localizar1", QStringLiteral("Localizar ..."), {QKeySequence(Qt::CTRL | Qt::Key_F)});
    ProximaOcorrencia1 = item("ProximaOcorrencia1", QStringLiteral("Próxima ocorrência"),
                              {QKeySequence(Qt::Key_F3)});
    OcorrenciaAnterior1 = item("OcorrenciaAnterior1", QStringLiteral("Ocorrência anterior"),
                               {QKeySequence(Qt::SHIFT | Qt::Key_F3)});
    PopupMenu1->addSeparator();
    // Escape reaches this action because keyPressEvent stops the dialog from treating Escape as
    // reject.
    Sair1 = item("Sair1", QStringLiteral("Sair"), {QKeySequence(Qt::Key_Escape)});

    // A right click anywhere in the window opens the popup at the pointer.
    setContextMenuPolicy(Qt::CustomContextMenu);
    platform::ui::bind(this, &QWidget::customContextMenuRequested, this,
                       [this](const QPoint& onde) { PopupMenu1->popup(mapToGlobal(onde)); });
    platform::ui::bind(Imprime1, &QAction::triggered, this, [this] { B_Imprime->click(); });
    platform::ui::bind(Irparapgina1, &QAction::triggered, this,
                       [this] { NumEdit1->setFocus(Qt::ShortcutFocusReason); });
    platform::ui::bind(Zoom1, &QAction::triggered, this,
                       [this] { AdrockComboBox1->setFocus(Qt::ShortcutFocusReason); });
    platform::ui::bind(AumentaZoom1, &QAction::triggered, this, [this] { passoZoom(true); });
    platform::ui::bind(DiminuiZoom1, &QAction::triggered, this, [this] { passoZoom(false); });
    platform::ui::bind(Localizar1, &QAction::triggered, this, [this] { Panel_Localizar->abre(); });
    // F3 and Shift+F3 with the search bar hidden or empty only open the bar; otherwise they search
    // in the given direction.
    const auto ocorrencia = [this](bool paraFrente) {
        if (Panel_Localizar->isHidden() || Panel_Localizar->texto().trimmed().isEmpty())
            Panel_Localizar->abre();
        else
            localiza(paraFrente);
    };
    platform::ui::bind(ProximaOcorrencia1, &QAction::triggered, this,
                       [ocorrencia] { ocorrencia(true); });
    platform::ui::bind(OcorrenciaAnterior1, &QAction::triggered, this,
                       [ocorrencia] { ocorrencia(false); });
    platform::ui::bind(Sair1, &QAction::triggered, this, [this] { B_Sair->click(); });
}

// Stops production for any previous report before replacing it. Page 0 means nothing is shown yet,
// so the next show regenerates from the start.
void TF_Preview::atribui(Relatorio relatorio) {
    m_producao.stop();
    m_relatorio.emplace(relatorio);
    m_pagina = 0;
}

// After exec returns, production stops and the report is dropped, so no later timer tick reaches a
// document that is gone.
void TF_Preview::Execute(Relatorio relatorio) {
    atribui(relatorio);
    setWindowState(windowState() | Qt::WindowMaximized);
    exec();
    m_producao.stop();
    m_relatorio.reset();
}

void TF_Preview::showEvent(QShowEvent* event) {
    Guarded<QDialog>::showEvent(event);
    // Only shows made by the program start generation; spontaneous ones from the window system,
    // such as restoring a minimised window, keep the pages as they are.
    if (!event->spontaneous())
        FormShow();
}

void TF_Preview::hideEvent(QHideEvent* event) {
    // Both timers stop and any search is dropped, so no step runs while the window is hidden.
    m_producao.stop();
    m_passoProcura.stop();
    m_procura.reset();
    Guarded<QDialog>::hideEvent(event);
}

void TF_Preview::FormShow() {
    // Cleared on each show so NumEdit1Enter generates the report again for this showing.
    Executed = false;
    aplicaZoom(zoomLembrado());
    NumEdit1->setFocus(Qt::OtherFocusReason);
    // The window's first control has the focus from the start: its entry generates the report.
    NumEdit1Enter();
}

void TF_Preview::NumEdit1Enter() {
    // Generates at most once per show and only with a report assigned.
    if (Executed || !m_relatorio)
        return;
    Executed = true;
    // Page 0 first, so vaiPara does not take the old page number as being at hand after the
    // restart.
    m_pagina = 0;
    m_relatorio->documento.restart();
    vaiPara(1);
}

void TF_Preview::NumEdit1Exit() {
    const double valor = NumEdit1->value();
    // A fractional value or one outside int raises an error naming the typed text. For example,
    // 2.5 is rejected, while 3 goes to page 3 unless page 3 is already shown.
    if (valor != std::floor(valor) || valor > INT_MAX || valor < INT_MIN)
        throw platform::Error(
            QStringLiteral("'%1' não é um valor inteiro válido").arg(NumEdit1->text()));
    const int numero = static_cast<int>(valor);
    if (numero != m_pagina)
        vaiPara(numero);
}

bool TF_Preview::NumEdit1KeyDown(const QKeyEvent& tecla) {
    QScrollBar* vertical = ppViewer1->verticalScrollBar();
    QScrollBar* horizontal = ppViewer1->horizontalScrollBar();
    // The keypad modifier is masked out so Ctrl+Home and Ctrl+End from the numeric keypad count as
    // plain Ctrl.
    const bool soCtrl = (tecla.modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
    switch (tecla.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        NumEdit1Exit();
        return true;
    case Qt::Key_PageUp:
        // At the top of the page, PageUp goes to the previous page at its bottom; elsewhere it
        // scrolls ten single steps. Returning true keeps the key from the edit.
        if (vertical->value() <= vertical->minimum())
            vaiPara(m_pagina - 1, Posicao::Fundo);
        else
            vertical->setValue(vertical->value() - 10 * vertical->singleStep());
        return true;
    case Qt::Key_PageDown:
        // At the bottom of the page, PageDown goes to the next page at its top; elsewhere it
        // scrolls ten single steps.
        if (vertical->value() >= vertical->maximum())
            vaiPara(m_pagina + 1, Posicao::Topo);
        else
            vertical->setValue(vertical->value() + 10 * vertical->singleStep());
        return true;
    case Qt::Key_Home:
        if (soCtrl)
            vaiPara(1);
        else
            vertical->setValue(vertical->minimum());
        // Returns false so the edit still gets Home and End (and Left and Right below) for its own
        // cursor.
        return false;
    case Qt::Key_End:
        if (soCtrl)
            vaiPara(INT_MAX);
        else
            vertical->setValue(vertical->maximum());
        return false;
    case Qt::Key_Left:
        horizontal->setValue(horizontal->value() - horizontal->singleStep());
        return false;
    case Qt::Key_Right:
        horizontal->setValue(horizontal->value() + horizontal->singleStep());
        return false;
    case Qt::Key_Up:
        vertical->setValue(vertical->value() - vertical->singleStep());
        // Up and Down only scroll the viewer and are kept from the edit.
        return true;
    case Qt::Key_Down:
        vertical->setValue(vertical->value() + vertical->singleStep());
        return true;
    default:
        return false;
    }
}

void TF_Preview::B_ImprimeClick() {
    if (!m_relatorio)
        return;
    // True when the page being produced is one the user asked for, not the look-ahead page; only
    // then is it asked for again after printing.
    const bool pendente = m_producao.isActive() && !m_adiante;
    m_producao.stop();
    m_passoProcura.stop();
    m_procura.reset();
    // All production and search stop before printing, since printing works on the same document.
    m_adiante = false;
    // The dialogs of printing belong to this window, which stays above the one that opened it.
    if (m_relatorio->imprime)
        m_relatorio->imprime(this);
    else
        imprimeRelatorio(m_relatorio->documento, this);
    // Printing may have moved the document on (or, without the page cache, started it
    // again): the page still wanted is asked for anew.
    if (pendente)
        vaiPara(m_alvo, m_posicaoAlvo);
    else
        olhaAdiante();
    atualizaStatus();
}

void TF_Preview::B_CancelarClick() {
    // Ends the statement that a page is waiting on. The pointer is set only while produzUma or
    // procuraUma runs.
    if (m_cancelamento)
        m_cancelamento->cancel();
    m_producao.stop();
    m_passoProcura.stop();
    m_procura.reset();
    m_adiante = false;
    // Setting the target to the page shown leaves nothing more to produce.
    m_alvo = m_pagina;
    atualizaStatus();
}

void TF_Preview::vaiPara(int numero, Posicao posicao) {
    if (!m_relatorio)
        return;
    m_adiante = false;
    platform::report::ReportDocument& documento = m_relatorio->documento;
    // Raises 0 and negatives to 1.
    numero = std::max(numero, 1);
    // Clamping applies only when the count is known. A finished empty report turns 1 into 0, which
    // only refreshes the status.
    if (documento.isFinished())
        numero = std::min(numero, documento.pageCount());
    // At hand means already shown or still kept by the document; such a page is shown at once and
    // stops any production.
    const bool aMao = numero == m_pagina || documento.holds(numero);
    if (numero == 0) {
        atualizaStatus();
    } else if (aMao) {
        m_producao.stop();
        exibe(numero, posicao);
    } else {
        // A page the document no longer keeps is produced again from the start.
        if (numero <= documento.position())
            documento.rewind();
        m_alvo = numero;
        m_posicaoAlvo = posicao;
        m_producao.start();
        atualizaStatus();
    }
}

void TF_Preview::produzUma() {
    // Stopped first so each tick produces one page; it is restarted below only when more remains.
    m_producao.stop();
    platform::report::ReportDocument& documento = m_relatorio->documento;
    bool continua = false;
    // While the page waits for the server, Cancel (and nothing else) can end its statement.
    platform::db::StatementCancelling cancelamento(B_Cancelar);
    m_cancelamento = &cancelamento;
    const auto fim = qScopeGuard([this] { m_cancelamento = nullptr; });
    try {
        // Produces one page only while short of the target. With target 3 at position 1, this tick
        // reaches position 2 and continues; the next reaches 3 and shows it. If produceNext
        // reports no more pages, the run ends.
        continua = documento.position() < m_alvo && documento.produceNext() &&
                   documento.position() < m_alvo;
    } catch (const platform::db::StatementCancelled&) {
        // Cancelled by the user in the middle of a page: the page shown stays, and the next
        // request produces the report again from the start.
        documento.rewind();
        m_alvo = m_pagina;
        atualizaStatus();
        return;
    } catch (...) {
        // The run ends at the page that failed: the status line tells the page shown.
        m_alvo = m_pagina;
        atualizaStatus();
        throw;
    }
    if (continua) {
        m_producao.start();
        atualizaStatus();
        return;
    }
    // A look-ahead page is produced but not shown; the status is refreshed because the page count
    // may now be known.
    if (m_adiante) {
        m_adiante = false;
        m_alvo = m_pagina;
        atualizaStatus();
        return;
    }
    // Shows the target, or the last page produced when the report ended first; for example, target
    // 5 with only 2 pages shows page 2. Position 0 means the report has no pages.
    if (documento.position() > 0)
        exibe(std::min(m_alvo, documento.position()), m_posicaoAlvo);
    else
        atualizaStatus();
}

void TF_Preview::exibe(int numero, Posicao posicao) {
    // The viewer is redrawn only for a new page; for the same page only the scroll position
    // changes.
    if (numero != m_pagina) {
        ppViewer1->mostra(m_relatorio->documento.page(numero), m_relatorio->documento.fonts());
        m_pagina = numero;
        NumEdit1->setValue(numero);
        // Clearing the remembered text makes the next localiza treat the search text as new on
        // this page. Occurrences are highlighted again, with none current, while the bar is open
        // with text.
        m_textoOcorrencias.clear();
        if (!Panel_Localizar->isHidden() && !Panel_Localizar->texto().trimmed().isEmpty())
            mostraOcorrencias(ocorrenciasDaPagina(), -1);
    }
    QScrollBar* vertical = ppViewer1->verticalScrollBar();
    vertical->setValue(posicao == Posicao::Topo ? vertical->minimum() : vertical->maximum());
    // Called after the page number is updated, since olhaAdiante compares it with the document's
    // position.
    olhaAdiante();
    atualizaStatus();
}

void TF_Preview::olhaAdiante() {
    const platform::report::ReportDocument& documento = m_relatorio->documento;
    // Looks ahead only when idle, with a page shown, the count still unknown, and the document
    // positioned exactly at the page shown. For example, showing page 2 at position 2 targets page
    // 3.
    if (m_producao.isActive() || m_pagina == 0 || documento.isFinished() ||
        documento.position() != m_pagina)
        return;
    m_alvo = m_pagina + 1;
    m_posicaoAlvo = Posicao::Topo;
    m_adiante = true;
    m_producao.start();
}

void TF_Preview::atualizaStatus() {
    const platform::report::ReportDocument* documento =
        m_relatorio ? &m_relatorio->documento : nullptr;
    // Order of precedence: search, production of a requested page, nothing shown, known count,
    // unknown count. Look-ahead production alone shows Cancel but keeps the page text.
    B_Cancelar->setVisible(m_producao.isActive() || procurando());
    if (procurando())
        L_Status->setText(
            componentText(ComponentText::PreviewSearching)
                .arg(m_procura->texto)
                .arg(m_procura->pagina < 1 ? documento->position() + 1 : m_procura->pagina));
    else if (m_producao.isActive() && !m_adiante)
        L_Status->setText(
            componentText(ComponentText::PreviewGenerating).arg(documento->position() + 1));
    else if (m_pagina == 0)
        L_Status->clear();
    else if (documento->isFinished())
        L_Status->setText(
            componentText(ComponentText::PreviewPageOf).arg(m_pagina).arg(documento->pageCount()));
    else
        L_Status->setText(componentText(ComponentText::PreviewPage).arg(m_pagina));
}

void TF_Preview::keyPressEvent(QKeyEvent* event) {
    // Escape is the menu's "Sair"; a plain dialog would reject itself first.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->ignore();
        return;
    }
    Guarded<QDialog>::keyPressEvent(event);
}

bool TF_Preview::filterEvent(QObject* watched, QEvent* event) {
    if (watched == NumEdit1 && event->type() == QEvent::KeyPress)
        return NumEdit1KeyDown(*static_cast<QKeyEvent*>(event));
    // Ignoring a ShortcutOverride tells Qt that the edit does not want the key, so the matching
    // window shortcut fires instead of the edit's own handling.
    if (watched == NumEdit1 && event->type() == QEvent::ShortcutOverride) {
        // The menu's shortcuts come before the edit's own (Ctrl+Z is not an undo here).
        const QKeySequence tecla(static_cast<QKeyEvent*>(event)->keyCombination());
        for (const QAction* acao : PopupMenu1->actions()) {
            if (acao->shortcuts().contains(tecla)) {
                event->ignore();
                return true;
            }
        }
    }
    return Guarded<QDialog>::filterEvent(watched, event);
}

} // namespace livros
