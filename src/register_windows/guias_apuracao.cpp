/*
 * Builds and drives the payment-guide panel. recarrega fills the grid from guiasApuracao for a
 * group and month. The Incluir and Excluir handlers get that group and month from the owner
 * through m_grupoEMes, write through incluiGuia or excluiGuia, hand refusals to m_recusa and then
 * reload. m_guias mirrors the grid row for row, so a grid row indexes the guide it shows.
 */
#include "register_windows/guias_apuracao.h"

#include "forms/date_edit.h"
#include "forms/num_edit.h"
#include "platform/error.h"
#include "platform/ui/event_guard.h"
#include "platform/ui/message_box.h"
#include "registers/apuracao_quadros.h"
#include "registers/emissoes_livro.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace livros {

GuiasApuracao::GuiasApuracao(QWidget* pai, GrupoEMes grupoEMes, Recusa recusa)
    : QWidget(pai), m_grupoEMes(std::move(grupoEMes)), m_recusa(std::move(recusa)) {
    setObjectName(QStringLiteral("GuiasApuracao"));
    // Starts with no rows; recarrega sets the row count to the number of guides read.
    gridGuias = new QTableWidget(0, 4, this);
    gridGuias->setObjectName(QStringLiteral("gridGuias"));
    gridGuias->setHorizontalHeaderLabels({QStringLiteral("Guia"), QStringLiteral("Vencimento"),
                                          QStringLiteral("Valor"),
                                          QStringLiteral("Órgão arrecadador")});
    gridGuias->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridGuias->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are read-only: guides change only through the editor row and the two buttons.
    gridGuias->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The collecting-body column takes the spare width.
    gridGuias->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    gridGuias->verticalHeader()->hide();
    gridGuias->setMinimumHeight(80);
    edtGuiaNumero = new QLineEdit(this);
    edtGuiaNumero->setObjectName(QStringLiteral("edtGuiaNumero"));
    edtGuiaNumero->setMaxLength(60);
    edtGuiaNumero->setPlaceholderText(QStringLiteral("Número"));
    edtGuiaVencimento = new TDateEdit(this);
    edtGuiaVencimento->setObjectName(QStringLiteral("edtGuiaVencimento"));
    edtGuiaVencimento->setFixedWidth(90);
    NumGuiaValor = new TNumEdit(this);
    NumGuiaValor->setObjectName(QStringLiteral("NumGuiaValor"));
    NumGuiaValor->setDecimals(2);
    NumGuiaValor->setShowSeparator(true);
    NumGuiaValor->setAlignment(Qt::AlignRight);
    NumGuiaValor->setFixedWidth(120);
    NumGuiaValor->clear();
    edtGuiaOrgao = new QLineEdit(this);
    edtGuiaOrgao->setObjectName(QStringLiteral("edtGuiaOrgao"));
    edtGuiaOrgao->setMaxLength(100);
    edtGuiaOrgao->setPlaceholderText(QStringLiteral("Órgão arrecadador"));
    B_IncluirGuia = new QPushButton(QStringLiteral("Incluir &guia"), this);
    B_IncluirGuia->setObjectName(QStringLiteral("B_IncluirGuia"));
    B_ExcluirGuia = new QPushButton(QStringLiteral("Excluir g&uia"), this);
    B_ExcluirGuia->setObjectName(QStringLiteral("B_ExcluirGuia"));
    auto* grade = new QGridLayout(this);
    grade->setContentsMargins(0, 0, 0, 0);
    grade->addWidget(gridGuias, 0, 0, 1, 6);
    grade->addWidget(edtGuiaNumero, 1, 0);
    grade->addWidget(edtGuiaVencimento, 1, 1);
    grade->addWidget(NumGuiaValor, 1, 2);
    grade->addWidget(edtGuiaOrgao, 1, 3);
    grade->addWidget(B_IncluirGuia, 1, 4);
    grade->addWidget(B_ExcluirGuia, 1, 5);
    grade->setColumnStretch(3, 1);
    platform::ui::bind(B_IncluirGuia, &QPushButton::clicked, this,
                       &GuiasApuracao::B_IncluirGuiaClick);
    platform::ui::bind(B_ExcluirGuia, &QPushButton::clicked, this,
                       &GuiasApuracao::B_ExcluirGuiaClick);
}

void GuiasApuracao::recarrega(const std::optional<GrupoEmpresa>& grupo, QDate mes) {
    // Emptied first so that a skipped or failed read leaves an empty grid, not the guides of the
    // previous month.
    m_guias.clear();
    // A database without the assessment's tables shows nothing here: issuing says what is
    // missing.
    try {
        if (grupo && mes.isValid())
            m_guias = guiasApuracao(*grupo, mes);
    } catch (const platform::Error&) {
        m_guias.clear();
    }
    gridGuias->setRowCount(int(m_guias.size()));
    // One row per guide in list order; the amount goes through centavos and formataValor and is
    // right-aligned.
    for (int i = 0; i < m_guias.size(); ++i) {
        const GuiaRecolhimento& g = m_guias.at(i);
        auto* valor = new QTableWidgetItem(formataValor(centavos(g.valor)));
        valor->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        gridGuias->setItem(i, 0, new QTableWidgetItem(g.numero));
        gridGuias->setItem(i, 1, new QTableWidgetItem(dataTexto(g.vencimento)));
        gridGuias->setItem(i, 2, valor);
        gridGuias->setItem(i, 3, new QTableWidgetItem(g.orgao));
    }
    // No row stays selected after a reload, so Excluir needs a fresh selection.
    gridGuias->clearSelection();
}

void GuiasApuracao::B_IncluirGuiaClick() {
    // Without a group or month the owner refuses with a message and focus, and by the Recusa
    // contract the handler ends there.
    const auto [grupo, mes] = m_grupoEMes();
    GuiaRecolhimento guia;
    guia.numero = edtGuiaNumero->text();
    guia.vencimento = edtGuiaVencimento->date();
    // A blank amount is stored as 0 rather than read from the field.
    guia.valor = NumGuiaValor->text().trimmed().isEmpty() ? 0.0 : NumGuiaValor->value();
    guia.orgao = edtGuiaOrgao->text();
    try {
        incluiGuia(grupo, mes, guia);
    } catch (const ParametrosRecusados& recusado) {
        m_recusa(recusado.falha());
    }
    recarrega(grupo, mes);
    edtGuiaNumero->clear();
    edtGuiaVencimento->clear();
    NumGuiaValor->clear();
    edtGuiaOrgao->clear();
    edtGuiaNumero->setFocus();
}

void GuiasApuracao::B_ExcluirGuiaClick() {
    const auto [grupo, mes] = m_grupoEMes();
    const int linha = gridGuias->currentRow();
    // A current row alone is not enough: it can remain after recarrega clears the selection, so an
    // empty selection is refused too, as is a row outside m_guias.
    if (linha < 0 || linha >= m_guias.size() || gridGuias->selectedItems().isEmpty()) {
        m_recusa({QStringLiteral("Selecione uma guia na lista."), QStringLiteral("gridGuias")});
        return;
    }
    // Taken by value, so the number shown and the id deleted are those of the selected guide.
    const GuiaRecolhimento guia = m_guias.at(linha);
    // The question defaults to No.
    if (!platform::ui::askYesNo(QStringLiteral("Excluir a guia %1?").arg(guia.numero),
                                platform::ui::MessageAnswer::No))
        return;
    try {
        excluiGuia(grupo, mes, guia.id);
    } catch (const ParametrosRecusados& recusado) {
        m_recusa(recusado.falha());
    }
    // Reloads from the database so the grid shows what was kept.
    recarrega(grupo, mes);
}

} // namespace livros
