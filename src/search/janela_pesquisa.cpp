/*
 * Builds the window shared by the search dialogs: the tool strip, the search bar panel, the grid
 * over the dialog's own Query, and two popup menus. Buttons, menu items and window-wide keys are
 * wired to handlers that subclasses override. The keys reach teclaEnter, teclaF3 and teclaEscape,
 * which pick an action by the focused control and by the flags set with setTeclasDaLista. On a
 * show the program asks for, the dialog widens to its list and is placed over its owner, and
 * FormShow runs after the base show.
 */
#include "search/janela_pesquisa.h"

#include "datamodule/idioma_janelas.h"
#include "forms/botao.h"
#include "forms/faixa_ferramentas.h"
#include "forms/traducoes_formularios.h"
#include "platform/ui/event_guard.h"
#include "platform/ui/window_placement.h"
#include "search/grade_pesquisa.h"
#include "search/traducoes_pesquisa.h"

#include <QAction>
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace livros {

namespace {

QAction* item(QMenu* menu, const QString& nome, const QString& legenda, const QKeySequence& tecla) {
    QAction* acao = menu->addAction(legenda);
    acao->setObjectName(nome);
    // Shown in the menu; the dialog handles the keys itself, by the control with the focus.
    acao->setShortcut(tecla);
    // WidgetShortcut ties the key to the menu's own widget, so the key text shows in the menu but
    // does not fire from the dialog's controls.
    acao->setShortcutContext(Qt::WidgetShortcut);
    return acao;
}

} // namespace

JanelaPesquisa::JanelaPesquisa(const QString& legendaBusca, QWidget* parent)
    : Guarded<QDialog>(parent) {
    setWindowTitle(QStringLiteral("Pesquisa "));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    resize(540, 438);

    const FaixaDeFerramentas faixa =
        criaFaixaDeFerramentas(this, QStringLiteral("ToolBar2"), QStringLiteral("Panel2"));
    B_OK = criaBotao(faixa.barra, QStringLiteral("B_OK"), QStringLiteral("&OK"), {}, "ok");
    B_Cancela = criaBotao(faixa.barra, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), {},
                          "cancel");
    ToolButton2 = criaDivisor(faixa.barra, QStringLiteral("ToolButton2"));
    B_Localiza = criaBotao(faixa.barra, QStringLiteral("B_Localiza"), legendaBusca,
                           QStringLiteral("Localiza um registro"), "search");
    // Word_SearchChange enables it once the search text is not empty.
    B_Localiza->setEnabled(false);
    B_Tabela =
        criaBotao(faixa.barra, QStringLiteral("B_Tabela"), QStringLiteral("&Tabela"), {}, "table");
    B_Tabela->hide();
    // The strip takes the controls in this order, the hidden table button included.
    for (QWidget* controle :
         std::initializer_list<QWidget*>{B_OK, B_Cancela, ToolButton2, B_Localiza, B_Tabela})
        faixa.adiciona(controle);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    DBGrid1 = new GradePesquisa(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The grid reads the dialog's own Query, which fechaLista closes.
    DBGrid1->setQuery(&Query);

    m_corpo = new QVBoxLayout;
    // Stretch 1 gives the body the dialog's spare height, and inside the body the grid takes that
    // height from the search bar.
    faixa.coluna->addLayout(m_corpo, 1);
    m_corpo->addWidget(Panel1);
    m_corpo->addWidget(DBGrid1, 1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Pesquisar1 =
        item(PopupMenu1, QStringLiteral("Pesquisar1"), QStringLiteral("&Localizar"), Qt::Key_F3);
    PopupMenu1->addSeparator();
    OK1 = item(PopupMenu1, QStringLiteral("OK1"), QStringLiteral("OK"), Qt::Key_Return);
    Cancela1 =
        item(PopupMenu1, QStringLiteral("Cancela1"), QStringLiteral("Cancela"), Qt::Key_Escape);
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Localizar1 =
        item(PopupMenu2, QStringLiteral("Localizar1"), QStringLiteral("Localizar"), Qt::Key_Return);

    setContextMenuPolicy(Qt::CustomContextMenu);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    Word_Search->setContextMenuPolicy(Qt::CustomContextMenu);
    using platform::ui::bind;
    // Right-clicking the form or the grid opens PopupMenu1; right-clicking the search text opens
    // PopupMenu2.
    bind(this, &QWidget::customContextMenuRequested, this,
         [this](const QPoint& onde) { PopupMenu1->popup(mapToGlobal(onde)); });
    bind(DBGrid1, &QWidget::customContextMenuRequested, this,
         [this](const QPoint& onde) { PopupMenu1->popup(DBGrid1->mapToGlobal(onde)); });
    bind(Word_Search, &QWidget::customContextMenuRequested, this,
         [this](const QPoint& onde) { PopupMenu2->popup(Word_Search->mapToGlobal(onde)); });

    bind(B_OK, &QToolButton::clicked, this, &JanelaPesquisa::B_OKClick);
    bind(B_Cancela, &QToolButton::clicked, this, &JanelaPesquisa::B_CancelaClick);
    bind(B_Localiza, &QToolButton::clicked, this, &JanelaPesquisa::B_LocalizaClick);
    bind(Pesquisar1, &QAction::triggered, this, &JanelaPesquisa::Pesquisar1Click);
    bind(OK1, &QAction::triggered, this, &JanelaPesquisa::OK1Click);
    bind(Cancela1, &QAction::triggered, this, &JanelaPesquisa::Cancela1Click);
    bind(Localizar1, &QAction::triggered, this, &JanelaPesquisa::Localizar1Click);
    bind(Word_Search, &QLineEdit::textChanged, this, &JanelaPesquisa::Word_SearchChange);
    bind(DBGrid1, &QAbstractItemView::doubleClicked, this, &JanelaPesquisa::DBGrid1DblClick);
    bind(DBGrid1, &platform::ui::DataGrid::titleClicked, this,
         [this](platform::ui::DataGrid*, int coluna) { DBGrid1TitleClick(coluna); });

    // The dialogs are made before the session's language is known: they take it as they show.
    traduzJanela(this, {&traducoesPesquisa(), &traducoesFormularios()});

    // Window-wide shortcuts fire from any child control. Return and the keypad's Enter both lead
    // to teclaEnter.
    const auto atalho = [this](const QKeySequence& tecla, void (JanelaPesquisa::*acao)()) {
        auto* teclaDaJanela = new QShortcut(tecla, this);
        teclaDaJanela->setContext(Qt::WindowShortcut);
        bind(teclaDaJanela, &QShortcut::activated, this, acao);
    };
    atalho(Qt::Key_Return, &JanelaPesquisa::teclaEnter);
    atalho(Qt::Key_Enter, &JanelaPesquisa::teclaEnter);
    atalho(Qt::Key_F3, &JanelaPesquisa::teclaF3);
    atalho(Qt::Key_Escape, &JanelaPesquisa::teclaEscape);
}

QRadioButton* JanelaPesquisa::criaOpcao(const QString& nome, const QString& legenda) {
    auto* opcao = new QRadioButton(legenda, Panel1);
    opcao->setObjectName(nome);
    return opcao;
}

void JanelaPesquisa::ajustaLarguraAsColunas() {
    // The first call records the dialog's width at its first show as the design width: 540 unless
    // a subclass resized it.
    if (m_larguraDoDesenho == 0)
        m_larguraDoDesenho = width();
    const QHeaderView* titulos = DBGrid1->horizontalHeader();
    // Header length plus row header, scroll bar and frames: 600 + 0 + 17 + 2 gives 619. With the
    // dialog 540 wide around a 520-wide grid, it needs 639, which is kept when the screen is
    // wider.
    const int lista =
        titulos->length() +
        (DBGrid1->verticalHeader()->isVisible() ? DBGrid1->verticalHeader()->width() : 0) +
        DBGrid1->verticalScrollBar()->sizeHint().width() + 2 * DBGrid1->frameWidth();
    const int precisa = lista + width() - DBGrid1->width();
    const QScreen* tela = screen();
    // With no screen, the width is not capped.
    const int maxima = tela ? tela->availableGeometry().width() : precisa;
    resize(qMax(m_larguraDoDesenho, qMin(precisa, maxima)), height());
}

void JanelaPesquisa::fechaLista() {
    Query.close();
    // Refreshed after closing so that the grid drops its rows.
    DBGrid1->refresh();
}

void JanelaPesquisa::B_OKClick() {
    accept();
}

void JanelaPesquisa::B_CancelaClick() {
    reject();
}

void JanelaPesquisa::OK1Click() {
    // Clicking the button, rather than calling accept, lets its clicked signal run B_OKClick,
    // which a subclass may override.
    B_OK->click();
}

void JanelaPesquisa::Cancela1Click() {
    B_Cancela->click();
}

void JanelaPesquisa::Pesquisar1Click() {
    B_LocalizaClick();
}

void JanelaPesquisa::Localizar1Click() {
    B_LocalizaClick();
    // The search may have closed the dialog, so the focus moves only while the dialog is still
    // shown.
    if (isVisible())
        DBGrid1->setFocus();
}

void JanelaPesquisa::Word_SearchChange() {
    B_Localiza->setEnabled(!Word_Search->text().isEmpty());
}

void JanelaPesquisa::DBGrid1DblClick() {
    B_OK->click();
}

bool JanelaPesquisa::atende(TeclaDaLista tecla) const {
    // A key acts anywhere unless its flag is set; with the flag set, it acts only while the grid
    // has the focus.
    return !m_teclasDaLista.testFlag(tecla) || DBGrid1->hasFocus();
}

void JanelaPesquisa::teclaEnter() {
    // Enter in the search text searches whatever the flags say.
    if (Word_Search->hasFocus())
        Localizar1->trigger();
    else if (atende(Enter))
        OK1->trigger();
}

void JanelaPesquisa::teclaF3() {
    // F3 also needs the menu item enabled, and mostraBarraDePesquisa(false) clears that.
    if (atende(F3) && Pesquisar1->isEnabled())
        Pesquisar1->trigger();
}

void JanelaPesquisa::teclaEscape() {
    if (atende(Escape))
        Cancela1->trigger();
}

void JanelaPesquisa::showEvent(QShowEvent* event) {
    // Shared by every window that looks up a value: it opens over the one that asks, as wide
    // as its list needs.
    if (!event->spontaneous()) {
        ajustaLarguraAsColunas();
        platform::ui::placeOnOwner(this);
    }
    Guarded<QDialog>::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void JanelaPesquisa::mostraBarraDePesquisa(bool comBarra) {
    B_Localiza->setVisible(comBarra);
    Panel1->setVisible(comBarra);
    Pesquisar1->setEnabled(comBarra);
}

} // namespace livros
