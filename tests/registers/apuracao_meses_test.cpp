// The ICMS assessment over a chain of months: each state's substitution, the balance each month
// takes from the month before, adjustments with their codes and the payment guides, read back
// from the PDF by position on both engines.
#include "forms/date_edit.h"
#include "forms/num_edit.h"
#include "forms/tf_preview.h"
#include "platform/ui/message_recorder.h"
#include "register_windows/janela_apuracao.h"
#include "registers/apuracao_cadeia.h"
#include "registers/apuracao_fixture.h"
#include "registers/apuracao_meses_fixture.h"
#include "registers/apuracao_quadros.h"
#include "registers/grupos_empresa.h"
#include "support/impressora_teste.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>

namespace {

using livros::Centavos;
using support::paginaCom;

class ApuracaoMeses : public support::ApuracaoMesesTest {
protected:
    // The group is read from the parameters `mes` builds, which is company 1's group; the month
    // passed does not matter.
    livros::GrupoEmpresa grupo() const { return *mes(1).registro.grupo; }
    void ajuste(int mes, const char* item, double valor, const char* descricao,
                const char* codigo = "") {
        // Each adjustment is dated on the month's first day. An empty `codigo` means no code, and
        // a refused adjustment throws `ParametrosRecusados` out of here.
        livros::incluiAjuste(grupo(), QDate(2027, mes, 1),
                             {0, QString::fromLatin1(item), QString::fromUtf8(descricao), valor,
                              QString::fromLatin1(codigo)});
    }
    static const PdfPage& paginaDaUf(const std::vector<PdfPage>& p, const char* uf) {
        // Finds the page whose caption ends in the state's code; the caption must match exactly,
        // accents included.
        return paginaCom(p,
                         QStringLiteral("SUBSTITUIÇÃO TRIBUTÁRIA - UF ") + QString::fromLatin1(uf));
    }
    static int paginasDeSubstituicao(const std::vector<PdfPage>& p) {
        // Counts by the caption without a state, so every state's substitution page is counted
        // once.
        return int(std::count_if(p.begin(), p.end(), [](const PdfPage& pg) {
            return pg.contains(QStringLiteral("SUBSTITUIÇÃO TRIBUTÁRIA - UF"));
        }));
    }
};

// January: the group's own state retains tax on its exits and has each kind of credit; Minas
// Gerais, to which it retained tax too, credits more than it owes. Neither nets against the
// other; February has no operation and still prints Minas Gerais' page with its balance.
TEST_P(ApuracaoMeses, SubstitutionPerStateWithEachKindOfCreditAndABalanceCarriedIntoAnEmptyMonth) {
    // MS (participant 10) retains 1500.00 on a 5403 exit; its entries give 200.00 under 1411,
    // 50.00 under 1603 and 30.00 under 1403.
    saida(1, 5, 10, 5403, 10000.00, 1500.00);
    entrada(1, 6, 10, 1411, 1000.00, 200.00);
    entrada(1, 7, 10, 1603, 0, 50.00);
    entrada(1, 8, 10, 1403, 500.00, 30.00);
    // MG (participant 14) retains 100.00 on a 6403 exit; its entries give 300.00 under 2662, 20.00
    // under 2603 and 5.00 under 2403.
    saida(1, 9, 14, 6403, 800.00, 100.00);
    entrada(1, 10, 14, 2662, 2000.00, 300.00);
    entrada(1, 11, 14, 2603, 0, 20.00);
    entrada(1, 12, 14, 2403, 100.00, 5.00);
    // A zero prior balance is given because January is the group's first issued month.
    const auto janeiro = emite(mes(1, 0.0));
    ASSERT_EQ(paginasDeSubstituicao(janeiro), 2);
    // The group's own state first.
    const PdfPage& ms = paginaDaUf(janeiro, "MS");
    const PdfPage& mg = paginaDaUf(janeiro, "MG");
    // Both references point into the same vector, so comparing their addresses compares their
    // order in the PDF.
    EXPECT_LT(&ms, &mg);
    const QString devolucoes = QStringLiteral("Devoluções de mercadorias");
    const QString ressarcimentos = QStringLiteral("Ressarcimentos (CFOP 1603, 2603)");
    const struct {
        const PdfPage* pagina;
        Centavos retido, devolucoes, ressarcimentos, outros, devedor, credor;
    } estados[] = {{&ms, 150000, 20000, 5000, 3000, 150000 - 28000, 0},
                   {&mg, 10000, 30000, 2000, 500, 0, 32500 - 10000}};
    for (const auto& e : estados) {
        const PdfPage& p = *e.pagina;
        EXPECT_EQ(item(p, QStringLiteral("001")), e.retido);
        EXPECT_EQ(item(p, QStringLiteral("004")), e.retido);
        EXPECT_EQ(auxiliar(p, devolucoes), e.devolucoes);
        EXPECT_EQ(auxiliar(p, ressarcimentos), e.ressarcimentos);
        EXPECT_EQ(item(p, QStringLiteral("005")), e.devolucoes + e.ressarcimentos);
        EXPECT_EQ(item(p, QStringLiteral("006")), e.outros);
        EXPECT_EQ(item(p, QStringLiteral("009")), 0);
        EXPECT_EQ(item(p, QStringLiteral("011")), e.devedor);
        EXPECT_EQ(item(p, QStringLiteral("013")), e.devedor);
        EXPECT_EQ(item(p, QStringLiteral("014")), e.credor);
    }

    const auto fevereiro = emite(mes(2));
    // MS ended January with no credit to carry, so only MG's page appears in a month without
    // operations.
    ASSERT_EQ(paginasDeSubstituicao(fevereiro), 1);
    const PdfPage& saldo = paginaDaUf(fevereiro, "MG");
    EXPECT_EQ(item(saldo, QStringLiteral("001")), 0);
    // MG's January credit of 22500 comes in as February's prior balance (009) and, with nothing
    // else, is also its credit balance (014).
    EXPECT_EQ(item(saldo, QStringLiteral("009")), 22500);
    EXPECT_EQ(item(saldo, QStringLiteral("014")), 22500);
    // The ICMS box of the month is the group's own, untouched by the substitution.
    EXPECT_EQ(item(fevereiro.front(), QStringLiteral("009")),
              item(janeiro.front(), QStringLiteral("014")));
    // March takes it on again from February's issue.
    entrada(3, 2, 14, 2411, 100.00, 10.00);
    // A 2411 entry with 10.00 of tax adds 1000 to the 22500 carried over from February, giving
    // 23500; `paginas` is used because March is only checked, not issued.
    EXPECT_EQ(item(paginaDaUf(paginas(mes(3)), "MG"), QStringLiteral("014")), 23500);
}

TEST_P(ApuracaoMeses, ASkippedMonthIsRefusedAndAReissueThatChangesTheBalanceMarksEveryLaterMonth) {
    // A 100.00 credit on a prior balance of 50.00 leaves 150.00, which is 15000 centavos carried
    // into February.
    ajuste(1, "006", 100.00, "Crédito de ativo");
    const auto janeiro = emite(mes(1, 50.0));
    const Centavos transporta = item(janeiro.front(), QStringLiteral("014"));
    EXPECT_EQ(transporta, 15000);
    emite(mes(2));
    emite(mes(3));
    // Issuing the months in order marks none of them for a re-issue.
    EXPECT_TRUE(livros::mesesAReemitir(grupo()).isEmpty());

    // May after March: April was never issued.
    try {
        // The refusal comes from the constructor, so building the assessment is enough and nothing
        // is issued; the message names the missing month and the last one issued.
        livros::ApuracaoIcms maio(mes(5));
        ADD_FAILURE() << "maio sem abril";
    } catch (const livros::ParametrosRecusados& recusa) {
        EXPECT_EQ(recusa.falha().mensagem,
                  QStringLiteral("A apuração de 04/2027 deste grupo não foi emitida: emita-a antes "
                                 "da de 05/2027, que toma dela o saldo credor do período anterior "
                                 "(a última emitida antes é a de 03/2027)."));
        EXPECT_EQ(recusa.falha().controle, QStringLiteral("edtMes"));
    }

    // January again with another credit: February and March took the old balance.
    ajuste(1, "006", 25.00, "Outro crédito");
    QStringList avisos;
    // The re-issue reports the later months already issued through `avisos`; it does not refuse
    // them.
    emite(mes(1), &avisos);
    const QList<QDate> marcados = {QDate(2027, 2, 1), QDate(2027, 3, 1)};
    EXPECT_EQ(livros::mesesAReemitir(grupo()), marcados);
    EXPECT_EQ(avisos, QStringList(QStringLiteral(
                          "As apurações de 02/2027 e 03/2027 deste grupo, já emitidas, tomaram "
                          "o saldo credor do período anterior de antes desta emissão: emita-as de "
                          "novo, em ordem.")));
    // March waits for February, which takes January's new balance.
    EXPECT_TRUE(livros::validaApuracao(mes(3)));
    const auto fevereiro = emite(mes(2));
    // February now takes January's new balance, 15000 + 2500.
    EXPECT_EQ(item(fevereiro.front(), QStringLiteral("009")), transporta + 2500);
    EXPECT_EQ(livros::mesesAReemitir(grupo()), QList<QDate>{QDate(2027, 3, 1)});
    // Each re-issue in order clears that month's mark; after March, none are left.
    emite(mes(3));
    EXPECT_TRUE(livros::mesesAReemitir(grupo()).isEmpty());
    // A re-issue that carries the same balance marks nothing.
    emite(mes(2), &avisos);
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join(u'\n').toStdString();
    EXPECT_TRUE(livros::mesesAReemitir(grupo()).isEmpty());
}

TEST_P(ApuracaoMeses, AdjustmentsAreAboveZeroAndTheirCodeHasTheItemsShapeAndPrintsBesideThem) {
    const struct {
        const char* item;
        double valor;
        const char* codigo;
        const char* recusa; // empty: accepted
    } casos[] = {
        {"002", -50.00, "", "Valor do ajuste deve ser maior que zero"},
        {"002", -0.01, "", "Valor do ajuste deve ser maior que zero"},
        {"002", 0.004, "", "Valor do ajuste deve ser maior que zero"},
        {"002", 0.005, "", ""},
        {"006", 10.00, "MS020001", ""},
        {"006", 10.00, "ms020002", ""},
        {"006", 10.00, "MS02000", "Código do ajuste \"MS02000\" inválido"},
        {"006", 10.00, "MS0200011", "Código do ajuste \"MS0200011\" inválido"},
        {"006", 10.00, "SP020001", "Código do ajuste \"SP020001\" inválido"},
        {"006", 10.00, "MS000001", "Código do ajuste \"MS000001\" inválido"},
        {"006", 10.00, "MS02000A", "Código do ajuste \"MS02000A\" inválido"},
        {"012", 10.00, "MS040001", ""},
        {"003", 10.00, "MS010001", ""},
        {"007", 10.00, "MS010001", "Código do ajuste \"MS010001\" inválido"},
    };
    int aceitos = 0;
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.item) + " " + caso.codigo);
        try {
            ajuste(1, caso.item, caso.valor, "Ajuste", caso.codigo);
            EXPECT_STREQ(caso.recusa, "");
            ++aceitos;
        } catch (const livros::ParametrosRecusados& recusa) {
            // Requiring a non-empty `recusa` makes an expected-accepted case that throws fail here
            // as well.
            EXPECT_TRUE(recusa.falha().mensagem.startsWith(QString::fromUtf8(caso.recusa)) &&
                        *caso.recusa)
                << recusa.falha().mensagem.toStdString();
            EXPECT_EQ(recusa.falha().controle,
                      QLatin1String(*caso.codigo && caso.valor > 0.004 ? "edtCodigo" : "NumValor"));
        }
    }
    const QList<livros::AjusteApuracao> lista = livros::ajustesApuracao(grupo(), QDate(2027, 1, 1));
    // Five cases are accepted: 002 (0.005), 006 MS020001, 006 ms020002, 012 MS040001 and 003
    // MS010001.
    ASSERT_EQ(lista.size(), aceitos);
    // The 0.005 adjustment is stored already rounded, as 0.01.
    EXPECT_EQ(lista[0].valor, 0.01);
    // By item, then as included: 002, 003, 006 (two), 012; a code is kept in capitals.
    EXPECT_EQ(lista[3].codigo, QStringLiteral("MS020002"));

    ajuste(1, "006", 321.00, "Crédito presumido", "MS020099");
    const auto p = paginas(mes(1, 0.0));
    const PdfPage& pagina = paginaCom(p, QStringLiteral("MS020099 - Crédito presumido"));
    // The line shows the code and description, and its value sits in the auxiliary column: 321.00
    // is 32100 centavos. The 012 adjustment from the loop, at 10.00, shows as 1000.
    EXPECT_EQ(auxiliar(pagina, QStringLiteral("MS020099 - Crédito presumido")), 32100);
    EXPECT_EQ(auxiliar(pagina, QStringLiteral("MS040001 - Ajuste")), 1000);
}

// A use-and-consumption entry from Minas Gerais with differential-rate ICMS: the observations
// say no item carries it until an adjustment does.
TEST_P(ApuracaoMeses, DifferentialRateThatNoItemCarriesIsToldInTheObservations) {
    entrada(1, 3, 14, 2556, 1000.00);
    // Only ids above 9000 are updated, which are the ones the fixture hands out, so any demo
    // document under CFOP 2556 keeps its value.
    database->host().exec(QStringLiteral("UPDATE nota_entrada_item SET valor_icms_diferencial = "
                                         "45 WHERE cfop = 2556 AND id_nota_fiscal > 9000"));
    const QString aviso = QStringLiteral("(ICMS de 45,00) não foi lançado em nenhum item");
    EXPECT_TRUE(support::apuracao::textoDe(paginas(mes(1, 0.0))).contains(aviso));
    // An adjustment of another amount does not carry it; one of its amount does.
    ajuste(1, "002", 44.99, "Complemento de alíquota");
    EXPECT_TRUE(support::apuracao::textoDe(paginas(mes(1, 0.0))).contains(aviso));
    ajuste(1, "002", 45.00, "Uso e consumo de Minas Gerais");
    const auto p = paginas(mes(1, 0.0));
    EXPECT_FALSE(support::apuracao::textoDe(p).contains(aviso));
    // Item 002 adds both adjustments: 44.99 + 45.00 = 89.99, or 8999 centavos.
    EXPECT_EQ(item(p.front(), QStringLiteral("002")), 8999);
}

TEST_P(ApuracaoMeses, GuidesAreCheckedKeptPerMonthAndPrintedUnderTheComplementaryInformation) {
    const livros::GrupoEmpresa g = grupo();
    const QDate janeiro(2027, 1, 1);
    const QDate vencimento(2027, 2, 10);
    const QString orgao = QStringLiteral("Secretaria de Estado de Fazenda de MS");
    const struct {
        livros::GuiaRecolhimento guia;
        const char* recusa;
        const char* controle;
    } casos[] = {
        {{0, QStringLiteral(" "), vencimento, 1.0, orgao},
         "Número da guia deve ser informado.",
         "edtGuiaNumero"},
        {{0, QString(61, u'9'), vencimento, 1.0, orgao},
         "Número da guia deve ter no máximo 60 caracteres.",
         "edtGuiaNumero"},
        {{0, QString(60, u'9'), vencimento, 1.0, orgao}, "", ""},
        {{0, QStringLiteral("1"), QDate(), 1.0, orgao},
         "Vencimento da guia deve ser informado.",
         "edtGuiaVencimento"},
        {{0, QStringLiteral("1"), vencimento, 0.004, orgao},
         "Valor da guia deve ser maior que zero.",
         "NumGuiaValor"},
        {{0, QStringLiteral("1"), vencimento, -1.0, orgao},
         "Valor da guia deve ser maior que zero.",
         "NumGuiaValor"},
        {{0, QStringLiteral("1"), vencimento, 0.005, orgao}, "", ""},
        {{0, QStringLiteral("1"), vencimento, 1.0, QString()},
         "Órgão arrecadador da guia deve ser informado.",
         "edtGuiaOrgao"},
        {{0, QStringLiteral("1"), vencimento, 1.0, QString(101, u'x')},
         "Órgão arrecadador da guia deve ter no máximo 100 caracteres.",
         "edtGuiaOrgao"},
        {{0, QStringLiteral("1"), vencimento, 1.0, QString(100, u'x')}, "", ""},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.recusa);
        try {
            // Each guide is checked on inclusion, and the message and control come back on the
            // thrown exception.
            livros::incluiGuia(g, janeiro, caso.guia);
            EXPECT_STREQ(caso.recusa, "");
        } catch (const livros::ParametrosRecusados& recusa) {
            EXPECT_EQ(recusa.falha().mensagem, QString::fromUtf8(caso.recusa));
            EXPECT_EQ(recusa.falha().controle, QLatin1String(caso.controle));
        }
    }
    QList<livros::GuiaRecolhimento> guias = livros::guiasApuracao(g, janeiro);
    // Three are kept: the 60-character number, the 0.005 value and the 100-character body.
    ASSERT_EQ(guias.size(), 3);
    // Guides keep inclusion order, and the 0.005 value is stored rounded to 0.01.
    EXPECT_EQ(guias[1].valor, 0.01);
    // Another month's guide is never removed through this one.
    EXPECT_THROW(livros::excluiGuia(g, QDate(2027, 2, 1), guias[0].id),
                 livros::ParametrosRecusados);
    for (const livros::GuiaRecolhimento& guia : guias)
        livros::excluiGuia(g, janeiro, guia.id);

    livros::incluiGuia(g, janeiro, {0, QStringLiteral("2027000123"), vencimento, 1220.0, orgao});
    const auto p = paginas(mes(1, 0.0));
    const QString linha =
        QStringLiteral("Guia de recolhimento nº 2027000123, vencimento 10/02/2027, ") + orgao;
    const PdfPage& pagina = paginaCom(p, linha);
    // The guide's value goes in the sum column of its line: 1220.00 is 122000 centavos.
    EXPECT_EQ(soma(pagina, linha), 122000);
    // Under the caption of the complementary information, before the observations.
    const QRectF caption = pagina.find(QStringLiteral("INFORMAÇÕES COMPLEMENTARES"));
    ASSERT_FALSE(caption.isNull());
    EXPECT_LT(caption.top(), pagina.find(linha).top());
    const QRectF observacoes = pagina.find(QStringLiteral("OBSERVAÇÕES"));
    // The observations may be absent from the page; when present, they must come after the guide.
    EXPECT_TRUE(observacoes.isNull() || pagina.find(linha).top() < observacoes.top());
}

LIVROS_ON_BOTH_ENGINES(ApuracaoMeses);

// The same from the command line, as a user runs it.
class ApuracaoMesesLinhaComando : public support::LinhaComandoTest {
protected:
    support::Execucao apuracao(const char* mes, const QStringList& mais = {}) {
        // Each run writes its PDF to a new numbered file in `pasta` and continues the book. Extra
        // arguments are appended after the fixed ones.
        return executa(QStringList{QStringLiteral("apuracao"), banco->target(),
                                   QStringLiteral("--empresa"), QStringLiteral("1"),
                                   QStringLiteral("--mes"), QString::fromLatin1(mes),
                                   QStringLiteral("--continuar"), QStringLiteral("--pdf"),
                                   pasta.filePath(QStringLiteral("%1.pdf").arg(++m_arquivo))} +
                       mais);
    }
    support::Execucao ajustes(const QStringList& mais) {
        // Adjustments and guides are always handled for company 1's January of 2027.
        return executa(QStringList{QStringLiteral("ajustes"), banco->target(),
                                   QStringLiteral("--empresa"), QStringLiteral("1"),
                                   QStringLiteral("--mes"), QStringLiteral("01/2027")} +
                       mais);
    }

private:
    int m_arquivo = 0;
};

TEST_P(ApuracaoMesesLinhaComando, RefusesWhatTheBookRefusesAndTellsWhichMonthsToIssueAgain) {
    const struct {
        QStringList argumentos;
        const char* mensagem;
    } recusas[] = {
        {{QStringLiteral("--incluir"), QStringLiteral("002"), QStringLiteral("-50,00"),
          QStringLiteral("Redução")},
         "valor negativo para --incluir: \"-50,00\" (os valores não levam sinal)"},
        {{QStringLiteral("--incluir"), QStringLiteral("002"), QStringLiteral("0,00"),
          QStringLiteral("Nada")},
         "Valor do ajuste deve ser maior que zero: uma redução entra como ajuste do item "
         "oposto"},
        {{QStringLiteral("--incluir"), QStringLiteral("006"), QStringLiteral("10,00"),
          QStringLiteral("Crédito"), QStringLiteral("--codigo"), QStringLiteral("SP020001")},
         "Código do ajuste \"SP020001\" inválido: para o item 006 deste grupo ele tem 8 "
         "caracteres, MS02 e quatro dígitos (como MS020001)."},
        {{QStringLiteral("--codigo"), QStringLiteral("MS020001")}, "--codigo vai com --incluir"},
        {{QStringLiteral("--guia"), QStringLiteral("123"), QStringLiteral("31/02/2027"),
          QStringLiteral("10,00"), QStringLiteral("SEFAZ")},
         "vencimento inválido para --guia: \"31/02/2027\" (DD/MM/AAAA)"},
        {{QStringLiteral("--guia"), QStringLiteral("123"), QStringLiteral("10/02/2027"),
          QStringLiteral("0,00"), QStringLiteral("SEFAZ")},
         "Valor da guia deve ser maior que zero."},
        {{QStringLiteral("--excluir-guia"), QStringLiteral("99")},
         "A guia 99 não é deste grupo de empresas e mês."},
    };
    for (const auto& r : recusas) {
        SCOPED_TRACE(r.argumentos.join(u' ').toStdString());
        const support::Execucao e = ajustes(r.argumentos);
        // Every refusal ends with exit code 2 and an error that begins with the program's name.
        EXPECT_EQ(e.codigo, 2);
        EXPECT_TRUE(
            e.erros.startsWith(QStringLiteral("livros-fiscais: ") + QString::fromUtf8(r.mensagem)))
            << e.erros.toStdString();
    }
    // The guide's value is given in Brazilian format, with a dot for thousands and a comma for
    // decimals, and the listing prints it the same way.
    support::Execucao e = ajustes({QStringLiteral("--guia"), QStringLiteral("2027000123"),
                                   QStringLiteral("10/02/2027"), QStringLiteral("1.220,00"),
                                   QStringLiteral("SEFAZ MS")});
    ASSERT_EQ(e.codigo, 0) << e.erros.toStdString();
    EXPECT_TRUE(e.saida.contains(QStringLiteral("2027000123")) &&
                e.saida.contains(QStringLiteral("10/02/2027")) &&
                e.saida.contains(QStringLiteral("1.220,00  SEFAZ MS")) &&
                e.saida.contains(QStringLiteral("1 guia")))
        << e.saida.toStdString();
    e = ajustes({QStringLiteral("--incluir"), QStringLiteral("006"), QStringLiteral("10,00"),
                 QStringLiteral("Crédito presumido"), QStringLiteral("--codigo"),
                 QStringLiteral("ms020001")});
    ASSERT_EQ(e.codigo, 0) << e.erros.toStdString();
    EXPECT_TRUE(e.saida.contains(QStringLiteral("10,00  MS020001 - Crédito presumido")))
        << e.saida.toStdString();

    // January is the first month, so it takes its prior balance from the command line.
    ASSERT_EQ(apuracao("01/2027", {QStringLiteral("--saldo-anterior"), QStringLiteral("0")}).codigo,
              0);
    // March is refused while February is unissued, with the same message the book gives.
    e = apuracao("03/2027");
    EXPECT_EQ(e.codigo, 2);
    EXPECT_TRUE(e.erros.contains(QStringLiteral("A apuração de 02/2027 deste grupo não foi "
                                                "emitida")))
        << e.erros.toStdString();
    ASSERT_EQ(apuracao("02/2027").codigo, 0);
    // An adjustment with no code is accepted and changes January's balance after February was
    // issued.
    ASSERT_EQ(ajustes({QStringLiteral("--incluir"), QStringLiteral("006"), QStringLiteral("5,00"),
                       QStringLiteral("Outro crédito")})
                  .codigo,
              0);
    // The re-issue succeeds (code 0) and still prints the later month's notice on the error
    // stream, prefixed `aviso:`.
    e = apuracao("01/2027", {QStringLiteral("--reemitir")});
    ASSERT_EQ(e.codigo, 0) << e.erros.toStdString();
    EXPECT_TRUE(e.erros.contains(QStringLiteral("aviso: A apuração de 02/2027 deste grupo, já "
                                                "emitida, tomou o saldo credor")))
        << e.erros.toStdString();
    e = executa({QStringLiteral("emissoes"), banco->target(), QStringLiteral("--empresa"),
                 QStringLiteral("1")});
    ASSERT_EQ(e.codigo, 0);
    EXPECT_EQ(e.saida.count(QStringLiteral("a emitir de novo")), 1) << e.saida.toStdString();
    // The mark must follow February's own period line, tying it to that month.
    const qsizetype fevereiro = e.saida.indexOf(QStringLiteral("01/02/2027 a 28/02/2027"));
    ASSERT_GE(fevereiro, 0);
    EXPECT_GT(e.saida.indexOf(QStringLiteral("a emitir de novo")), fevereiro);
    ASSERT_EQ(apuracao("02/2027", {QStringLiteral("--reemitir")}).codigo, 0);
    // Run without `--empresa`, the listing no longer shows any mark once February is issued again.
    e = executa({QStringLiteral("emissoes"), banco->target()});
    EXPECT_FALSE(e.saida.contains(QStringLiteral("a emitir de novo"))) << e.saida.toStdString();
}

LIVROS_ON_BOTH_ENGINES(ApuracaoMesesLinhaComando);

// The assessment window, offscreen, on the demo's November: its entries have differential-rate
// ICMS that no adjustment carries.
class JanelaApuracaoMeses : public support::JanelaRegistroTest {
protected:
    void abre(livros::TF_Apuracao_Icms& janela, const char* mes) {
        janela.show();
        janela.activateWindow();
        // Waiting for activation keeps the later focus checks from depending on timing.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
        janela.edtMes->setText(QString::fromLatin1(mes));
        // `setText` does not emit `editingFinished`, so the signal is emitted by hand to make the
        // window load the month.
        emit janela.edtMes->editingFinished();
    }
    Centavos diferencial() {
        QSqlQuery q(database->host().connection());
        // The expected amount is read from the database for the demo's November, over companies 1
        // to 3, excluding situations C and G, to compare with what the window proposes.
        EXPECT_TRUE(q.exec(QStringLiteral(
            "SELECT SUM(valor_icms_diferencial) FROM v_nota_entrada_icms WHERE codigo_empresa "
            "IN (1, 2, 3) AND data_saida_entrada BETWEEN '2026-11-01' AND '2026-11-30' AND "
            "situacao_nfe NOT IN ('C', 'G')")));
        // Returns −1 only when the query yields no row; a sum over no documents comes back as 0,
        // which the test's `ASSERT_GT` also rejects.
        return q.next() ? livros::centavos(q.value(0).toDouble()) : -1;
    }
};

TEST_P(JanelaApuracaoMeses,
       ProposesTheDifferentialRateAdjustmentForTheUserToIncludeAndTakesGuides) {
    const Centavos difal = diferencial();
    ASSERT_GT(difal, 0);
    livros::TF_Apuracao_Icms janela;
    abre(janela, "11/2026");
    EXPECT_TRUE(janela.lblDiferencial->isVisible());
    EXPECT_TRUE(janela.lblDiferencial->text().contains(livros::formataValor(difal)))
        << janela.lblDiferencial->text().toStdString();
    // Proposed in the editor, nothing added.
    janela.B_Diferencial->click();
    EXPECT_EQ(janela.cbItem->currentData().toString(), "002");
    EXPECT_EQ(janela.edtDescricao->text(), "ICMS do diferencial de alíquota das entradas");
    EXPECT_EQ(livros::centavos(janela.NumValor->value()), difal);
    EXPECT_EQ(janela.gridAjustes->rowCount(), 0);
    // The user takes it as a credit: once included, nothing is proposed.
    janela.cbItem->setCurrentIndex(janela.cbItem->findData(QStringLiteral("006")));
    janela.B_Incluir->click();
    ASSERT_EQ(janela.gridAjustes->rowCount(), 1);
    EXPECT_EQ(janela.gridAjustes->item(0, 0)->text(), "006");
    EXPECT_FALSE(janela.lblDiferencial->isVisible());
    EXPECT_FALSE(janela.B_Diferencial->isVisible());

    livros::GuiasApuracao& guias = *janela.guiasRecolhimento;
    guias.edtGuiaNumero->setText(QStringLiteral("2026000987"));
    guias.edtGuiaVencimento->setDate(QDate(2026, 12, 10));
    guias.edtGuiaOrgao->setText(QStringLiteral("SEFAZ MS"));
    platform::ui::MessageRecorder mensagens;
    // The value was left empty, so the inclusion is refused with one message, focus moves to the
    // value field and no row is added.
    guias.B_IncluirGuia->click();
    ASSERT_EQ(mensagens.messages().size(), 1);
    EXPECT_EQ(mensagens.messages()[0].text, "Valor da guia deve ser maior que zero.");
    EXPECT_TRUE(guias.NumGuiaValor->hasFocus());
    EXPECT_EQ(guias.gridGuias->rowCount(), 0);
    guias.NumGuiaValor->setValue(1220.0);
    guias.B_IncluirGuia->click();
    ASSERT_EQ(guias.gridGuias->rowCount(), 1);
    QStringList linha;
    for (int coluna = 0; coluna < 4; ++coluna)
        linha << guias.gridGuias->item(0, coluna)->text();
    // The grid shows the number, the due date in DD/MM/YYYY, the value in Brazilian format and the
    // body.
    EXPECT_EQ(linha, QStringList({"2026000987", "10/12/2026", "1.220,00", "SEFAZ MS"}));
    guias.gridGuias->selectRow(0);
    // The removal asks for confirmation; answering No keeps the row, and Yes removes it.
    mensagens.answerNext(platform::ui::MessageAnswer::No);
    guias.B_ExcluirGuia->click();
    EXPECT_EQ(guias.gridGuias->rowCount(), 1);
    guias.gridGuias->selectRow(0);
    mensagens.answerNext(platform::ui::MessageAnswer::Yes);
    guias.B_ExcluirGuia->click();
    EXPECT_EQ(guias.gridGuias->rowCount(), 0);

    // December has no differential rate, and guides of its own.
    abre(janela, "12/2026");
    EXPECT_FALSE(janela.lblDiferencial->isVisible());
    // Guides are kept per month, so November's are not shown in December.
    EXPECT_EQ(guias.gridGuias->rowCount(), 0);
}

// January and February of 2027 printed from the window; January again with another credit
// tells that February is to be printed again, and March waits for it.
TEST_P(JanelaApuracaoMeses, AReprintThatChangesTheBalanceSaysWhichMonthsAndTheNextOneWaits) {
    livros::TF_Apuracao_Icms janela;
    int impressas = 0;
    const auto imprime = [&](const char* mes) {
        abre(janela, mes);
        // Each print goes to a new numbered file; the lambda returns how many print calls the test
        // printer received.
        ImpressoraTeste impressora(caminho(QStringLiteral("%1.pdf").arg(++impressas)), {});
        janela.B_Imprime->click();
        return impressora.chamadas;
    };
    janela.NumLivro->setValue(1);
    janela.NumFolha->setValue(2);
    // Book, folio and zero prior balance are set once; they stay in the window across months.
    janela.NumSaldoAnterior->setValue(0.0);
    platform::ui::MessageRecorder mensagens;
    ASSERT_EQ(imprime("01/2027"), 1);
    ASSERT_EQ(imprime("02/2027"), 1);
    abre(janela, "01/2027");
    janela.cbItem->setCurrentIndex(janela.cbItem->findData(QStringLiteral("006")));
    janela.edtDescricao->setText(QStringLiteral("Crédito extemporâneo"));
    janela.NumValor->setValue(10.0);
    janela.B_Incluir->click();
    const qsizetype antes = mensagens.messages().size();
    // The period was issued: printed again when the user says so.
    mensagens.answerNext(platform::ui::MessageAnswer::Yes);
    ASSERT_EQ(imprime("01/2027"), 1);
    // At least the question and the later-month notice are added, and the notice is the last
    // message.
    ASSERT_GE(mensagens.messages().size(), antes + 2);
    EXPECT_EQ(mensagens.messages().last().text,
              "A apuração de 02/2027 deste grupo, já emitida, tomou o saldo credor do período "
              "anterior de antes desta emissão: emita-a de novo, em ordem.");

    abre(janela, "03/2027");
    // Preview of March is refused before any preview opens: the message names February, focus
    // returns to the month field and no preview window exists.
    janela.B_Visualiza->click();
    EXPECT_EQ(mensagens.messages().last().text,
              "A apuração de 02/2027 deste grupo deve ser emitida de novo antes da de 03/2027: o "
              "saldo que ela transporta mudou com a emissão de um mês anterior.");
    EXPECT_TRUE(janela.edtMes->hasFocus());
    EXPECT_EQ(livros::F_Preview, nullptr);
}

LIVROS_ON_BOTH_ENGINES(JanelaApuracaoMeses);

} // namespace
