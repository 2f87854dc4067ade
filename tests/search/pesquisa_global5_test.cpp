/*
 * Checks the single-value look-up dialog on both engines. Open takes the statement, a result
 * column and a default search column (both counted from 1), a default operator, a style, a column
 * name that sets the initial order, and an optional title subject. It returns the chosen row's
 * result column, or null when the dialog is left without a choice. Tests schedule their steps with
 * conduz before calling Open, and busca drives the search bar. A search that leaves one row closes
 * the dialog; otherwise conduz cancels it.
 */
#include "pesquisa_fixture.h"

#include "platform/db/sql_text.h"
#include "platform/error.h"
#include "platform/ui/message_recorder.h"
#include "search/grade_pesquisa.h"
#include "search/tf_pesquisa_global5.h"

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using livros::TF_PesquisaGlobal5;
using platform::db::joinLines;
using platform::ui::MessageRecorder;
using namespace pesquisa_teste;

namespace {

// The statement the registers' look-ups pass: code and description, aliased.
const platform::db::SqlText estados = "SELECT uf AS \"Código\", nome AS \"Descrição\" FROM estado";

// The entries of ComboBox2 in order, counted from 1; busca selects index operador - 1, so Iniciado
// picks the first entry.
enum Operador {
    Iniciado = 1,
    Finalizado,
    Contendo,
    Igual,
    Menor,
    MenorIgual,
    Maior,
    MaiorIgual,
    Diferente
};

class PesquisaGlobal5 : public PesquisaTest {
protected:
    // One dialog for the whole test, so the text and case choice left by one Open show up in the
    // next.
    TF_PesquisaGlobal5 dialogo;
    // A search without matches says so.
    MessageRecorder mensagens;

    // Opens the states with the search bar, ordered by code, runs the steps on the dialog.
    QVariant abre(std::function<void(TF_PesquisaGlobal5&)> passos, int operador = Contendo,
                  int campo = 2) {
        // The steps can only run inside the modal loop Open starts. Result column 1 is the code,
        // and "Código" sets the initial order, which is why two "rio" matches list RJ before RS.
        conducao = conduz<TF_PesquisaGlobal5>(std::move(passos));
        return dialogo.Open(estados, 1, campo, operador, livros::pgWordSearch,
                            QStringLiteral("Código"));
    }
    std::shared_ptr<Conducao> conducao;
};

// A search of the bar: the column, operator and case of the search, then the text typed.
struct Busca {
    int campo;
    int operador;
    const char* caixa;
    QString texto;
};

// Combo indexes start at 0, hence the - 1 on the 1-based column and operator.
void busca(TF_PesquisaGlobal5& d, const Busca& b, bool comEnter = true) {
    d.ComboBox1->setCurrentIndex(b.campo - 1);
    d.ComboBox2->setCurrentIndex(b.operador - 1);
    d.findChild<QRadioButton*>(QString::fromLatin1(b.caixa))->setChecked(true);
    d.Word_Search->setFocus();
    // Cleared first because the text of an earlier use carries over.
    d.Word_Search->clear();
    digita(d.Word_Search, b.texto);
    // Enter in the text and F3 on the grid both run the search.
    if (comEnter)
        QTest::keyClick(d.Word_Search, Qt::Key_Return);
    else
        QTest::keyClick(d.DBGrid1, Qt::Key_F3);
}

} // namespace

// An upper-case search for "paran" leaves only Paraná, so the dialog closes itself with its code.
TEST_P(PesquisaGlobal5, ASearchThatFindsOneRowClosesTheDialogAndReturnsIt) {
    const QVariant resultado = abre([](TF_PesquisaGlobal5& d) {
        busca(d, {2, Contendo, "RadioMaiuscula", "paran"});
    });
    EXPECT_FALSE(conducao->ficouAberto);
    EXPECT_EQ(resultado.toString().trimmed(), "PR");
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// After RJ and RS are listed, the first row is current, the text keeps the focus and no wait
// cursor is left set, so OK returns RJ.
TEST_P(PesquisaGlobal5, TwoMatchesLeaveTheFirstSelectedAndTheFocusInTheSearchText) {
    const QVariant resultado = abre([](TF_PesquisaGlobal5& d) {
        busca(d, {2, Iniciado, "RadioMaiuscula", "rio"});
        EXPECT_EQ(coluna(d.DBGrid1, 0), QStringList({"RJ", "RS"}));
        EXPECT_EQ(d.DBGrid1->currentRow(), 0);
        EXPECT_TRUE(d.Word_Search->hasFocus());
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        d.B_OK->click();
    });
    EXPECT_FALSE(conducao->ficouAberto);
    EXPECT_EQ(resultado.toString().trimmed(), "RJ");
}

// Each operator and case choice, and what it lists (by code); a single row closes the dialog.
struct CasoDeBusca {
    const char* nome;
    Busca busca;
    QStringList codigos;
};

// Contains "an" matches five names but not Amazonas or São Paulo. Identical "AN" matches none
// because the names are mixed case. " SP " is trimmed, so Diferente leaves out SP. "S%o" shows %
// acting as a wildcard.
TEST_P(PesquisaGlobal5, EveryOperatorAndCaseChoiceFiltersTheList) {
    const std::vector<CasoDeBusca> casos{
        {"starts", {2, Iniciado, "RadioMaiuscula", "Rio"}, {"RJ", "RS"}},
        {"ends", {2, Finalizado, "RadioMaiuscula", "sul"}, {"RS"}},
        {"contains", {2, Contendo, "RadioMaiuscula", "an"}, {"MA", "PR", "RJ", "RS", "SC"}},
        {"contains, lower case", {2, Contendo, "RadioMinuscula", "PAULO"}, {"SP"}},
        {"contains, identical", {2, Contendo, "RadioIdentico", "AN"}, {}},
        {"equal", {1, Igual, "RadioIdentico", "SC"}, {"SC"}},
        {"less", {1, Menor, "RadioIdentico", "MA"}, {"AM"}},
        {"less or equal", {1, MenorIgual, "RadioIdentico", "MA"}, {"AM", "MA"}},
        {"greater", {1, Maior, "RadioIdentico", "RS"}, {"SC", "SP"}},
        {"greater or equal", {1, MaiorIgual, "RadioIdentico", "RS"}, {"RS", "SC", "SP"}},
        {"different",
         {1, Diferente, "RadioIdentico", " SP "},
         {"AM", "MA", "PR", "RJ", "RS", "SC"}},
        {"percent keeps its meaning", {2, Contendo, "RadioIdentico", "S%o"}, {"SP"}},
        {"underscore keeps its meaning", {1, Iniciado, "RadioIdentico", "S_"}, {"SC", "SP"}},
        {"empty text lists every row",
         {2, Iniciado, "RadioMaiuscula", ""},
         {"AM", "MA", "PR", "RJ", "RS", "SC", "SP"}},
    };
    for (const CasoDeBusca& caso : casos) {
        SCOPED_TRACE(caso.nome);
        QStringList listados;
        const QVariant resultado = abre([&](TF_PesquisaGlobal5& d) {
            busca(d, caso.busca, /*comEnter=*/false);
            listados = coluna(d.DBGrid1, 0);
        });
        // One row closes the dialog and is returned. Any other count leaves it open for conduz to
        // cancel with a null result, and the codes are sorted so their order is not part of the
        // check.
        if (caso.codigos.size() == 1) {
            EXPECT_FALSE(conducao->ficouAberto);
            EXPECT_EQ(resultado.toString().trimmed(), caso.codigos.first());
        } else {
            EXPECT_TRUE(conducao->ficouAberto);
            EXPECT_TRUE(resultado.isNull());
            QStringList ordenados = listados;
            ordenados.sort();
            EXPECT_EQ(ordenados, caso.codigos);
        }
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// In the numeric column, starts-with "51" lists 5101 and 5102. Contains "40" leaves only 5405,
// which closes the dialog and comes back as a number.
TEST_P(PesquisaGlobal5, StartsAndContainsSearchANumericColumnAsText) {
    for (const int cfop : {5101, 5102, 5405, 6102})
        executa(QStringLiteral("INSERT INTO natureza_operacao (codigo_natureza_operacao, nome, "
                               "operacao) VALUES (?, 'Venda', 'S')"),
                {cfop});
    const platform::db::SqlText cfops =
        "SELECT codigo_natureza_operacao AS \"CFOP\", nome AS \"Descrição\" FROM "
        "natureza_operacao";
    QStringList listados;
    conduz<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& d) {
        busca(d, {1, Iniciado, "RadioIdentico", "51"}, /*comEnter=*/false);
        listados = coluna(d.DBGrid1, 0);
    });
    dialogo.Open(cfops, 1, 1, Contendo, livros::pgWordSearch, QStringLiteral("CFOP"));
    EXPECT_EQ(listados.size(), 2) << listados.join(' ').toStdString();
    conduz<TF_PesquisaGlobal5>([](TF_PesquisaGlobal5& d) {
        busca(d, {1, Contendo, "RadioIdentico", "40"});
    });
    const QVariant resultado =
        dialogo.Open(cfops, 1, 1, Contendo, livros::pgWordSearch, QStringLiteral("CFOP"));
    EXPECT_EQ(resultado.toDouble(), 5405);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// Each text holds quotes or comment marks and is searched in the code column with contains and
// equal. The statement run must carry the :WordSearch placeholder instead of the text, no row may
// match, and seven rows must remain afterwards.
TEST_P(PesquisaGlobal5, WhatTheUserTypesNeverBecomesStatementText) {
    const QStringList textos{QStringLiteral("x' OR '1'='1"),
                             QStringLiteral("'; DROP TABLE estado; --"), QStringLiteral("SP' --"),
                             QStringLiteral("\" OR 1=1 /*")};
    for (const int operador : {Contendo, Igual}) {
        for (const QString& texto : textos) {
            SCOPED_TRACE(texto.toStdString());
            QString sql;
            abre([&](TF_PesquisaGlobal5& d) {
                busca(d, {1, operador, "RadioIdentico", texto});
                sql = joinLines(d.Query.sql());
                EXPECT_EQ(d.DBGrid1->model()->rowCount(), 0);
            });
            EXPECT_TRUE(conducao->ficouAberto);
            EXPECT_FALSE(sql.contains(texto.trimmed()));
            EXPECT_TRUE(sql.contains(":WordSearch"));
        }
    }
    EXPECT_EQ(contaEstados(), 7);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// Only a-z are raised on the value side; the column side is the database's Upper, which raises
// "ã" too on both engines: the search finds nothing.
TEST_P(PesquisaGlobal5, UpperCaseChoiceWithAnAccentedLetterFindsNothing) {
    const QVariant resultado = abre([](TF_PesquisaGlobal5& d) {
        busca(d, {2, Contendo, "RadioMaiuscula", QStringLiteral("são")});
        // The bound value raises s and o but keeps ã, and is wrapped in % for contains.
        EXPECT_EQ(d.Query.param(QStringLiteral("WordSearch")).toString(), QStringLiteral("%SãO%"));
        EXPECT_EQ(d.DBGrid1->model()->rowCount(), 0);
    });
    EXPECT_TRUE(conducao->ficouAberto);
    EXPECT_TRUE(resultado.isNull());

    // An identical search for "ã" finds Maranhão and São Paulo, so the letter itself can be
    // searched.
    abre([](TF_PesquisaGlobal5& d) {
        busca(d, {2, Contendo, "RadioIdentico", QStringLiteral("ã")});
        EXPECT_EQ(coluna(d.DBGrid1, 0), QStringList({"MA", "SP"}));
    });
    EXPECT_TRUE(conducao->ficouAberto);
}

// The ROWID column is hidden and not offered; on PostgreSQL it is only an alias of uf. Default
// search column 3 counts the hidden column and selects nome, and result column 2 returns uf.
TEST_P(PesquisaGlobal5, ARowidColumnIsNeitherShownNorOffered) {
    const platform::db::SqlText comRowid =
        postgresql() ? platform::db::SqlText("SELECT uf AS ROWID, uf, nome FROM estado")
                     : platform::db::SqlText("SELECT rowid AS ROWID, uf, nome FROM estado");
    conducao = conduz<TF_PesquisaGlobal5>([](TF_PesquisaGlobal5& d) {
        EXPECT_TRUE(d.DBGrid1->isColumnHidden(0));
        EXPECT_FALSE(d.DBGrid1->isColumnHidden(1));
        QStringList oferecidas;
        for (int item = 0; item < d.ComboBox1->count(); ++item)
            oferecidas << d.ComboBox1->itemText(item);
        EXPECT_EQ(oferecidas, QStringList({"uf", "nome"}));
        EXPECT_EQ(d.ComboBox1->currentText(), "nome");
        busca(d, {2, Finalizado, "RadioMaiuscula", "catarina"});
    });
    const QVariant resultado = dialogo.Open(comRowid, 2, 3, Contendo, livros::pgWordSearch, {});
    EXPECT_EQ(resultado.toString().trimmed(), "SC");
}

// Contains "an" leaves five rows, and the title click sorts only those. The expected order puts
// upper-case G ahead of lower-case d.
TEST_P(PesquisaGlobal5, ATitleClickAfterASearchSortsOnlyTheFilteredRows) {
    conducao = conduz<TF_PesquisaGlobal5>([](TF_PesquisaGlobal5& d) {
        busca(d, {2, Contendo, "RadioMaiuscula", "an"});
        clicaTitulo(d.DBGrid1, 1);
        EXPECT_EQ(coluna(d.DBGrid1, 1), QStringList({"Maranhão", "Paraná", "Rio Grande do Sul",
                                                     "Rio de Janeiro", "Santa Catarina"}));
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    });
    dialogo.Open(estados, 1, 2, Contendo, livros::pgWordSearch, {});
    EXPECT_TRUE(conducao->ficouAberto);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// Column names that are no plain identifiers (quotes, spaces, accents, a semicolon) work in
// searches and sorts: statements name the columns by position.
TEST_P(PesquisaGlobal5, ColumnNamesWithQuotesSpacesAndAccentsSearchAndSort) {
    const platform::db::SqlText nomesDificeis =
        "SELECT uf AS \"Nº \"\"UF\"\"\", nome AS \"Descrição; DROP TABLE estado\" FROM estado";
    conducao = conduz<TF_PesquisaGlobal5>([](TF_PesquisaGlobal5& d) {
        EXPECT_EQ(coluna(d.DBGrid1, 0).first(), "AM");
        busca(d, {1, Iniciado, "RadioIdentico", "R"});
        // The description column given to Open, with spaces around its name, sets the order:
        // Amazonas comes first, and "R" lists Rio Grande do Sul before Rio de Janeiro. A title
        // click then orders the rows by code.
        EXPECT_EQ(coluna(d.DBGrid1, 0), QStringList({"RS", "RJ"}));
        clicaTitulo(d.DBGrid1, 0);
        EXPECT_EQ(coluna(d.DBGrid1, 0), QStringList({"RJ", "RS"}));
    });
    dialogo.Open(nomesDificeis, 1, 2, Contendo, livros::pgWordSearch,
                 QStringLiteral(" Descrição; DROP TABLE estado "));
    EXPECT_TRUE(conducao->ficouAberto);
    // Seven rows remain, so the text inside the alias did not run as a statement.
    EXPECT_EQ(contaEstados(), 7);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// Each exit returns null, leaves nothing for conduz to cancel and closes the query.
TEST_P(PesquisaGlobal5, CancelEscapeAndTheCloseBoxReturnNull) {
    const std::vector<std::pair<const char*, std::function<void(TF_PesquisaGlobal5&)>>> saidas{
        {"Cancel", [](TF_PesquisaGlobal5& d) { d.B_Cancela->click(); }},
        {"Escape", [](TF_PesquisaGlobal5& d) { QTest::keyClick(d.Word_Search, Qt::Key_Escape); }},
        {"close box", [](TF_PesquisaGlobal5& d) { d.close(); }},
    };
    for (const auto& [nome, saida] : saidas) {
        SCOPED_TRACE(nome);
        EXPECT_TRUE(abre(saida).isNull());
        EXPECT_FALSE(conducao->ficouAberto);
        EXPECT_FALSE(dialogo.Query.isOpen());
    }
}

// The second use opens with Finalizado on column 1. Text and case choice come back focused and
// selected, while the combos follow Open's arguments. All seven rows show because the text is not
// applied on opening, and an empty text disables the search button.
TEST_P(PesquisaGlobal5, SearchTextCaseChoiceAndButtonStateCarryOverToTheNextUse) {
    abre([](TF_PesquisaGlobal5& d) {
        busca(d, {1, Igual, "RadioMinuscula", "XX"});
        d.B_Cancela->click();
    });
    abre(
        [](TF_PesquisaGlobal5& d) {
            EXPECT_EQ(d.Word_Search->text(), "XX");
            EXPECT_TRUE(d.Word_Search->hasFocus());
            EXPECT_EQ(d.Word_Search->selectedText(), "XX");
            EXPECT_TRUE(d.RadioMinuscula->isChecked());
            EXPECT_TRUE(d.B_Localiza->isEnabled());
            EXPECT_EQ(d.ComboBox1->currentText(), "Código");
            EXPECT_EQ(d.ComboBox2->currentText(), "Finalizado");
            EXPECT_EQ(d.DBGrid1->model()->rowCount(), 7);
            d.Word_Search->clear();
            EXPECT_FALSE(d.B_Localiza->isEnabled());
            d.B_Cancela->click();
        },
        Finalizado, 1);
    EXPECT_EQ(dialogo.Tag(), 1);
}

// With pgSingle, F3 does not filter. Row 2 in code order (AM, MA, PR) is Paraná, and result column
// 2 returns its name.
TEST_P(PesquisaGlobal5, WithoutTheSearchBarEnterAndDoubleClickConfirmTheCurrentRow) {
    const std::vector<std::pair<const char*, std::function<void(TF_PesquisaGlobal5&)>>> escolhas{
        {"Enter", [](TF_PesquisaGlobal5& d) { QTest::keyClick(d.DBGrid1, Qt::Key_Return); }},
        {"double click",
         [](TF_PesquisaGlobal5& d) {
             const QRect celula = d.DBGrid1->visualRect(d.DBGrid1->model()->index(2, 1));
             QTest::mouseClick(d.DBGrid1->viewport(), Qt::LeftButton, {}, celula.center());
             QTest::mouseDClick(d.DBGrid1->viewport(), Qt::LeftButton, {}, celula.center());
         }},
    };
    for (const auto& [nome, escolha] : escolhas) {
        SCOPED_TRACE(nome);
        conducao = conduz<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& d) {
            EXPECT_TRUE(d.Panel1->isHidden());
            EXPECT_TRUE(d.B_Localiza->isHidden());
            EXPECT_TRUE(d.DBGrid1->hasFocus());
            QTest::keyClick(d.DBGrid1, Qt::Key_F3); // no search without the bar
            EXPECT_EQ(d.DBGrid1->model()->rowCount(), 7);
            d.DBGrid1->goToRow(2);
            escolha(d);
        });
        const QVariant resultado =
            dialogo.Open(estados, 2, 1, Iniciado, livros::pgSingle, QStringLiteral("Código"));
        EXPECT_FALSE(conducao->ficouAberto);
        EXPECT_EQ(resultado.toString(), "Paraná");
        EXPECT_EQ(dialogo.Tag(), 0);
    }
}

TEST_P(PesquisaGlobal5, ANumberColumnIsComparedAsANumber) {
    // An integer column, the names' lengths: Paraná 6, Amazonas and Maranhão 8, São Paulo 9,
    // the others 14 and 17; as text, "14" and "17" would come before "9".
    conducao = conduz<TF_PesquisaGlobal5>([](TF_PesquisaGlobal5& d) {
        busca(d, {1, Menor, "RadioIdentico", "9"});
        EXPECT_EQ(coluna(d.DBGrid1, 1), QStringList({"AM", "MA", "PR"}));
        busca(d, {1, MaiorIgual, "RadioIdentico", "14"});
        EXPECT_EQ(coluna(d.DBGrid1, 1), QStringList({"RJ", "RS", "SC"}));
        d.B_Cancela->click();
    });
    // Tamanho is column 1, searched with Menor by default. The code is column 2, which is returned
    // and, named as "Código", sets the order.
    dialogo.Open(
        "SELECT CAST(length(nome) AS INTEGER) AS \"Tamanho\", uf AS \"Código\" FROM estado", 2, 1,
        Menor, livros::pgWordSearch, QStringLiteral("Código"));
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// No row starts with "zz", so the grid is empty, one message is recorded and the dialog stays
// open.
TEST_P(PesquisaGlobal5, ASearchWithNoMatchSaysSoAndKeepsTheTextToCorrect) {
    abre([](TF_PesquisaGlobal5& d) {
        busca(d, {2, Iniciado, "RadioMaiuscula", "zz"});
        EXPECT_EQ(d.DBGrid1->model()->rowCount(), 0);
        EXPECT_TRUE(d.Word_Search->hasFocus());
        EXPECT_EQ(d.Word_Search->selectedText(), "zz");
    });
    EXPECT_TRUE(conducao->ficouAberto);
    ASSERT_EQ(mensagens.messages().size(), 1);
    EXPECT_EQ(mensagens.messages()[0].text, "Nenhum registro encontrado.");
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// Each look-up keeps its own text and case choice. nomes first opens empty in upper case and is
// left with "rio" in identical case, while estados keeps "compra para" in lower case. The search
// button is enabled only when there is text.
TEST_P(PesquisaGlobal5, EachLookUpOpensAsItWasLeftAndANewOneOpensClean) {
    const platform::db::SqlText nomes = "SELECT nome AS \"Nome\", uf AS \"UF\" FROM estado";
    const auto deixa = [](const QString& texto, const char* caixa) {
        return [texto, caixa](TF_PesquisaGlobal5& d) {
            d.findChild<QRadioButton*>(QString::fromLatin1(caixa))->setChecked(true);
            d.Word_Search->setText(texto);
            d.B_Cancela->click();
        };
    };
    const auto confere = [](const QString& texto, const char* caixa) {
        return [texto, caixa](TF_PesquisaGlobal5& d) {
            EXPECT_EQ(d.Word_Search->text(), texto);
            EXPECT_TRUE(d.findChild<QRadioButton*>(QString::fromLatin1(caixa))->isChecked());
            EXPECT_EQ(d.B_Localiza->isEnabled(), !texto.isEmpty());
            EXPECT_EQ(d.DBGrid1->model()->rowCount(), 7); // never applied on opening
            d.B_Cancela->click();
        };
    };
    const auto abreNomes = [&](std::function<void(TF_PesquisaGlobal5&)> passos) {
        conducao = conduz<TF_PesquisaGlobal5>(std::move(passos));
        dialogo.Open(nomes, 2, 1, Iniciado, livros::pgWordSearch, {});
    };
    abre(deixa("compra para", "RadioMinuscula"));
    abreNomes(confere({}, "RadioMaiuscula"));
    abreNomes(deixa("rio", "RadioIdentico"));
    abre(confere("compra para", "RadioMinuscula"));
    abreNomes(confere("rio", "RadioIdentico"));
}

// The extra argument gives "Pesquisa de CFOP"; the next Open without it shows plain "Pesquisa", so
// the title does not carry over.
TEST_P(PesquisaGlobal5, TheTitleNamesWhatIsLookedUp) {
    conducao = conduz<TF_PesquisaGlobal5>([](TF_PesquisaGlobal5& d) {
        EXPECT_EQ(d.windowTitle(), "Pesquisa de CFOP");
        d.B_Cancela->click();
    });
    dialogo.Open(estados, 1, 2, Contendo, livros::pgWordSearch, {}, QStringLiteral("CFOP"));
    abre([](TF_PesquisaGlobal5& d) {
        EXPECT_EQ(d.windowTitle(), "Pesquisa");
        d.B_Cancela->click();
    });
}

// Beside a description four names long, the last column must end inside the viewport. Each column
// must also be at least its header's size hint and wider than every text it holds.
TEST_P(PesquisaGlobal5, EveryColumnShowsWholeBesideALongDescription) {
    conducao = conduz<TF_PesquisaGlobal5>([](TF_PesquisaGlobal5& d) {
        const int ultima = d.DBGrid1->model()->columnCount() - 1;
        ASSERT_EQ(ultima, 2);
        const int direita =
            d.DBGrid1->columnViewportPosition(ultima) + d.DBGrid1->columnWidth(ultima);
        EXPECT_LE(direita, d.DBGrid1->viewport()->width());
        const QFontMetrics medida(d.DBGrid1->font());
        for (int coluna = 0; coluna <= ultima; ++coluna) {
            EXPECT_GE(d.DBGrid1->columnWidth(coluna),
                      d.DBGrid1->horizontalHeader()->sectionSizeHint(coluna));
            for (int linha = 0; linha < d.DBGrid1->model()->rowCount(); ++linha) {
                const QString texto = d.DBGrid1->model()->index(linha, coluna).data().toString();
                EXPECT_GT(d.DBGrid1->columnWidth(coluna), medida.horizontalAdvance(texto))
                    << texto.toStdString();
            }
        }
        d.B_Cancela->click();
    });
    dialogo.Open("SELECT uf AS \"UF\", nome || ' - ' || nome || ' - ' || nome || ' - ' || nome "
                 "AS \"Descrição\", 'Entrada' AS \"Operação\" FROM estado",
                 1, 2, Contendo, livros::pgWordSearch, {});
}

// A failing statement throws platform::Error, and so does an order column the statement lacks: it
// has Código and Descrição, not Nome.
TEST_P(PesquisaGlobal5, AFaultyStatementFailsTheCall) {
    EXPECT_THROW(dialogo.Open("SELECT nada FROM tabela_inexistente", 1, 1, Iniciado,
                              livros::pgWordSearch, {}),
                 platform::Error);
    EXPECT_THROW(dialogo.Open(estados, 1, 1, Iniciado, livros::pgWordSearch, "Nome"),
                 platform::Error);
}

LIVROS_ON_BOTH_ENGINES(PesquisaGlobal5);
