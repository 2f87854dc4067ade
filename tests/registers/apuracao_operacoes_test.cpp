// The ICMS assessment's figures on a month shaped as the ones an accountant checks, read back
// from its PDF by position on both engines, against the registers of the same month and
// against the assessment's fields worked out here from the fiscal views by the rules of the
// digital bookkeeping (its record E110).
#include "registers/apuracao_fixture.h"
#include "registers/apuracao_quadros.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <cmath>
#include <map>

namespace {

using livros::Centavos;
using support::apuracao::item;
using support::apuracao::naLinhaDe;
using support::apuracao::operacoes;
using support::apuracao::textoDe;
using support::apuracao::Valores;
namespace novembro = support::apuracao::novembro;

const QString limitaDeducoes = QStringLiteral("APURACAO_LIMITA_DEDUCOES");

class ApuracaoOperacoes : public support::apuracao::ApuracaoTest {
protected:
    void SetUp() override {
        ApuracaoTest::SetUp();
        moldaNovembro();
    }
    // One sum over the views' rows of the group's November, in cents.
    Centavos soma(const QString& sql) {
        QSqlQuery q(database->host().connection());
        EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        return q.next() ? std::llround(q.value(0).toDouble() * 100.0) : -1;
    }
    Centavos saidas(const QString& coluna, const QString& condicao) {
        return soma(QStringLiteral("SELECT SUM(%1) FROM v_nota_saida_icms WHERE codigo_empresa "
                                   "IN (1, 2, 3) AND data_emissao BETWEEN '2026-11-01' AND "
                                   "'2026-11-30' AND exibe_obs_nota_anterior = 0 AND %2")
                        .arg(coluna, condicao));
    }
    Centavos entradas(const QString& coluna, const QString& condicao) {
        return soma(QStringLiteral("SELECT SUM(%1) FROM v_nota_entrada_icms WHERE codigo_empresa "
                                   "IN (1, 2, 3) AND data_saida_entrada BETWEEN '2026-11-01' AND "
                                   "'2026-11-30' AND %2")
                        .arg(coluna, condicao));
    }
    // The exit register of November with its CFOP summary.
    std::vector<PdfPage> registroSaidas() {
        livros::ParametrosRegistro r = novembro(livros::Livro::Saida);
        r.resumoCfop = true;
        return pdf(r);
    }
};

// The amounts of the line of `cfop` in the exit register's CFOP summary (its last page).
Valores linhaDoResumo(const std::vector<PdfPage>& registro, const QString& rotulo) {
    const PdfPage& resumo = registro.back();
    Valores v{};
    for (const PdfWord& w : resumo.words)
        if (w.text == rotulo && w.box.left() < support::pontos(20.0))
            for (size_t c = 0; c < 5; ++c)
                v[c] = support::apuracao::emCentavos(support::palavrasEntre(
                    resumo, w.box.center().y(), 22.0 + c * 25 - 0.5, 22.0 + (c + 1) * 25));
    return v;
}

TEST_P(ApuracaoOperacoes, EachOperationCountsWhereTheRulesPutItAndTheObservationsNameIt) {
    const auto p = paginas(mes(11));
    const auto registro = registroSaidas();
    const QString texto = textoDe(p);
    const QString validas = QStringLiteral("situacao_nfe NOT IN ('C', 'G')");

    // Transfers of balance: listed where they came in or went out, counted on the other side.
    EXPECT_EQ(operacoes(p, QStringLiteral("1605"))[2], novembro::icms1605);
    EXPECT_EQ(operacoes(p, QStringLiteral("5605"))[2], novembro::icms5605);
    const Centavos impostoEntradas = operacoes(p, QStringLiteral("Totais"), 0)[2];
    const Centavos impostoSaidas = operacoes(p, QStringLiteral("Totais"), 1)[2];
    EXPECT_EQ(item(p, QStringLiteral("001")),
              impostoSaidas - novembro::icms5605 + novembro::icms1605);
    EXPECT_EQ(item(p, QStringLiteral("005")),
              impostoEntradas - novembro::icms1605 + novembro::icms5605);
    EXPECT_TRUE(texto.contains(QStringLiteral("CFOP 1605 (saldo devedor recebido de outro "
                                              "estabelecimento), 1.000,00, é débito")));
    EXPECT_TRUE(texto.contains(QStringLiteral("CFOP 5605 (saldo credor transferido a outro "
                                              "estabelecimento), 2.000,00, é crédito")));

    // Consumer receipts: in their CFOP's line, which is the register's and theirs.
    const QString cupons = validas + QStringLiteral(" AND cupom_fiscal = 1");
    const Centavos contabilCupons = saidas(QStringLiteral("valor_contabil"), cupons);
    const Centavos icmsCupons = saidas(QStringLiteral("valor_icms"), cupons);
    ASSERT_GT(contabilCupons, novembro::cupomContabil); // the demo's and the fixture's
    Valores esperado5102 = linhaDoResumo(registro, QStringLiteral("5102"));
    esperado5102[0] += contabilCupons;
    esperado5102[1] += saidas(QStringLiteral("base_calculo_icms"), cupons);
    esperado5102[2] += icmsCupons;
    EXPECT_EQ(operacoes(p, QStringLiteral("5102")), esperado5102);
    EXPECT_TRUE(texto.contains(QStringLiteral("não lista os cupons fiscais (NFC-e, modelo 65)")));
    EXPECT_TRUE(texto.contains(
        QStringLiteral("valor contábil %1, base de cálculo %2, imposto "
                       "debitado %3")
            .arg(livros::formataValor(contabilCupons),
                 livros::formataValor(esperado5102[1] -
                                      linhaDoResumo(registro, QStringLiteral("5102"))[1]),
                 livros::formataValor(icmsCupons))))
        << texto.toStdString();

    // An exit without accounting value: its CFOP's line, with 0 and its other amounts.
    const QString semValor = validas + QStringLiteral(" AND isenta_valor_contabil = 1");
    const Centavos outrasSemValor = saidas(QStringLiteral("valor_icms_outras"), semValor);
    ASSERT_GT(outrasSemValor, 0);
    EXPECT_EQ(operacoes(p, QStringLiteral("5949")), (Valores{0, 0, 0, 0, outrasSemValor}));
    EXPECT_TRUE(texto.contains(QStringLiteral("As saídas sem valor contábil")));
    EXPECT_TRUE(
        texto.contains(QStringLiteral("outras %1.").arg(livros::formataValor(outrasSemValor))));

    // A half cent: once, away from zero, in the book as in the register's summary and lines.
    const Valores meioCentavo = {101, 0, 0, 0, 101};
    const QString cfop = QString::number(novembro::cfopMeioCentavo);
    EXPECT_EQ(operacoes(p, cfop), meioCentavo);
    EXPECT_EQ(linhaDoResumo(registro, cfop), meioCentavo);
    const support::apuracao::Lugar linha = support::apuracao::procura(registro, cfop, 90.0);
    ASSERT_TRUE(linha.pagina);
    EXPECT_EQ(support::palavrasEntre(*linha.pagina, linha.y, 150.0, 164.0),
              QStringList{QStringLiteral("1,01")});

    // The cancelled and denied exits the register adds up and the book does not.
    const QString canceladas = QStringLiteral("cupom_fiscal = 0 AND situacao_nfe IN ('C', 'G')");
    EXPECT_TRUE(texto.contains(QStringLiteral("saída cancelados ou denegados do mês")));
    EXPECT_TRUE(texto.contains(
        QStringLiteral("valor contábil %1, base de cálculo %2, imposto debitado %3")
            .arg(livros::formataValor(saidas(QStringLiteral("valor_contabil"), canceladas)),
                 livros::formataValor(saidas(QStringLiteral("base_calculo_icms"), canceladas)),
                 livros::formataValor(saidas(QStringLiteral("valor_icms"), canceladas)))));
    EXPECT_FALSE(texto.contains(QStringLiteral("Emissão parcial")));
}

// The five amounts an observation names after `frase` ("valor contábil ..., outras ...").
Valores nomeados(const QString& texto, const QString& frase) {
    static const QRegularExpression valores(QStringLiteral(
        "valor contábil (\\S+), base de cálculo (\\S+), imposto \\S+ (\\S+), isentas ou não "
        "tributadas (\\S+), outras (\\S+)\\."));
    const qsizetype onde = texto.indexOf(frase);
    EXPECT_GE(onde, 0) << frase.toStdString();
    const QRegularExpressionMatch m = valores.match(texto, std::max<qsizetype>(onde, 0));
    Valores v{};
    for (int c = 0; c < 5 && m.hasMatch(); ++c)
        v[size_t(c)] = support::apuracao::emCentavos({m.captured(c + 1)});
    return v;
}

// The ICMS row of a register's totals box, by its columns.
Valores totaisDoRegistro(const std::vector<PdfPage>& registro,
                         const std::array<support::ColunaMm, 5>& colunas) {
    const PdfPage& pagina = support::paginaCom(registro, QStringLiteral("Total Notas"));
    const double y = pagina.find(QStringLiteral("Total Notas")).center().y();
    Valores v{};
    for (size_t c = 0; c < 5; ++c)
        v[c] = support::apuracao::emCentavos(
            support::palavrasEntre(pagina, y, colunas[c].de, colunas[c].ate));
    return v;
}

// What the registers' totals add up and the book does not, and the reverse, is what the
// observations name: the book's totals follow from the registers' and those amounts alone.
TEST_P(ApuracaoOperacoes, TheRegistersTotalsLessAndPlusWhatTheObservationsNameAreTheBooks) {
    const auto p = paginas(mes(11));
    const QString texto = textoDe(p);
    const Valores entradas = totaisDoRegistro(
        pdf(novembro(livros::Livro::Entrada)),
        {{{73.8, 92.1}, {104.0, 121.7}, {127.5, 139.4}, {139.4, 155.6}, {155.6, 172.2}}});
    const Valores saidas = totaisDoRegistro(
        pdf(novembro(livros::Livro::Saida)),
        {{{68.5, 85.2}, {97.6, 114.6}, {120.9, 133.6}, {133.6, 148.7}, {148.7, 163.8}}});
    const Valores entradasCanceladas =
        nomeados(texto, QStringLiteral("documentos de entrada cancelados"));
    const Valores saidasCanceladas =
        nomeados(texto, QStringLiteral("documentos de saída cancelados"));
    const Valores cupons = nomeados(texto, QStringLiteral("cupons fiscais"));
    for (const Valores* v : {&entradasCanceladas, &saidasCanceladas, &cupons})
        EXPECT_GT((*v)[0], 0);
    const Valores livroEntradas = operacoes(p, QStringLiteral("Totais"), 0);
    const Valores livroSaidas = operacoes(p, QStringLiteral("Totais"), 1);
    for (size_t c = 0; c < 5; ++c) {
        EXPECT_EQ(livroEntradas[c], entradas[c] - entradasCanceladas[c]) << c;
        EXPECT_EQ(livroSaidas[c], saidas[c] - saidasCanceladas[c] + cupons[c]) << c;
    }
}

TEST_P(ApuracaoOperacoes, ABookOfPartOfTheEstablishmentSaysSoInItsObservations) {
    ocultaEmpresa3();
    const QString texto = textoDe(paginas(mes(11)));
    EXPECT_TRUE(texto.contains(QStringLiteral(
        "Emissão parcial: empresas do estabelecimento não permitidas ao usuário: esta apuração")))
        << texto.toStdString();
    // Company 3's consumer receipt and transfer are out, as it is.
    EXPECT_FALSE(texto.contains(QStringLiteral("CFOP 5605")));
}

// The items against the fields of E110 worked out here: 02 the exits' tax but 5605's plus
// 1605's, 06 the entries' tax but 1605's plus 5605's, 03 to 05 and 07 to 09 the adjustments,
// 10 the balance before, 11 the balance owed, 12 the deductions, 13 the tax to pay and 14 the
// credit carried with the deductions beyond 11 (or, where the state forbids carrying them, 12
// no more than 11).
TEST_P(ApuracaoOperacoes, ItemsEqualTheFieldsOfTheAssessmentWorkedOutFromTheViews) {
    struct Caso {
        const char* nome;
        const char* limita; // the setting; null for none
        std::map<int, double> ajustes;
        double saldo;
        const char* observacao; // what the observations say of the deductions, if anything
    };
    const Caso casos[] = {
        {"deve, sem deduções", nullptr, {{2, 200000.00}}, 0.0, nullptr},
        {"deduções além do saldo, transportadas",
         "N",
         {{2, 200000.00}, {3, 10.00}, {12, 0}},
         150.0,
         "se transporta no item 014"},
        {"deduções além do saldo, limitadas",
         "S",
         {{2, 200000.00}, {7, 5.00}, {12, 0}},
         150.0,
         "fica limitado ao item 011"},
        {"credor, dedução toda transportada",
         nullptr,
         {{6, 5000000.00}, {12, 1.00}},
         0.0,
         "se transporta no item 014"},
        {"credor, limitada",
         "s",
         {{6, 5000000.00}, {12, 1.00}},
         0.0,
         "fica limitado ao item 011, 1,00 a menos"},
    };
    const QString validas = QStringLiteral("situacao_nfe NOT IN ('C', 'G')");
    const Centavos f02 =
        saidas(QStringLiteral("valor_icms"), validas + QStringLiteral(" AND cfop <> 5605")) +
        entradas(QStringLiteral("valor_icms"), validas + QStringLiteral(" AND cfop = 1605"));
    const Centavos f06 =
        entradas(QStringLiteral("valor_icms"), validas + QStringLiteral(" AND cfop <> 1605")) +
        saidas(QStringLiteral("valor_icms"), validas + QStringLiteral(" AND cfop = 5605"));
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        database->host().exec(QStringLiteral("DELETE FROM livro_apuracao_ajuste"));
        configura(limitaDeducoes,
                  caso.limita ? QVariant(QString::fromLatin1(caso.limita)) : QVariant());
        std::map<int, Centavos> a;
        for (auto [numero, valor] : caso.ajustes)
            a[numero] = std::llround(valor * 100.0);
        // A deduction of 0 here stands for one beyond the balance owed: 011 plus 1.234,56.
        const Centavos f10 = std::llround(caso.saldo * 100.0);
        const Centavos debitos = f02 + a[2] + a[3];
        const Centavos creditos = f06 + a[6] + a[7] + f10;
        const Centavos f11 = std::max<Centavos>(debitos - creditos, 0);
        if (caso.ajustes.count(12) && a[12] == 0)
            a[12] = f11 + 123456;
        for (auto [numero, valor] : a)
            if (valor)
                ajuste(11,
                       QStringLiteral("%1").arg(numero, 3, 10, QChar(u'0')).toLatin1().constData(),
                       double(valor) / 100.0, "Ajuste");
        const bool limitadas = caso.limita && QChar::fromLatin1(*caso.limita).toUpper() == u'S';
        const Centavos f12 = limitadas ? std::min(a[12], f11) : a[12];
        const Centavos f13 = std::max<Centavos>(f11 - f12, 0);
        const Centavos f14 =
            std::max<Centavos>(creditos - debitos, 0) + std::max<Centavos>(f12 - f11, 0);

        const auto p = paginas(mes(11, caso.saldo));
        const std::pair<const char*, Centavos> itens[] = {
            {"001", f02}, {"002", a[2]},     {"003", a[3]}, {"004", debitos},
            {"005", f06}, {"006", a[6]},     {"007", a[7]}, {"008", creditos - f10},
            {"009", f10}, {"010", creditos}, {"011", f11},  {"012", f12},
            {"013", f13}, {"014", f14}};
        for (const auto& [codigo, esperado] : itens)
            EXPECT_EQ(item(p, QString::fromLatin1(codigo)), esperado) << codigo;
        const QString texto = textoDe(p);
        if (caso.observacao)
            EXPECT_TRUE(texto.contains(QString::fromUtf8(caso.observacao))) << texto.toStdString();
        else
            EXPECT_FALSE(texto.contains(QStringLiteral("passam do saldo devedor")));
        if (limitadas && a[12] > f11) {
            EXPECT_TRUE(texto.contains(
                QStringLiteral("%1 a menos").arg(livros::formataValor(a[12] - f11))));
        }
    }
}

TEST_P(ApuracaoOperacoes, ASettingOtherThanSOrNIsRefusedWithItsName) {
    configura(limitaDeducoes, QStringLiteral("talvez"));
    try {
        livros::ApuracaoIcms apuracao(mes(11));
        ADD_FAILURE();
    } catch (const livros::ParametrosRecusados& recusa) {
        EXPECT_EQ(recusa.falha().mensagem,
                  QStringLiteral("A configuração APURACAO_LIMITA_DEDUCOES do livro deve ser S ou "
                                 "N, não \"talvez\"."));
    }
}

TEST_P(ApuracaoOperacoes, TheLargestAmountsPrintWholeInEveryCell) {
    valoresMaximos();
    ajuste(12, "012", 9999999999999.99, "Dedução de incentivo");
    const auto p = paginas(mes(12));
    const Centavos m = support::apuracao::maiorValor;
    for (const char* codigo : {"5102", "5.000"})
        EXPECT_EQ(operacoes(p, QString::fromLatin1(codigo)), (Valores{m, m, m, m, m})) << codigo;
    EXPECT_EQ(operacoes(p, QStringLiteral("Totais"), 1), (Valores{m, m, m, m, m}));
    for (const char* codigo : {"001", "004", "011", "012"})
        EXPECT_EQ(item(p, QString::fromLatin1(codigo)), m) << codigo;
    EXPECT_EQ(naLinhaDe(p, QStringLiteral("Dedução de incentivo"), true), m);
}

TEST_P(ApuracaoOperacoes, TheExitsCaptionAndTheFoliosOfThePreviousMonth) {
    // Each box of operations under its own heading: the entries' credit, the exits' debit.
    const QString cabecalhos = textoDe(paginas(mes(11)));
    EXPECT_TRUE(cabecalhos.contains(QStringLiteral("OPERAÇÕES SEM CRÉDITO DO IMPOSTO")));
    EXPECT_TRUE(cabecalhos.contains(QStringLiteral("OPERAÇÕES SEM DÉBITO DO IMPOSTO")));
    EXPECT_EQ(cabecalhos.count(QStringLiteral("SEM CRÉDITO")), 1);
    // October fits one folio, November takes two: the next month names them so.
    const auto outubro = emite(mes(10, 0.0), QStringLiteral("outubro.pdf"));
    const auto novembro = emite(mes(11, std::nullopt), QStringLiteral("novembro.pdf"));
    ASSERT_TRUE(outubro.folhas && novembro.folhas);
    ASSERT_EQ(outubro.folhas->primeira.folha, outubro.folhas->ultima.folha);
    ASSERT_LT(novembro.folhas->primeira.folha, novembro.folhas->ultima.folha);
    for (const auto& [mes, esperado] :
         {std::pair{11, QStringLiteral("livro 001, folha %1,").arg(outubro.folhas->primeira.folha)},
          std::pair{12, QStringLiteral("livro 001, folhas %1 a %2,")
                            .arg(novembro.folhas->primeira.folha)
                            .arg(novembro.folhas->ultima.folha)}}) {
        const QString texto = textoDe(paginas(this->mes(mes, std::nullopt)));
        EXPECT_TRUE(texto.contains(esperado)) << mes << texto.toStdString();
    }
}

LIVROS_ON_BOTH_ENGINES(ApuracaoOperacoes);

} // namespace
