#include "search/tf_pesquisa_global5.h"

#include "platform/ui/busy_cursor.h"
#include "platform/ui/event_guard.h"
#include "platform/ui/silent_abort.h"
#include "search/grade_pesquisa.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

namespace livros {

namespace {

const QStringList operadores{
    QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
    QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
    QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>")};

bool ehRowid(const QString& nome) {
    return nome.toUpper() == u"ROWID";
}

} // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent)
    : PesquisaPorColuna(QStringLiteral("&Localizar"), operadores, parent) {
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    resize(540, 438);
    Panel1->setFixedHeight(54);
    platform::ui::bind(DBGrid1, &GradePesquisa::titleClicked, this,
                       &TF_PesquisaGlobal5::DBGrid1TitleClick);
}

QVariant TF_PesquisaGlobal5::Open(const platform::db::SqlText& SQL, int ResultField,
                                  int DefaultField, int DefaultOperator, pgStyle Style,
                                  const QString& OrderField) {
    preparaConsulta(SQL, OrderField);
    abreConsulta();
    const bool comBarra = Style == pgWordSearch;
    mostraBarraDePesquisa(comBarra);
    if (comBarra) {
        preencheColunas(DefaultField - 1);
        const QStringList nomes = titulos();
        for (qsizetype coluna = nomes.size() - 1; coluna >= 0; --coluna) {
            if (ehRowid(nomes[coluna])) {
                removeColuna(int(coluna));
                break;
            }
        }
        selecionaOperador(DefaultOperator - 1);
    }
    setTag(comBarra ? 1 : 0);

    return executaEDevolve(ResultField);
}

void TF_PesquisaGlobal5::FormShow() {
    if (Tag() == 1) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

void TF_PesquisaGlobal5::QueryAfterOpen() {
    for (int coluna = 0; coluna < titulos().size(); ++coluna)
        DBGrid1->setColumnHidden(coluna, ehRowid(titulos()[coluna]));
}

void TF_PesquisaGlobal5::B_LocalizaClick() {
    platform::ui::BusyCursor ampulheta;
    Query.setSql(comFiltro(Query.sql(), {filtroDaBusca()}));
    abreConsulta();
    const int linhas = DBGrid1->modelo().rowCount();
    if (linhas == 1) {
        B_OK->click();
    } else if (linhas >= 2) {
        DBGrid1->irPara(0);
        throw platform::ui::SilentAbort();
    }
}

} // namespace livros
