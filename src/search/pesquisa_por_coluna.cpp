/*
 * Builds the column search bar and drives the query for the dialogs derived from it.
 * preparaConsulta must come first: it opens the statement through consultaSemLinhas only to read
 * its column names, sets the list captions, and loads the query with the positional statement,
 * sorted if asked. preencheColunas and selecionaOperador then fill the bar from those names.
 * filtroDaBusca turns the bar into a WHERE line and binds WordSearch, confirmaSeUnica reacts to
 * the row count, and executaEDevolve runs the dialog and reads the answer.
 */
#include "search/pesquisa_por_coluna.h"

#include "forms/ordenacao.h"
#include "platform/error.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/message_box.h"
#include "platform/ui/silent_abort.h"
#include "search/grade_pesquisa.h"
#include "search/traducoes_pesquisa.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace livros {

using platform::db::SqlText;

namespace {

QStringList operadores(PesquisaPorColuna::PrimeiroOperador primeiro) {
    QStringList semelhancas{QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
                            QStringLiteral("Contendo")};
    // Moving item 2 to 0 brings Contendo from last of the three to first. The six comparison
    // operators always follow, so indices 3 to 8 name the same operators in both orders.
    if (primeiro == PesquisaPorColuna::PrimeiroOperador::Contendo)
        semelhancas.move(2, 0);
    return semelhancas + QStringList{QStringLiteral("="),  QStringLiteral("<"),
                                     QStringLiteral("<="), QStringLiteral(">"),
                                     QStringLiteral(">="), QStringLiteral("<>")};
}

} // namespace

PesquisaPorColuna::PesquisaPorColuna(const QString& legendaBusca, PrimeiroOperador primeiro,
                                     QWidget* parent)
    : JanelaPesquisa(legendaBusca, parent) {
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    // Shown in the window's language, the operator's own name kept for the filter.
    for (const QString& operador : operadores(primeiro))
        ComboBox2->addItem(operador, operador);
    RadioMaiuscula = criaOpcao(QStringLiteral("RadioMaiuscula"), QStringLiteral("&Maiúsculas"));
    RadioMaiuscula->setChecked(true);
    RadioMinuscula = criaOpcao(QStringLiteral("RadioMinuscula"), QStringLiteral("Mi&núsculas"));
    RadioIdentico = criaOpcao(QStringLiteral("RadioIdentico"), QStringLiteral("&Idêntico"));

    auto* campos = new QHBoxLayout;
    // Stretch factors 2, 1 and 3 give the column list a third of the bar's width, the operator
    // list a sixth and the search text half.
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
    // The list's fields are named by position; it shows the caller's names over them.
    QHash<QString, QString> legendas;
    for (int coluna = 0; coluna < m_titulos.size(); ++coluna)
        legendas.insert(nomePosicional(coluna).toUpper(), m_titulos[coluna]);
    DBGrid1->setCaptions(legendas);

    platform::db::SqlLines linhas = consultaPosicional(sql, m_titulos.size());
    const QString ordem = orderField.trimmed();
    if (!ordem.isEmpty()) {
        const int coluna = m_titulos.indexOf(ordem);
        // indexOf is an exact, case-sensitive match against the names the statement reported. When
        // it fails, the query is left closed with its earlier statement.
        if (coluna < 0)
            throw platform::Error(
                QStringLiteral("A coluna \"%1\" não existe na consulta.").arg(ordem));
        linhas = ordenaPorColuna(linhas, nomePosicional(coluna));
    }
    Query.setSql(linhas);
}

void PesquisaPorColuna::abreConsulta() {
    DBGrid1->openQuery();
    QueryAfterOpen();
}

void PesquisaPorColuna::preencheColunas(int selecionada) {
    ComboBox1->clear();
    for (int coluna = 0; coluna < m_titulos.size(); ++coluna)
        ComboBox1->addItem(traduzPesquisa(m_titulos[coluna]), coluna);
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

Caixa PesquisaPorColuna::caixa() const {
    return RadioMaiuscula->isChecked()   ? Caixa::Maiusculas
           : RadioMinuscula->isChecked() ? Caixa::Minusculas
                                         : Caixa::Identico;
}

void PesquisaPorColuna::setCaixa(Caixa caixa) {
    (caixa == Caixa::Maiusculas   ? RadioMaiuscula
     : caixa == Caixa::Minusculas ? RadioMinuscula
                                  : RadioIdentico)
        ->setChecked(true);
}

SqlText PesquisaPorColuna::filtroDaBusca() {
    const Caixa caixa = this->caixa();
    // With no current item, as when the list is empty or nothing is selected, the filter falls
    // back to column 0.
    const int coluna = ComboBox1->currentData().isValid() ? ComboBox1->currentData().toInt() : 0;
    const Comparacao comparacao =
        Predicado(ComboBox2->currentData().toString(), valorNaCaixa(Word_Search->text(), caixa));
    Query.setParam(QStringLiteral("WordSearch"), comparacao.valor);
    return linhaWhere(coluna, caixa, comparacao);
}

void PesquisaPorColuna::confirmaSeUnica() {
    const int linhas = DBGrid1->rowCount();
    // Zero rows, one row, and two or more rows are the only three cases, and only the single-row
    // case returns normally.
    if (linhas == 1) {
        B_OK->click();
    } else if (linhas >= 2) {
        DBGrid1->goToRow(0);
        throw platform::ui::SilentAbort();
    } else {
        platform::ui::showInformation(QStringLiteral("Nenhum registro encontrado."));
        Word_Search->setFocus();
        Word_Search->selectAll();
        throw platform::ui::SilentAbort();
    }
}

void PesquisaPorColuna::DBGrid1TitleClick(int coluna) {
    platform::ui::BusyCursor ampulheta;
    Query.setSql(ordenaPorColuna(Query.sql(), nomePosicional(coluna)));
    abreConsulta();
}

QVariant PesquisaPorColuna::executaEDevolve(int resultField) {
    QVariant resultado;
    if (exec() == QDialog::Accepted) {
        const int linha = DBGrid1->currentRow();
        if (linha >= 0)
            resultado = DBGrid1->value(linha, resultField - 1);
    }
    // The list is closed whether the dialog was accepted or cancelled.
    fechaLista();
    return resultado;
}

} // namespace livros
