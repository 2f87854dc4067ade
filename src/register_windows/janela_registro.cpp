/*
 * Builds the shared window of the ICMS and IPI registers: company group, period, book and first
 * folio, CFOP, category and UF filters, and the summary choices, which parametros turns into
 * ParametrosRegistro. FormCreate loads the groups and today's dates, FormShow restores the
 * remembered summaries and selects the session's group, and recarrega presets the continuation
 * from the book's last issue. Visualiza and Imprime go through executaLivro, which checks the
 * dates, builds the book and previews or prints it; imprime records the issue and moves the preset
 * on. m_continuacao and m_periodoPreposto hold what the window itself put in the fields, so that
 * values the user typed are kept. Every refusal goes through recusa, which warns, focuses the
 * control and throws SilentAbort.
 */
#include "register_windows/janela_registro.h"

#include "datamodule/data_module_library.h"
#include "datamodule/idioma_janelas.h"
#include "forms/botao.h"
#include "forms/date_edit.h"
#include "forms/num_edit.h"
#include "forms/tf_preview_impressao.h"
#include "forms/traducoes_formularios.h"
#include "platform/db/database.h"
#include "platform/db/statement_cancelling.h"
#include "platform/error.h"
#include "platform/i18n/translator.h"
#include "platform/report/report_document.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/event_guard.h"
#include "platform/ui/message_box.h"
#include "platform/ui/silent_abort.h"
#include "register_windows/dialogo_termos.h"
#include "register_windows/escolhas_livro.h"
#include "register_windows/janela_emissoes.h"
#include "register_windows/nome_arquivo_livro.h"
#include "register_windows/progresso_impressao.h"
#include "register_windows/traducoes_janelas.h"
#include "registers/emissoes_livro.h"
#include "registers/emissor_registro.h"
#include "registers/grupos_empresa.h"
#include "registers/instalacao_biblioteca.h"
#include "registers/producao_registro.h"
#include "registers/termos_livro.h"
#include "registers/trava_livro.h"
#include "registers/validacao_registro.h"
#include "search/pesquisas.h"
#include "search/tf_pesquisa_global5.h"
#include "search/traducoes_pesquisa.h"
#include "session/clausula_in.h"
#include "session/consultas.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

namespace livros {

namespace {

// The CFOP look-up: the book's active operation natures, the code's whole part first, under
// the heading "CFOP" on every engine.
platform::db::SqlText consultaCfop(Livro livro, const platform::db::EngineProfile& engine) {
    using platform::db::SqlText;
    // truncateNumber comes from the engine's profile, so each engine cuts the code to its whole
    // part in its own way. The quoted alias makes the column read "CFOP" on every engine, and
    // ORDER BY sorts on that alias. DISTINCT collapses rows that become equal after truncation.
    return SqlText("SELECT DISTINCT ") + engine.truncateNumber("codigo_natureza_operacao") +
           (livro == Livro::Entrada
                ? SqlText(" AS \"CFOP\", nome AS \"Descrição\", 'Entrada' AS \"Operação\" FROM "
                          "natureza_operacao WHERE ativo = 1 AND operacao = 'E' ORDER BY \"CFOP\"")
                : SqlText(
                      " AS \"CFOP\", nome AS \"Descrição\", 'Saída' AS \"Operação\" FROM "
                      "natureza_operacao WHERE ativo = 1 AND operacao = 'S' ORDER BY \"CFOP\""));
}

// A look-up button; unlike the tool strip's, it is a stop of the tab order.
QToolButton* botaoPesquisa(QWidget* pai, const char* nome) {
    // A 24-pixel glyph button whose tip names F3, the key that filterEvent maps to it.
    QToolButton* botao = criaBotaoDeGlifo(
        pai, QString::fromLatin1(nome), QStringLiteral("Pesquisar (F3)"), "lookup", QSize(24, 24));
    // StrongFocus puts the button in the tab order that montaControles sets.
    botao->setFocusPolicy(Qt::StrongFocus);
    return botao;
}

QLabel* rotulo(QWidget* pai, const char* nome, const QString& texto) {
    auto* label = new QLabel(texto, pai);
    label->setObjectName(QString::fromLatin1(nome));
    return label;
}

TNumEdit* numero(QWidget* pai, const char* nome) {
    auto* edit = new TNumEdit(pai);
    edit->setObjectName(QString::fromLatin1(nome));
    // Whole numbers only, since these fields hold book and folio numbers.
    edit->setDecimals(0);
    edit->setAlignment(Qt::AlignRight);
    edit->setShowSeparator(true);
    edit->setFixedWidth(90);
    return edit;
}

QPlainTextEdit* memo(QWidget* pai, const char* nome) {
    auto* edit = new QPlainTextEdit(pai);
    edit->setObjectName(QString::fromLatin1(nome));
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves to the next control instead of inserting a tab character.
    edit->setTabChangesFocus(true);
    edit->setFixedSize(110, 70);
    return edit;
}

// An empty field gives nullopt, so a missing value can be told apart from a typed 0.
std::optional<double> valorDigitado(const TNumEdit* edit) {
    if (edit->text().trimmed().isEmpty())
        return std::nullopt;
    return edit->value();
}

} // namespace

// janela supplies the titles, the book, the help text and the category query used throughout. The
// caption follows the language only when the data module is loaded; without it the title stays
// janela.titulos.
TF_Relatorio_Icms_Ipi::TF_Relatorio_Icms_Ipi(const JanelaLivro& janela, QWidget* owner)
    : TF_Print_Form5(owner, janela.titulos), m_janela(janela) {
    montaControles();
    // The caption is the book's own; the controls' texts come from the catalogues.
    if (DataModule_Library)
        new platform::i18n::Translator(this, *DataModule_Library->siLangDispatcher_Main,
                                       {{QString(), "windowTitle", janela.titulos}});
    traduzJanela(this, {&traducoesJanelas(), &traducoesPesquisa(), &traducoesFormularios()});
    // FormCreate runs here, before the window is shown, so the groups and dates are in place when
    // FormShow makes its selection.
    FormCreate();
    adjustSize();
}

TF_Relatorio_Icms_Ipi::~TF_Relatorio_Icms_Ipi() = default;

void TF_Relatorio_Icms_Ipi::montaControles() {
    B_Termos = criaBotao(ToolBar1, QStringLiteral("B_Termos"), QStringLiteral("&Termos"),
                         QStringLiteral("Termos de abertura e de encerramento do livro"), "terms");
    adicionaNaBarra(B_Termos, B_Sair);
    platform::ui::bind(B_Termos, &QToolButton::clicked, this, [this] {
        // Runs through executaGuardado with B_Termos as the sender.
        executaGuardado(B_Termos, [this](QObject*) { B_TermosClick(); });
    });
    B_Emitidos = criaBotao(ToolBar1, QStringLiteral("B_Emitidos"), QStringLiteral("E&mitidos"),
                           QStringLiteral("Livros emitidos do grupo de empresas"), "table");
    adicionaNaBarra(B_Emitidos, B_Sair);
    platform::ui::bind(B_Emitidos, &QToolButton::clicked, this, [this] {
        const int indice = Lkcb_Empresa->currentIndex();
        // With nothing selected in the combo, the issued window opens without a group and falls
        // back to the session's group.
        TF_Livros_Emitidos emitidos(this, indice >= 0 && indice < m_grupos.size()
                                              ? std::optional(m_grupos[indice])
                                              : std::nullopt);
        // The window is modal, and an annulment made in it changes the log, so the continuation is
        // read again when it closes.
        emitidos.exec();
        preencheContinuacao();
    });
    QWidget* area = areaCliente();
    lblEmpresa = rotulo(area, "lblEmpresa", QStringLiteral("Empresa"));
    Lkcb_Empresa = new QComboBox(area);
    Lkcb_Empresa->setObjectName(QStringLiteral("Lkcb_Empresa"));
    Lkcb_Empresa->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    Lkcb_Empresa->setMinimumWidth(420);
    Lkcb_Empresa->setMaximumWidth(760);
    lblPeriodo = rotulo(area, "lblPeriodo", QStringLiteral("Período"));
    dtedtInicial = new TDateEdit(area);
    dtedtInicial->setObjectName(QStringLiteral("dtedtInicial"));
    lblA = rotulo(area, "lblA", QStringLiteral("a"));
    dtedtFinal = new TDateEdit(area);
    dtedtFinal->setObjectName(QStringLiteral("dtedtFinal"));
    lblLivro = rotulo(area, "lblLivro", QStringLiteral("Livro"));
    NumLivro = numero(area, "NumLivro");
    // maiorNumeroLivro caps the value that can be typed.
    NumLivro->setMaxValue(maiorNumeroLivro);
    lblFolha = rotulo(area, "lblFolha", QStringLiteral("Folha Inicial"));
    NumFolha = numero(area, "NumFolha");
    NumFolha->setMaxValue(maiorNumeroFolha);
    lblContinuacao = rotulo(area, "lblContinuacao", QString());
    lblContinuacao->setStyleSheet(QStringLiteral("color: navy"));
    lblCfop = rotulo(area, "lblCfop", QStringLiteral("CFOP"));
    MemoCfop = memo(area, "MemoCfop");
    B_Cfop = botaoPesquisa(area, "B_Cfop");
    lblCategoria = rotulo(area, "lblCategoria", QStringLiteral("Categoria"));
    MemoCategorias = memo(area, "MemoCategorias");
    B_Categoria = botaoPesquisa(area, "B_Categoria");
    lblUfTitulo = rotulo(area, "lblUfTitulo", QStringLiteral("UF"));
    edtUf = new QLineEdit(area);
    edtUf->setObjectName(QStringLiteral("edtUf"));
    edtUf->setMaxLength(2);
    edtUf->setFixedWidth(40);
    B_Uf = botaoPesquisa(area, "B_Uf");
    // The label starts with the text for no UF, and that text comes back whenever the field is
    // emptied.
    lblUf = rotulo(area, "lblUf", todasUfs);
    QFont negrito = lblUf->font();
    negrito.setBold(true);
    lblUf->setFont(negrito);
    lblUf->setStyleSheet(QStringLiteral("color: navy"));
    GroupBox1 = new QGroupBox(QStringLiteral("Imprimir Resumos"), area);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    chkUF = new QCheckBox(QStringLiteral("UF"), GroupBox1);
    chkUF->setObjectName(QStringLiteral("chkUF"));
    chkCFOP = new QCheckBox(QStringLiteral("CFOP"), GroupBox1);
    chkCFOP->setObjectName(QStringLiteral("chkCFOP"));
    chkSubsTributaria = new QCheckBox(QStringLiteral("Substituição Tributária"), GroupBox1);
    chkSubsTributaria->setObjectName(QStringLiteral("chkSubsTributaria"));
    auto* resumos = new QHBoxLayout(GroupBox1);
    resumos->addWidget(chkUF);
    resumos->addWidget(chkCFOP);
    resumos->addWidget(chkSubsTributaria);
    resumos->addStretch();

    auto* grade = new QGridLayout(area);
    grade->setContentsMargins(12, 10, 12, 10);
    grade->setHorizontalSpacing(8);
    grade->setVerticalSpacing(8);
    grade->addWidget(lblEmpresa, 0, 0);
    grade->addWidget(Lkcb_Empresa, 0, 1, 1, 5);
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(dtedtInicial);
    periodo->addWidget(lblA);
    periodo->addWidget(dtedtFinal);
    periodo->addStretch();
    grade->addWidget(lblPeriodo, 1, 0);
    grade->addLayout(periodo, 1, 1, 1, 5);
    grade->addWidget(lblLivro, 2, 0);
    grade->addWidget(NumLivro, 2, 1);
    grade->addWidget(lblFolha, 2, 2, Qt::AlignRight);
    grade->addWidget(NumFolha, 2, 3);
    grade->addWidget(lblContinuacao, 2, 4, 1, 2);
    grade->addWidget(lblCfop, 3, 0, Qt::AlignTop);
    auto* cfop = new QHBoxLayout;
    cfop->addWidget(MemoCfop);
    cfop->addWidget(B_Cfop, 0, Qt::AlignTop);
    cfop->addStretch();
    grade->addLayout(cfop, 3, 1);
    grade->addWidget(lblCategoria, 3, 2, Qt::AlignTop | Qt::AlignRight);
    auto* categoria = new QHBoxLayout;
    categoria->addWidget(MemoCategorias);
    categoria->addWidget(B_Categoria, 0, Qt::AlignTop);
    categoria->addStretch();
    grade->addLayout(categoria, 3, 3, 1, 3);
    grade->addWidget(lblUfTitulo, 4, 0);
    auto* uf = new QHBoxLayout;
    uf->addWidget(edtUf);
    uf->addWidget(B_Uf);
    uf->addWidget(lblUf);
    uf->addStretch();
    grade->addLayout(uf, 4, 1, 1, 5);
    grade->addWidget(GroupBox1, 5, 0, 1, 6);
    grade->setColumnStretch(5, 1);
    grade->setRowStretch(6, 1);

    QWidget* ordem[] = {Lkcb_Empresa, dtedtInicial, dtedtFinal,     NumLivro,         NumFolha,
                        MemoCfop,     B_Cfop,       MemoCategorias, B_Categoria,      edtUf,
                        B_Uf,         chkUF,        chkCFOP,        chkSubsTributaria};
    // Links each control to the next, from the company combo to the last check box.
    for (size_t i = 1; i < std::size(ordem); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);

    // These fields report leaving the field and F3 through filterEvent.
    for (QWidget* campo :
         std::initializer_list<QWidget*>{dtedtInicial, dtedtFinal, edtUf, MemoCfop, MemoCategorias})
        campo->installEventFilter(this);
    platform::ui::bind(B_Cfop, &QToolButton::clicked, this, &TF_Relatorio_Icms_Ipi::B_CfopClick);
    platform::ui::bind(B_Categoria, &QToolButton::clicked, this,
                       &TF_Relatorio_Icms_Ipi::B_CategoriaClick);
    platform::ui::bind(B_Uf, &QToolButton::clicked, this, &TF_Relatorio_Icms_Ipi::B_UfClick);
    platform::ui::bind(Lkcb_Empresa, &QComboBox::currentIndexChanged, this,
                       [this] { recarrega(); });
    platform::ui::bind(edtUf, &QLineEdit::textEdited, this, [this](const QString& texto) {
        // setText moves the cursor to the end, so restoring its position lets the user keep typing
        // in the middle of the field.
        const int cursor = edtUf->cursorPosition();
        edtUf->setText(texto.toUpper());
        edtUf->setCursorPosition(cursor);
    });
}

void TF_Relatorio_Icms_Ipi::FormCreate() {
    // The combo is cleared and filled again from a fresh read on each call.
    m_grupos = gruposEmpresa();
    Lkcb_Empresa->clear();
    for (const GrupoEmpresa& grupo : m_grupos)
        Lkcb_Empresa->addItem(grupo.razao_social, grupo.codigo_empresa);
    const QDate hoje = QDate::currentDate();
    dtedtInicial->setDate(hoje);
    dtedtFinal->setDate(hoje);
    // Both dates count as preset, so the first presetaPeriodo call may replace them.
    m_periodoPreposto = {hoje, hoje};
    NumLivro->clear();
    NumFolha->clear();
    chkUF->setChecked(false);
    chkCFOP->setChecked(false);
}

void TF_Relatorio_Icms_Ipi::FormShow() {
    TF_Print_Form5::FormShow();
    // The summary boxes take the choices remembered for this book, overriding what FormCreate set.
    const EscolhasLivro escolhas = escolhasLembradas(m_janela.livro);
    chkUF->setChecked(escolhas.resumoUf);
    chkCFOP->setChecked(escolhas.resumoCfop);
    chkSubsTributaria->setChecked(escolhas.resumoSubstituicao);
    // The box starts on the group that holds the session's company, whatever its code in it.
    const std::optional<GrupoEmpresa> grupo = grupoDaEmpresa(m_grupos, EmpresaSessao().toInt());
    const int indice = grupo ? Lkcb_Empresa->findData(grupo->codigo_empresa) : -1;
    // Falls back to the first group, or to no selection when there are no groups.
    Lkcb_Empresa->setCurrentIndex(indice >= 0 ? indice : (m_grupos.isEmpty() ? -1 : 0));
    recarrega();
    Lkcb_Empresa->setFocus();
}

void TF_Relatorio_Icms_Ipi::preencheContinuacao() {
    // parametros() gives the group the combo shows at this moment.
    const std::optional<GrupoEmpresa> grupo = parametros().grupo;
    std::optional<EmissaoLivro> ultima;
    FolhaLivro seguinte;
    // A log or folio configuration that cannot be read presets nothing: printing, which reads
    // them before any page, says what is wrong.
    try {
        // Without the log installed there is no last issue, and nothing is preset.
        if (grupo && registroEmissoesInstalado())
            ultima = ultimaEmissao(m_janela.livro, *grupo);
        if (ultima)
            seguinte = continuacao(*ultima, leConfiguracaoFolhas());
    } catch (const platform::Error&) {
        // Any read failure counts as having no last issue.
        ultima.reset();
    }
    presetaPeriodo(ultima);
    const std::optional<double> livro = valorDigitado(NumLivro);
    const std::optional<double> folha = valorDigitado(NumFolha);
    const bool vazio = !livro && !folha;
    // Matches only when both fields equal the folio, so an empty field never matches.
    const auto nosCampos = [&](const FolhaLivro& f) {
        return livro == f.livro && folha == f.folha;
    };
    // What the user typed stays; only what a preset put there is replaced.
    const bool digitado = !vazio && !(m_continuacao && nosCampos(*m_continuacao));
    // Without a last issue, fields that still hold the earlier preset are cleared, typed values
    // are kept, and the hint and m_continuacao are dropped.
    if (!ultima) {
        if (!vazio && !digitado) {
            NumLivro->clear();
            NumFolha->clear();
        }
        lblContinuacao->clear();
        m_continuacao.reset();
        return;
    }
    // Example: the preset is book 2, folio 51, and the user types folio 60, so digitado is true
    // and 2/60 differs from 2/51. The fields keep 60 and the label states the real continuation.
    // If the user types exactly 2/51, the code falls through and treats the values as preset.
    if (digitado && !nosCampos(seguinte)) {
        lblContinuacao->setText(traduzJanelas(u"Este grupo continua do livro %1, folha %2")
                                    .arg(QString::number(qint64(seguinte.livro)),
                                         QString::number(qint64(seguinte.folha))));
        m_continuacao.reset();
        return;
    }
    NumLivro->setValue(seguinte.livro);
    NumFolha->setValue(seguinte.folha);
    lblContinuacao->setText(
        textoContinuacao(*ultima, traduzJanelas(u"Continua do livro %1, folha %2, emitido em %3")));
    // Remembered so that the next call recognises these values as the window's own.
    m_continuacao = seguinte;
}

void TF_Relatorio_Icms_Ipi::presetaPeriodo(const std::optional<EmissaoLivro>& ultima) {
    // A period the user changed is left alone; only dates equal to the last preset are moved.
    if (std::pair(dtedtInicial->date(), dtedtFinal->date()) != m_periodoPreposto)
        return;
    // Example: a last issue that ends on the 15th of a month gives the 16th to that month's last
    // day, and one that ends on a month's last day gives the whole next month. Without a last
    // issue the period is today to today.
    const QDate inicial = ultima ? ultima->final.addDays(1) : QDate::currentDate();
    const QDate final =
        ultima ? QDate(inicial.year(), inicial.month(), inicial.daysInMonth()) : inicial;
    dtedtInicial->setDate(inicial);
    dtedtFinal->setDate(final);
    m_periodoPreposto = {inicial, final};
}

void TF_Relatorio_Icms_Ipi::keyPressEvent(QKeyEvent* event) {
    // Only unmodified Escape and F1 are handled here; every other key goes to the base class.
    if (event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    if (event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_F1) {
        platform::ui::showInformation(textoAjuda(),
                                      QStringLiteral("Ajuda - %1").arg(windowTitle()));
        return;
    }
    TF_Print_Form5::keyPressEvent(event);
}

QString TF_Relatorio_Icms_Ipi::textoAjuda() const {
    QStringList teclas;
    // Each button whose text has a mnemonic and that would be visible adds its key and its text
    // without the ampersand.
    for (const QAbstractButton* botao : findChildren<QAbstractButton*>()) {
        const QKeySequence tecla = QKeySequence::mnemonic(botao->text());
        if (!tecla.isEmpty() && botao->isVisibleTo(this))
            teclas << QStringLiteral("%1: %2").arg(tecla.toString(QKeySequence::NativeText),
                                                   QString(botao->text()).remove(u'&'));
    }
    // When the look-up buttons are hidden, F3 is left out of the list.
    if (B_Cfop->isVisibleTo(this))
        teclas << QStringLiteral("F3: pesquisa do campo (CFOP, Categoria, UF)");
    teclas << QStringLiteral("Enter: próximo campo") << QStringLiteral("Esc: fecha a janela")
           << QStringLiteral("F1: esta ajuda");
    return m_janela.ajuda + QStringLiteral("\n\nTeclas:\n") + teclas.join(u'\n');
}

ParametrosRegistro TF_Relatorio_Icms_Ipi::parametros() const {
    ParametrosRegistro p;
    p.livro = m_janela.livro;
    const int indice = Lkcb_Empresa->currentIndex();
    // An empty or out-of-range combo leaves grupo empty, and validation then refuses it.
    if (indice >= 0 && indice < m_grupos.size())
        p.grupo = m_grupos.at(indice);
    p.inicial = dtedtInicial->date();
    p.final = dtedtFinal->date();
    p.numeroLivro = valorDigitado(NumLivro);
    p.numeroFolha = valorDigitado(NumFolha);
    // Gives one entry per memo line, empty lines included, so an empty memo gives one empty
    // string.
    p.linhasCfop = MemoCfop->toPlainText().split(u'\n');
    p.linhasCategorias = MemoCategorias->toPlainText().split(u'\n');
    p.uf = edtUf->text().trimmed();
    p.resumoUf = chkUF->isChecked();
    p.resumoCfop = chkCFOP->isChecked();
    p.resumoSubstituicao = chkSubsTributaria->isChecked();
    return p;
}

void TF_Relatorio_Icms_Ipi::dataExit(QLineEdit* edit, CampoData campo, QDate dia) {
    m_avisoDatas.saida(edit, campo, dia);
}

void TF_Relatorio_Icms_Ipi::dtedtInicialExit() {
    dataExit(dtedtInicial, CampoData::Inicial, dtedtInicial->date());
}

void TF_Relatorio_Icms_Ipi::dtedtFinalExit() {
    dataExit(dtedtFinal, CampoData::Final, dtedtFinal->date());
}

void TF_Relatorio_Icms_Ipi::confereDatas() {
    // recusa throws on the first failure, so the initial date is checked before the final one.
    for (const auto& [edit, campo] :
         {std::pair(dtedtInicial, CampoData::Inicial), std::pair(dtedtFinal, CampoData::Final)})
        if (std::optional<FalhaValidacao> falha = falhaCampoData(edit, campo, edit->date()))
            recusa(*falha);
}

bool TF_Relatorio_Icms_Ipi::mostraUf() {
    platform::ui::BusyCursor ampulheta;
    // A null result leaves the label unchanged and makes the method return false.
    const QVariant nome = BuscaValor("estado", "nome", "uf", "", edtUf->text());
    if (!nome.isNull())
        lblUf->setText(nome.toString());
    return !nome.isNull();
}

void TF_Relatorio_Icms_Ipi::edtUfExit() {
    // An emptied field means all UFs.
    if (edtUf->text().isEmpty()) {
        lblUf->setText(traduzJanelas(todasUfs));
        return;
    }
    if (mostraUf())
        return;
    // An unknown UF is cleared and the field gets the focus back, so the field is never left
    // holding one.
    platform::ui::showWarning(QStringLiteral("UF inválida ou não cadastrada."));
    edtUf->clear();
    lblUf->setText(traduzJanelas(todasUfs));
    edtUf->setFocus();
}

void TF_Relatorio_Icms_Ipi::B_CfopClick() {
    // The memo takes the focus first; a chosen code is added as a new line, and a null result adds
    // nothing.
    LimpaClausulaIn(1);
    MemoCfop->setFocus();
    // The query is built for the profile of the "Data_Base" connection.
    const platform::db::EngineProfile& engine =
        platform::db::registry::find(QStringLiteral("Data_Base")).profile();
    const QVariant cfop = F_PesquisaGlobal5->Open(consultaCfop(m_janela.livro, engine), 1, 2, 1,
                                                  pgWordSearch, {}, QStringLiteral("CFOP"));
    if (!cfop.isNull())
        MemoCfop->appendPlainText(cfop.toString());
}

void TF_Relatorio_Icms_Ipi::B_CategoriaClick() {
    LimpaClausulaIn(2);
    MemoCategorias->setFocus();
    const QVariant categoria = F_PesquisaGlobal5->Open(m_janela.sqlCategoria, 1, 2, 1, pgWordSearch,
                                                       {}, QStringLiteral("Categoria"));
    if (!categoria.isNull())
        MemoCategorias->appendPlainText(categoria.toString());
}

void TF_Relatorio_Icms_Ipi::B_UfClick() {
    edtUf->setFocus();
    const QVariant uf = F_PesquisaGlobal5->Open("SELECT uf AS \"UF\", nome AS \"Nome\" FROM estado",
                                                1, 2, 3, pgWordSearch, {}, QStringLiteral("UF"));
    if (!uf.isNull())
        edtUf->setText(uf.toString());
    // Whether or not something was chosen, the label is refreshed from whatever the field now
    // holds.
    if (edtUf->text().isEmpty())
        lblUf->setText(traduzJanelas(todasUfs));
    else
        mostraUf();
    edtUf->setFocus();
}

bool TF_Relatorio_Icms_Ipi::filterEvent(QObject* watched, QEvent* event) {
    if (deixaCampo(event)) {
        if (watched == dtedtInicial)
            dtedtInicialExit();
        else if (watched == dtedtFinal)
            dtedtFinalExit();
        else if (watched == edtUf)
            edtUfExit();
    } else if (event->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
        // F3 in a field that has a look-up clicks its button and consumes the key; in other fields
        // the key passes on.
        QToolButton* botao = watched == MemoCfop         ? B_Cfop
                             : watched == MemoCategorias ? B_Categoria
                             : watched == edtUf          ? B_Uf
                                                         : nullptr;
        if (botao) {
            botao->click();
            return true;
        }
    }
    // Leaving a field does not consume the event.
    return TF_Print_Form5::filterEvent(watched, event);
}

void TF_Relatorio_Icms_Ipi::executaRegistro(QObject* sender) {
    const bool visualiza = sender == B_Visualiza;
    executaLivro(sender, [this, visualiza] {
        // visualiza tells the book whether it is being built for the preview.
        return std::make_unique<RegistroIcmsIpi>(
            parametros(),
            RegistroIcmsIpi::Opcoes{RegistroIcmsIpi::LinhasImposto::UmaPassagem, visualiza});
    });
}

// Reading the continuation can query the log, so it runs under the busy cursor.
void TF_Relatorio_Icms_Ipi::recarrega() {
    platform::ui::BusyCursor ampulheta;
    preencheContinuacao();
}

void TF_Relatorio_Icms_Ipi::recarregaSeFalhar(const std::function<void()>& passo) {
    try {
        // On any exception the continuation is read again and the exception is rethrown,
        // SilentAbort included, so the caller still sees the failure.
        passo();
    } catch (...) {
        recarrega();
        throw;
    }
}

void TF_Relatorio_Icms_Ipi::executaLivro(
    QObject* sender, const std::function<std::unique_ptr<ProducaoLivro>()>& fabrica) {
    // The summary choices are remembered before anything is checked, so a refused run still keeps
    // them.
    EscolhasLivro escolhas = escolhasLembradas(m_janela.livro);
    escolhas.resumoUf = chkUF->isChecked();
    escolhas.resumoCfop = chkCFOP->isChecked();
    escolhas.resumoSubstituicao = chkSubsTributaria->isChecked();
    lembraEscolhas(m_janela.livro, escolhas);
    recarregaSeFalhar([&] {
        // A wrong date throws from recusa and ends the run before the book is built.
        confereDatas();
        std::unique_ptr<ProducaoLivro> registro;
        try {
            // The statements run while the book is made; a refusal is told without the cursor.
            platform::ui::BusyCursor ampulheta;
            registro = fabrica();
        } catch (const ParametrosRecusados& recusada) {
            // recusa always throws, so registro is never null below this point.
            recusa(recusada.falha());
        }
        // The preview receives the document and a callback that prints the same registro through
        // imprime, with the preview as the parent window.
        if (sender == B_Visualiza)
            Preview({registro->definicao(), registro->documento(),
                     [this, &registro](QWidget* janela) { imprime(*registro, janela); }});
        else
            imprime(*registro);
    });
}

void TF_Relatorio_Icms_Ipi::B_TermosClick() {
    recarregaSeFalhar([this] {
        const ParametrosRegistro registro = parametros();
        // The book and the group first: the date and the folios are asked only for a book.
        for (const std::optional<FalhaValidacao>& falha :
             {validaNumeroLivro(registro.numeroLivro), validaGrupo(registro.grupo)})
            if (falha)
                recusa(*falha);
        // Asks for the folios and the date; cancelling returns without a preview.
        TF_Termos_Livro pedido(this);
        const std::optional<EscolhaTermos> escolha = pedido.pergunta();
        if (!escolha)
            return;
        std::unique_ptr<TermosLivro> termos;
        try {
            platform::ui::BusyCursor ampulheta;
            termos = std::make_unique<TermosLivro>(
                ParametrosTermos{registro.livro, registro.grupo, registro.numeroLivro,
                                 escolha->folhas, escolha->data});
        } catch (const ParametrosRecusados& recusada) {
            // recusa throws, so termos is always set when control reaches the preview.
            recusa(recusada.falha());
        }
        // The terms are previewed without a print callback.
        Preview({termos->definicao(), termos->documento()});
    });
}

void TF_Relatorio_Icms_Ipi::recusa(const FalhaValidacao& falha) {
    platform::ui::showWarning(falha.mensagem);
    // An empty control name, or one that no child matches, only produces the warning.
    if (auto* controle = falha.controle.isEmpty() ? nullptr : findChild<QWidget*>(falha.controle))
        controle->setFocus();
    throw platform::ui::SilentAbort();
}

bool TF_Relatorio_Icms_Ipi::reemite(const QString& pergunta) {
    // The default answer is No, so Enter alone does not reissue.
    return platform::ui::askYesNo(pergunta, platform::ui::MessageAnswer::No);
}

bool TF_Relatorio_Icms_Ipi::pulaFolhas(const QString& aviso) {
    // The default answer is No, so the user must choose to skip folios.
    return platform::ui::askYesNo(aviso + QStringLiteral(" Emitir assim mesmo?"),
                                  platform::ui::MessageAnswer::No);
}

void TF_Relatorio_Icms_Ipi::avisa(const QString& aviso) {
    // The missing log is told once a window; other notices each time.
    if (aviso == avisoSemRegistro()) {
        if (m_avisouSemRegistro)
            return;
        m_avisouSemRegistro = true;
    }
    platform::ui::showInformation(aviso);
}

void TF_Relatorio_Icms_Ipi::imprime(ProducaoLivro& registro, QWidget* janela) {
    // Without a parent given, the dialogs belong to this window.
    if (!janela)
        janela = this;
    const ParametrosRegistro p = registro.parametros();
    EscolhasLivro escolhas = escolhasLembradas(m_janela.livro);
    // Proposes the remembered folder and printer, plus a name built from the book, group and
    // period when a group is set.
    PropostaImpressao proposta{QString(), escolhas.pasta, escolhas.impressora};
    if (p.grupo)
        proposta.nome = nomeArquivoLivro(p.livro, *p.grupo, p.inicial, p.final);
    const std::optional<platform::report::PrintTarget> alvo =
        escolheImpressao(registro.documento(), janela, proposta);
    // A cancelled choice prints nothing and changes none of the remembered choices.
    if (!alvo)
        return;
    escolhas.impressora = alvo->printer;
    // Printing to a printer clears the remembered folder.
    escolhas.pasta = alvo->file.isEmpty() ? QString() : QFileInfo(alvo->file).absolutePath();
    lembraEscolhas(m_janela.livro, escolhas);
    PedidoEmissao pedido;
    if (alvo->file.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive)) {
        // Printed to a text file: the book's text record, a line a document, as --txt.
        pedido.formato = PedidoEmissao::Formato::Texto;
        pedido.arquivo = alvo->file;
    } else {
        pedido.formato = PedidoEmissao::Formato::Impressora;
        pedido.impressora = *alvo;
    }
    // The print dialog asked before a file printed to is replaced.
    pedido.substituir = true;
    // The continuation the user saw is passed on only while the fields still hold exactly those
    // numbers.
    if (m_continuacao && p.numeroLivro == m_continuacao->livro &&
        p.numeroFolha == m_continuacao->folha)
        pedido.continuacaoVista = m_continuacao;
    try {
        ProgressoImpressao progresso(registro.documento(), janela);
        // A false result returns without moving the continuation.
        if (!EmissorRegistro(*this).emite(registro, pedido))
            return;
    } catch (const platform::db::StatementCancelled&) {
        throw platform::ui::SilentAbort(); // the user's Cancel: nothing was issued
    } catch (const LivroOcupado& ocupado) {
        platform::ui::showWarning(ocupado.message());
        throw platform::ui::SilentAbort();
    } catch (const EmissaoRecusada& recusada) {
        platform::ui::showWarning(recusada.message());
        // Only when the continuation changed in the meantime is the new one preset before the
        // abort.
        if (recusada.motivo() == EmissaoRecusada::Motivo::ContinuacaoMudou)
            preencheContinuacao();
        throw platform::ui::SilentAbort();
    }
    // The folios just issued and recorded are used up: the window goes on from them, typed or
    // not.
    if (registroEmissoesInstalado())
        m_continuacao = FolhaLivro{*p.numeroLivro, *p.numeroFolha};
    // The fields now equal m_continuacao, so they count as preset and are replaced by the folio
    // after this issue, even when the user had typed them.
    preencheContinuacao();
}

} // namespace livros
