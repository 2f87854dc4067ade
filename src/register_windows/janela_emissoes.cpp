/*
 * Lists a company group's book issues in a grid and acts on the selected row. The constructor
 * builds the controls and reads the groups once. FormShow picks the starting group, and recarrega
 * fills m_emissoes, the grid, the unused-folio line and the volume notices; it runs again on each
 * change of the combo. The annulment, volume and verification handlers read the selected row
 * through m_emissoes, whose order matches the grid's rows, so one row index addresses both. A
 * refusal is shown in a warning and ends the handler with SilentAbort.
 */
#include "register_windows/janela_emissoes.h"

#include "datamodule/idioma_janelas.h"
#include "forms/botao.h"
#include "forms/traducoes_formularios.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/event_guard.h"
#include "platform/ui/message_box.h"
#include "platform/ui/silent_abort.h"
#include "register_windows/traducoes_janelas.h"
#include "registers/anulacao_emissao.h"
#include "registers/emissor_registro.h"
#include "registers/folhas_sem_uso.h"
#include "registers/grupos_empresa.h"
#include "volume/volume_livro.h"
#include "session/consultas.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTableWidget>
#include <algorithm>

namespace livros {

QPointer<TF_Livros_Emitidos> F_Livros_Emitidos;

namespace {

// Header labels, one for each cell that recarrega builds for a row and in the same order;
// colunaDestino and colunaAnulacao index this list, so 8 is "Destino" and 10 is "Anulação".
const QStringList colunasEmissoes = {
    QStringLiteral("ID"),         QStringLiteral("Livro"),    QStringLiteral("Folhas"),
    QStringLiteral("Período"),    QStringLiteral("Páginas"),  QStringLiteral("Usuário"),
    QStringLiteral("Emitido em"), QStringLiteral("Situação"), QStringLiteral("Destino"),
    QStringLiteral("Arquivo"),    QStringLiteral("Anulação")};

const int colunaDestino = 8;
const int colunaAnulacao = 10;
// Width cap in pixels for the destination and annulment columns, applied after the columns are
// sized to their contents.
const int larguraMaximaTexto = 320;

// An issue without folios gets this text in its folio cell instead of a range.
QString textoFolhasEmissao(const EmissaoLivro& e) {
    return e.folhas ? textoFaixa(*e.folhas) : QStringLiteral("(arquivo texto)");
}

// Empty for an issue that was never annulled; otherwise its time, user and reason share one cell.
QString textoAnulacao(const EmissaoLivro& e) {
    if (!e.anulacao)
        return {};
    return QStringLiteral("%1 por %2: %3")
        .arg(e.anulacao->em.toString(QStringLiteral("dd/MM/yyyy HH:mm")), e.anulacao->usuario,
             e.anulacao->motivo);
}

// Shown by F1, by the Ajuda button and by Ajuda1.
const char* const ajuda =
    "Livros emitidos lista as emissões do grupo de empresas escolhido, de todos os livros, na "
    "ordem em que foram registradas.\n\n"
    "Situação: emitida (as folhas foram impressas ou gravadas), pendente (a emissão ainda não "
    "se concluiu; a próxima emissão do livro a acerta) ou anulada.\n"
    "Arquivo: confere quando o arquivo gravado ainda tem o conteúdo emitido, alterado quando "
    "mudou, ausente quando não existe mais; vazio numa impressão.\n\n"
    "Anular emissão (Alt+A) marca a emissão selecionada como anulada, com o motivo informado. "
    "Ela continua no registro; suas folhas continuam usadas e os termos do livro as declaram "
    "anuladas.\n"
    "Folhas sem uso são as que ficaram entre emissões de um livro; os termos do livro as "
    "declaram.\n"
    "Montar volume (Alt+M) grava num PDF o volume do livro da emissão selecionada: os termos e "
    "as páginas de cada cópia emitida, conferidas; o que impede o volume é listado com o que "
    "fazer.\n"
    "Verificar arquivo (Alt+V) diz se um arquivo é uma cópia emitida ou um volume registrado.\n\n"
    "Esc fecha a janela.";

} // namespace

// An empty stored hash gives an empty cell, which the header describes as a printer issue.
// Otherwise the file is hashed again on every call, so each refill of the grid reads every file
// listed.
QString situacaoArquivo(const EmissaoLivro& emissao) {
    if (emissao.sha256.isEmpty())
        return {};
    if (!QFileInfo::exists(emissao.destino))
        return QStringLiteral("ausente");
    return sha256Arquivo(emissao.destino) == emissao.sha256 ? QStringLiteral("confere")
                                                            : QStringLiteral("alterado");
}

// m_inicial is kept for FormShow, where it takes precedence over the session's company.
TF_Livros_Emitidos::TF_Livros_Emitidos(QWidget* owner, const std::optional<GrupoEmpresa>& grupo)
    : TF_Single_Form5(owner), m_inicial(grupo) {
    setObjectName(QStringLiteral("F_Livros_Emitidos"));
    setWindowTitle(QStringLiteral("Livros emitidos"));
    montaControles();
    {
        // The block scopes the busy cursor to the reading of the groups.
        platform::ui::BusyCursor ampulheta;
        m_grupos = gruposEmpresa();
    }
    // Each item carries the group's company code as its data, which FormShow looks up with
    // findData.
    for (const GrupoEmpresa& g : m_grupos)
        Lkcb_Empresa->addItem(g.razao_social, g.codigo_empresa);
    resize(900, 480);
    traduzJanela(this, {&traducoesJanelas(), &traducoesFormularios()});
}

void TF_Livros_Emitidos::montaControles() {
    B_Anular = criaBotao(ToolBar1, QStringLiteral("B_Anular"), QStringLiteral("&Anular emissão"),
                         QStringLiteral("Marcar a emissão selecionada como anulada, com o motivo"),
                         "cancel");
    B_Ajuda = criaBotao(ToolBar1, QStringLiteral("B_Ajuda"), QStringLiteral("Aj&uda"),
                        QStringLiteral("Ajuda desta janela (F1)"), "details");
    B_Volume =
        criaBotao(ToolBar1, QStringLiteral("B_Volume"), QStringLiteral("&Montar volume"),
                  QStringLiteral("Montar o volume do livro da emissão selecionada"), "terms");
    B_Verificar = criaBotao(
        ToolBar1, QStringLiteral("B_Verificar"), QStringLiteral("&Verificar arquivo…"),
        QStringLiteral("Verificar se um arquivo consta do registro de emissões"), "search");
    adicionaNaBarra(B_Anular, B_Sair);
    adicionaNaBarra(B_Volume, B_Sair);
    adicionaNaBarra(B_Verificar, B_Sair);
    adicionaNaBarra(B_Ajuda, B_Sair);
    Ajuda1 = PopupMenu3->addAction(QStringLiteral("Aj&uda"));
    Ajuda1->setObjectName(QStringLiteral("Ajuda1"));
    // With a window context, F1 works from any control of this window.
    Ajuda1->setShortcut(Qt::Key_F1);
    Ajuda1->setShortcutContext(Qt::WindowShortcut);
    addAction(Ajuda1);

    QWidget* area = areaCliente();
    lblEmpresa = new QLabel(QStringLiteral("&Empresa"), area);
    lblEmpresa->setObjectName(QStringLiteral("lblEmpresa"));
    Lkcb_Empresa = new QComboBox(area);
    Lkcb_Empresa->setObjectName(QStringLiteral("Lkcb_Empresa"));
    Lkcb_Empresa->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    Lkcb_Empresa->setMinimumWidth(420);
    lblEmpresa->setBuddy(Lkcb_Empresa);
    gridEmissoes = new QTableWidget(0, int(colunasEmissoes.size()), area);
    gridEmissoes->setObjectName(QStringLiteral("gridEmissoes"));
    gridEmissoes->setHorizontalHeaderLabels(colunasEmissoes);
    gridEmissoes->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridEmissoes->setSelectionMode(QAbstractItemView::SingleSelection);
    gridEmissoes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridEmissoes->verticalHeader()->hide();
    gridEmissoes->setWordWrap(false);
    gridEmissoes->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblSemUso = new QLabel(area);
    lblSemUso->setObjectName(QStringLiteral("lblSemUso"));
    lblSemUso->setWordWrap(true);
    lblVolumes = new QLabel(area);
    lblVolumes->setObjectName(QStringLiteral("lblVolumes"));
    lblVolumes->setWordWrap(true);

    auto* grade = new QGridLayout(area);
    grade->addWidget(lblEmpresa, 0, 0);
    grade->addWidget(Lkcb_Empresa, 0, 1, Qt::AlignLeft);
    grade->addWidget(gridEmissoes, 1, 0, 1, 2);
    grade->addWidget(lblSemUso, 2, 0, 1, 2);
    grade->addWidget(lblVolumes, 3, 0, 1, 2);
    grade->setColumnStretch(1, 1);
    grade->setRowStretch(1, 1);

    platform::ui::bind(B_Anular, &QToolButton::clicked, this, &TF_Livros_Emitidos::B_AnularClick);
    platform::ui::bind(B_Volume, &QToolButton::clicked, this, &TF_Livros_Emitidos::B_VolumeClick);
    platform::ui::bind(B_Verificar, &QToolButton::clicked, this,
                       &TF_Livros_Emitidos::B_VerificarClick);
    platform::ui::bind(B_Ajuda, &QToolButton::clicked, this, &TF_Livros_Emitidos::B_AjudaClick);
    platform::ui::bind(Ajuda1, &QAction::triggered, this, &TF_Livros_Emitidos::B_AjudaClick);
    // Every change of group reads the grid again.
    platform::ui::bind(Lkcb_Empresa, &QComboBox::currentIndexChanged, this,
                       [this](int) { recarrega(); });
}

void TF_Livros_Emitidos::FormShow() {
    TF_Single_Form5::FormShow();
    // The group passed to the constructor wins; without one, the group that holds the session's
    // company is used.
    const std::optional<GrupoEmpresa> grupo =
        m_inicial ? m_inicial : grupoDaEmpresa(m_grupos, EmpresaSessao().toInt());
    const int indice = grupo ? Lkcb_Empresa->findData(grupo->codigo_empresa) : -1;
    // Blocks currentIndexChanged so that setting the index does not read the log; recarrega then
    // runs once, just below.
    const QSignalBlocker bloqueio(Lkcb_Empresa);
    // A group that is not found falls back to the first one; with no groups the combo stays empty
    // and recarrega shows nothing.
    Lkcb_Empresa->setCurrentIndex(indice >= 0 ? indice : (m_grupos.isEmpty() ? -1 : 0));
    recarrega();
}

void TF_Livros_Emitidos::recarrega() {
    // Everything is cleared first, so an index out of range leaves an empty window rather than the
    // previous group's rows.
    gridEmissoes->setRowCount(0);
    m_emissoes.clear();
    lblSemUso->clear();
    lblVolumes->clear();
    const int indice = Lkcb_Empresa->currentIndex();
    if (indice < 0 || indice >= m_grupos.size())
        return;
    const GrupoEmpresa& grupo = m_grupos[indice];
    platform::ui::BusyCursor ampulheta;
    m_emissoes = emissoesLivro(grupo);
    gridEmissoes->setRowCount(int(m_emissoes.size()));
    // m_emissoes and the grid rows stay parallel: row i shows m_emissoes[i].
    for (int linha = 0; linha < m_emissoes.size(); ++linha) {
        const EmissaoLivro& e = m_emissoes[linha];
        const QStringList celulas = {QString::number(e.id),
                                     nomeLivro(e.livro),
                                     textoFolhasEmissao(e),
                                     dataTexto(e.inicial) + QStringLiteral(" a ") +
                                         dataTexto(e.final),
                                     QString::number(e.paginas),
                                     e.usuario,
                                     e.emitidoEm.toString(QStringLiteral("dd/MM/yyyy HH:mm")),
                                     situacaoEmissao(e),
                                     e.destino,
                                     situacaoArquivo(e),
                                     textoAnulacao(e)};
        for (int coluna = 0; coluna < celulas.size(); ++coluna) {
            auto* item = new QTableWidgetItem(celulas[coluna]);
            // The tip repeats the whole text, which matters for the cells that the width cap below
            // cuts short.
            item->setToolTip(celulas[coluna]);
            // The ID and page-count columns hold numbers and are aligned right.
            if (coluna == 0 || coluna == 4)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            gridEmissoes->setItem(linha, coluna, item);
        }
    }
    gridEmissoes->resizeColumnsToContents();
    // A long path or reason is cut in its cell and read whole in its tip.
    for (const int coluna : {colunaDestino, colunaAnulacao})
        gridEmissoes->setColumnWidth(
            coluna, std::min(gridEmissoes->columnWidth(coluna), larguraMaximaTexto));
    // The window grows as wide as the list's columns, within the screen.
    int largura = gridEmissoes->verticalHeader()->width() + 2 * gridEmissoes->frameWidth() + 40;
    for (int coluna = 0; coluna < gridEmissoes->columnCount(); ++coluna)
        largura += gridEmissoes->columnWidth(coluna);
    // tela is 90 percent of the available width of the window's screen.
    const int tela = screen()->availableGeometry().width() * 9 / 10;
    // The window only grows; a narrower list keeps the current width. Example: on a screen 1,920
    // pixels wide the cap is 1,728, so columns needing 1,400 widen a 900-pixel window to fit them,
    // while columns needing 2,000 stop at 1,728. A window already wider than the cap keeps its
    // width through max.
    if (largura > width())
        resize(std::min(largura, std::max(tela, width())), height());
    QStringList semUso;
    // A book adds a part only when it has unused ranges, and the parts are joined with semicolons.
    for (const Livro livro : {Livro::Entrada, Livro::Saida, Livro::Apuracao}) {
        const QList<FaixaFolhas> faixas = folhasSemUso(livro, grupo);
        if (!faixas.isEmpty())
            semUso << nomeLivro(livro) + QStringLiteral(": ") + textoFaixas(faixas);
    }
    lblSemUso->setText(semUso.isEmpty() ? traduzJanelas(u"Nenhuma folha sem uso entre as emissões.")
                                        : traduzJanelas(u"Folhas sem uso: ") +
                                              semUso.join(QStringLiteral("; ")));
    // The lines from all three books are joined one per line, so the label is empty when no book
    // has a problem.
    QStringList volumes;
    for (const Livro livro : {Livro::Entrada, Livro::Saida, Livro::Apuracao})
        volumes << problemasVolumes(livro, grupo);
    lblVolumes->setText(volumes.join(u'\n'));
}

void TF_Livros_Emitidos::B_AnularClick() {
    const int linha = gridEmissoes->currentRow();
    // currentRow is -1 without a selection, and the bounds check also covers a grid that recarrega
    // emptied.
    if (linha < 0 || linha >= m_emissoes.size()) {
        platform::ui::showWarning(QStringLiteral("Selecione a emissão a anular."));
        throw platform::ui::SilentAbort();
    }
    const EmissaoLivro& e = m_emissoes[linha];
    // The object name lets the dialog be found by name.
    QInputDialog motivo(this);
    motivo.setObjectName(QStringLiteral("dlgMotivo"));
    motivo.setWindowTitle(QStringLiteral("Anular emissão"));
    motivo.setLabelText(QStringLiteral("Motivo da anulação da emissão %1, %2:")
                            .arg(QString::number(e.id), descricaoEmissao(e)));
    motivo.setTextEchoMode(QLineEdit::Normal);
    // Cancelling leaves the issue unchanged and shows nothing.
    if (motivo.exec() != QDialog::Accepted)
        return;
    try {
        // The cursor is scoped to the try block, so the warning below appears with the normal
        // cursor.
        platform::ui::BusyCursor ampulheta;
        anulaEmissao(e.id, motivo.textValue());
    } catch (const AnulacaoRecusada& recusa) {
        platform::ui::showWarning(recusa.message());
        throw platform::ui::SilentAbort();
    }
    // The log is read again so the row shows its new state and reason; the annulled issue stays in
    // the list, so the same row index selects it again.
    recarrega();
    gridEmissoes->selectRow(linha);
}

void TF_Livros_Emitidos::B_AjudaClick() {
    platform::ui::showInformation(QString::fromUtf8(ajuda), QStringLiteral("Livros emitidos"));
}

} // namespace livros
