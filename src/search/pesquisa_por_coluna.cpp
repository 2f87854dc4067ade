#include "search/pesquisa_por_coluna.h"

#include "forms/ordenacao.h"
#include "platform/error.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/event_guard.h"
#include "search/grade_pesquisa.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace livros {

using platform::db::SqlText;

PesquisaPorColuna::PesquisaPorColuna(const QString& legendaBusca, const QStringList& operadores,
                                     QWidget* parent)
    : JanelaPesquisa(legendaBusca, parent) {
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->addItems(operadores);
    RadioMaiuscula = new QRadioButton(QStringLiteral("&Maiúsculas"), Panel1);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    RadioMaiuscula->setChecked(true);
    RadioMinuscula = new QRadioButton(QStringLiteral("Mi&núsculas"), Panel1);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(QStringLiteral("&Idêntico"), Panel1);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));

    auto* campos = new QHBoxLayout;
    campos->addWidget(ComboBox1, 2);
    campos->addWidget(ComboBox2, 1);
    campos->addWidget(Word_Search, 3);
    auto* caixas = new QHBoxLayout;
    for (QRadioButton* radio : {RadioMaiuscula, RadioMinuscula, RadioIdentico})
        caixas->addWidget(radio);
    caixas->addStretch();
    auto* barra = new QVBoxLayout(Panel1);
    barra->setContentsMargins(4, 2, 4, 2);
    barra->setSpacing(2);
    barra->addLayout(campos);
    barra->addLayout(caixas);
    corpo()->addWidget(Panel1);
    corpo()->addWidget(DBGrid1, 1);
}

void PesquisaPorColuna::preparaConsulta(const SqlText& sql, const QString& orderField) {
    Query.close();
    platform::db::Query colunas;
    colunas.setSql(consultaSemLinhas(sql));
    colunas.open();
    m_titulos.clear();
    for (int coluna = 0; coluna < colunas.fieldCount(); ++coluna)
        m_titulos << colunas.fieldName(coluna);
    colunas.close();

    platform::db::SqlLines linhas = consultaPosicional(sql, m_titulos.size());
    const QString ordem = orderField.trimmed();
    if (!ordem.isEmpty()) {
        const int coluna = m_titulos.indexOf(ordem);
        if (coluna < 0)
            throw platform::Error(
                QStringLiteral("A coluna \"%1\" não existe na consulta.").arg(ordem));
        linhas = ordenaPorColuna(linhas, nomePosicional(coluna));
    }
    Query.setSql(linhas);
}

void PesquisaPorColuna::abreConsulta() {
    try {
        Query.open();
    } catch (...) {
        DBGrid1->modelo().limpa();
        throw;
    }
    DBGrid1->carrega(Query, m_titulos);
    QueryAfterOpen();
}

void PesquisaPorColuna::preencheColunas(int selecionada) {
    ComboBox1->clear();
    for (int coluna = 0; coluna < m_titulos.size(); ++coluna)
        ComboBox1->addItem(m_titulos[coluna], coluna);
    ComboBox1->setCurrentIndex(selecionada);
}

void PesquisaPorColuna::removeColuna(int coluna) {
    const int item = ComboBox1->findData(coluna);
    if (item >= 0)
        ComboBox1->removeItem(item);
}

void PesquisaPorColuna::selecionaOperador(int indice) {
    ComboBox2->setCurrentIndex(indice);
}

SqlText PesquisaPorColuna::filtroDaBusca() {
    const Caixa caixa = RadioMaiuscula->isChecked()   ? Caixa::Maiusculas
                        : RadioMinuscula->isChecked() ? Caixa::Minusculas
                                                      : Caixa::Identico;
    const int coluna = ComboBox1->currentData().isValid() ? ComboBox1->currentData().toInt() : 0;
    const Comparacao comparacao =
        Predicado(ComboBox2->currentText(), valorNaCaixa(Word_Search->text(), caixa));
    Query.setParam(QStringLiteral("WordSearch"), comparacao.valor);
    return linhaWhere(coluna, caixa, comparacao);
}

void PesquisaPorColuna::DBGrid1TitleClick(int coluna) {
    platform::ui::BusyCursor ampulheta;
    Query.setSql(ordenaPorColuna(Query.sql(), nomePosicional(coluna)));
    abreConsulta();
}

QVariant PesquisaPorColuna::executaEDevolve(int resultField) {
    QVariant resultado;
    if (exec() == QDialog::Accepted) {
        const int linha = DBGrid1->linhaAtual();
        if (linha >= 0)
            resultado = DBGrid1->modelo().valor(linha, resultField - 1);
    }
    Query.close();
    DBGrid1->modelo().limpa();
    return resultado;
}

} // namespace livros
