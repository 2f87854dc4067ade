// The ICMS assessment read back from its PDF by position, on both engines, against sums made
// here over the fiscal views' rows of the demo's month.
#include "registers/apuracao_fixture.h"
#include "registers/apuracao_quadros.h"
#include "registers/grupos_empresa.h"

#include <QSqlError>
#include <QSqlQuery>
#include <cmath>

namespace {

using livros::ApuracaoIcms;
using livros::Centavos;
using livros::ParametrosApuracao;
using support::apuracao::emCentavos;
using support::apuracao::item;
using support::apuracao::Lugar;
using support::apuracao::operacoes;
using support::apuracao::procura;
using support::apuracao::textoDe;
using support::apuracao::Valores;

// Horizontal bounds (from de to ate) of two columns of the book's page, as palavrasEntre reads
// them: the auxiliary one holds each adjustment's own amount, and the sum one holds the
// complementary lines' totals.
constexpr support::ColunaMm auxiliar = support::apuracao::colunaAuxiliar;
constexpr support::ColunaMm soma = support::apuracao::colunaSoma;

// Accounting value, base, tax, exempt, other by CFOP, and the substitution tax and the rate
// difference in total.
struct Somas {
    // Keyed by CFOP, each with five amounts in the order the queries select them: accounting
    // value, base, tax, exempt, other. Rows of the same CFOP add into one entry.
    QMap<int, Valores> porCfop;
    // These two are totals over every CFOP, not kept per CFOP, because the book prints them on one
    // line each.
    Centavos substituicao = 0;
    Centavos diferencial = 0;
    // Adds the CFOPs whose thousands digit is `digito`, or all of them when it is 0. For example
    // 5102 / 1000 = 5 counts under 5 and 1605 under 1, so origem(5) is the "5.000" subtotal and
    // origem(0) the box's total.
    Valores origem(int digito) const {
        Valores v{};
        for (auto i = porCfop.begin(); i != porCfop.end(); ++i)
            if (digito == 0 || i.key() / 1000 == digito)
                for (size_t c = 0; c < 5; ++c)
                    v[c] += i.value()[c];
        return v;
    }
};

// The fixture's November, with sums made here over the same views the assessment reads, so each
// printed line can be compared with rows counted independently.
class Apuracao : public support::apuracao::ApuracaoTest {
protected:
    // The view rows of the group's November that the assessment adds up, summed here.
    Somas somas(const QString& sql) {
        // Columns expected per row: 0 the CFOP, 1 to 5 the five amounts, 6 the substitution tax, 7
        // the rate difference. A failed query is reported and yields empty sums.
        QSqlQuery q(database->host().connection());
        EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        Somas s;
        while (q.next()) {
            // Indexing the map creates the CFOP's entry on its first row, so repeated CFOPs
            // accumulate into it.
            Valores& v = s.porCfop[q.value(0).toInt()];
            for (int c = 0; c < 5; ++c)
                v[size_t(c)] += livros::centavos(q.value(c + 1).toDouble());
            s.substituicao += livros::centavos(q.value(6).toDouble());
            s.diferencial += livros::centavos(q.value(7).toDouble());
        }
        return s;
    }
    // `situacoes` is spliced right after situacao_nfe. The default drops cancelled ('C') and
    // denied ('G') documents, and passing "IN ('C', 'G')" keeps only those.
    Somas entradas(const QString& situacoes = QStringLiteral("NOT IN ('C', 'G')")) {
        return somas(QStringLiteral("SELECT cfop, valor_contabil, base_calculo_icms, valor_icms, "
                                    "valor_icms_isentas, valor_icms_outras, valor_icms_st, "
                                    "valor_icms_diferencial FROM "
                                    "v_nota_entrada_icms WHERE codigo_empresa IN (1, 2, 3) AND "
                                    "data_saida_entrada BETWEEN '2026-11-01' AND '2026-11-30' AND "
                                    "situacao_nfe %1")
                         .arg(situacoes));
    }
    // Consumer receipts among them, and the exits without accounting value with 0.
    Somas saidas(const QString& condicao = QStringLiteral("1 = 1")) {
        // Exits flagged isenta_valor_contabil count 0 as accounting value but keep their other
        // amounts. The rate-difference column is a constant 0 for exits, and rows with
        // exibe_obs_nota_anterior set are left out. The default condition "1 = 1" keeps every
        // valid exit.
        return somas(
            QStringLiteral("SELECT cfop, CASE WHEN isenta_valor_contabil = 1 THEN 0 ELSE "
                           "valor_contabil END, base_calculo_icms, valor_icms, valor_icms_isentas, "
                           "valor_icms_outras, valor_icms_st, 0 FROM v_nota_saida_icms WHERE "
                           "codigo_empresa IN (1, 2, 3) AND data_emissao BETWEEN '2026-11-01' AND "
                           "'2026-11-30' AND exibe_obs_nota_anterior = 0 AND situacao_nfe NOT IN "
                           "('C', 'G') AND %1")
                .arg(condicao));
    }
};

// Compares every CFOP line, origin subtotal and quadrant total of the book with the sums over the
// views' rows.
TEST_P(Apuracao, EveryCfopLineSubtotalAndTotalEqualsTheSumOfItsViewRows) {
    // An entry line of a CFOP of no origin the entries know still has its line and counts; the
    // cancelled entry 881 has a rate difference, out of the sums as it is.
    database->host().exec(QStringLiteral("INSERT INTO nota_entrada_item (id_nota_fiscal, "
                                         "sequencia, cfop, valor_contabil) VALUES (1002, 9, 5929, "
                                         "10)"));
    // Gives cancelled entry 1003 a rate difference. Since entradas() drops cancelled documents,
    // e.diferencial below must not include it.
    database->host().exec(QStringLiteral(
        "UPDATE nota_entrada_item SET valor_icms_diferencial = 30 WHERE id_nota_fiscal = 1003"));
    // The book is read only after both changes above, so it sees the inserted 5929 line and the
    // updated difference.
    const auto p = paginas(mes(11));
    const Somas e = entradas();
    const Somas s = saidas();
    // The month covers the three origins and destinations; cancelled and denied documents are
    // in the views and out of these sums; the exit without accounting value is in, with 0.
    for (int digito : {1, 2, 3})
        EXPECT_NE(e.origem(digito)[0], 0) << digito;
    for (int digito : {5, 6, 7})
        EXPECT_NE(s.origem(digito)[0], 0) << digito;
    // CFOP 5949 holds the exit without accounting value: 0 in the accounting column, a positive
    // amount in the other column.
    EXPECT_EQ(s.porCfop.value(5949)[0], 0);
    EXPECT_GT(s.porCfop.value(5949)[4], 0);
    // Every CFOP of both quadrants must have a line whose five amounts equal its sums, including
    // the inserted 5929 among the entries.
    for (const Somas* somas : {&e, &s})
        for (auto i = somas->porCfop.begin(); i != somas->porCfop.end(); ++i)
            EXPECT_EQ(operacoes(p, QString::number(i.key())), i.value()) << i.key();
    // Digits below 5 are the entries' origins and the rest the exits' destinations. Each subtotal
    // line is labelled like "5.000".
    for (int digito : {1, 2, 3, 5, 6, 7}) {
        const Somas& somas = digito < 5 ? e : s;
        EXPECT_EQ(operacoes(p, QStringLiteral("%1.000").arg(digito)), somas.origem(digito))
            << digito;
    }
    // The third argument picks which "Totais" line: 0 the entries' box, 1 the exits'.
    EXPECT_EQ(operacoes(p, QStringLiteral("Totais"), 0), e.origem(0));
    EXPECT_EQ(operacoes(p, QStringLiteral("Totais"), 1), s.origem(0));
    // 001 and 005 are the quadrants' taxes; the complementary lines the other two columns.
    EXPECT_EQ(item(p, QStringLiteral("001")), s.origem(0)[2]);
    EXPECT_EQ(item(p, QStringLiteral("005")), e.origem(0)[2]);
    const QString texto = textoDe(p);
    // The complementary lines.
    EXPECT_GT(e.diferencial, 0);
    EXPECT_GT(s.substituicao, 0);
    for (const auto& [rotulo, esperado] :
         {std::pair{QStringLiteral("ICMS do diferencial de alíquota das entradas"), e.diferencial},
          std::pair{QStringLiteral("ICMS retido por substituição tributária nas saídas"),
                    s.substituicao}}) {
        // Each complementary label must appear on exactly one page. Its amount is read in the sum
        // column at the label's height.
        int linhas = 0;
        for (const PdfPage& pagina : p) {
            if (pagina.contains(rotulo)) {
                ++linhas;
                EXPECT_EQ(emCentavos(support::palavrasEntre(
                              pagina, pagina.find(rotulo).center().y(), soma.de, soma.ate)),
                          esperado);
            }
        }
        EXPECT_EQ(linhas, 1) << rotulo.toStdString();
    }
    EXPECT_TRUE(texto.contains(QStringLiteral("1.000 – do Estado")));
    EXPECT_TRUE(texto.contains(QStringLiteral("7.000 – para o Exterior")));
    // The entries' box, first, credits the tax; the exits' debits it.
    const Lugar creditado = procura(p, QStringLiteral("CREDITADO"), 200.0);
    const Lugar debitado = procura(p, QStringLiteral("DEBITADO"), 200.0);
    ASSERT_TRUE(creditado.pagina && debitado.pagina);
    EXPECT_TRUE(creditado.pagina < debitado.pagina ||
                (creditado.pagina == debitado.pagina && creditado.y < debitado.y));
}

// 001 is the exit register's CFOP summary's debited total and the consumer receipts' tax; 005
// the entry register's credited total less the cancelled and denied entries; the observations
// name both differences.
TEST_P(Apuracao, DebitsAndCreditsReconcileWithTheRegistersCfopSummaries) {
    const auto p = paginas(mes(11));
    // Issues the register with its CFOP summary and reads the tax of its Total line from the last
    // page. The columns are 25 wide starting at 22, so the third amount spans 22 + 2*25 - 0.5 =
    // 71.5 to 22 + 3*25 = 97.
    const auto totalResumo = [this](livros::Livro livro) {
        livros::ParametrosRegistro r = novembro(livro);
        r.resumoCfop = true;
        const auto registro = pdf(r);
        const PdfPage& resumo = registro.back();
        const double y = resumo.find(QStringLiteral("Total")).center().y();
        // The tax column of the summary section: the third amount.
        return emCentavos(support::palavrasEntre(resumo, y, 22.0 + 2 * 25 - 0.5, 22.0 + 3 * 25));
    };
    // Tax of the valid consumer receipts, which the book adds to the register's debits.
    const Centavos cupons = saidas(QStringLiteral("cupom_fiscal = 1")).origem(0)[2];
    ASSERT_GT(cupons, 0);
    // The register's summary lacks the receipts, so 001 is its total plus their tax, and the
    // observations name that tax.
    EXPECT_EQ(item(p, QStringLiteral("001")), totalResumo(livros::Livro::Saida) + cupons);
    EXPECT_TRUE(
        textoDe(p).contains(QStringLiteral("imposto debitado ") + livros::formataValor(cupons)));
    // Tax of the cancelled and denied entries. The register's summary counts it and the book does
    // not, so 005 is the summary's total less it.
    const Somas canceladas = entradas(QStringLiteral("IN ('C', 'G')"));
    ASSERT_GT(canceladas.origem(0)[2], 0);
    const QString nomeado =
        QStringLiteral("imposto creditado ") + livros::formataValor(canceladas.origem(0)[2]);
    EXPECT_TRUE(textoDe(p).contains(nomeado)) << textoDe(p).toStdString();
    EXPECT_EQ(item(p, QStringLiteral("005")),
              totalResumo(livros::Livro::Entrada) - canceladas.origem(0)[2]);
}

TEST_P(Apuracao, AdjustmentsStandUnderTheirItemsAndTheBalancesFollowTheItems) {
    // A month that owes: debits raised beyond the credits.
    ajuste(11, "002", 900000.00, "Diferença de estoque apurada em inventário");
    ajuste(11, "002", 100.50, "Complemento de alíquota");
    ajuste(11, "003", 40.00, "Estorno de crédito de bem do ativo");
    ajuste(11, "006", 25.25, "Crédito presumido");
    ajuste(11, "007", 10.00, "Estorno de débito de devolução");
    ajuste(11, "012", 5.00, "Dedução de incentivo");
    // A given balance of 300.00 becomes item 009 as 30000 cents.
    const auto p = paginas(mes(11, 300.0));
    const Centavos i001 = item(p, QStringLiteral("001"));
    const Centavos i005 = item(p, QStringLiteral("005"));
    EXPECT_EQ(item(p, QStringLiteral("002")), 90010050);
    EXPECT_EQ(item(p, QStringLiteral("003")), 4000);
    // 004 is 001 plus 002 plus 003, and 008 is 005 plus 006 (2525) plus 007 (1000).
    EXPECT_EQ(item(p, QStringLiteral("004")), i001 + 90010050 + 4000);
    EXPECT_EQ(item(p, QStringLiteral("008")), i005 + 2525 + 1000);
    EXPECT_EQ(item(p, QStringLiteral("009")), 30000);
    // 010 is 008 plus the balance 009: i005 + 3525 + 30000.
    EXPECT_EQ(item(p, QStringLiteral("010")), i005 + 3525 + 30000);
    // 011 is 004 less 010, with 90014050 = 90010050 + 4000. 013 subtracts the 500 cents of 012,
    // and nothing is carried to 014 because the month owes.
    const Centavos devedor = i001 + 90014050 - (i005 + 33525);
    EXPECT_EQ(item(p, QStringLiteral("011")), devedor);
    EXPECT_EQ(item(p, QStringLiteral("012")), 500);
    EXPECT_EQ(item(p, QStringLiteral("013")), devedor - 500);
    EXPECT_EQ(item(p, QStringLiteral("014")), 0);
    // Each adjustment on its own line, under its item, its amount in the auxiliary column.
    for (const auto& [descricao, centavos, depoisDe] :
         std::initializer_list<std::tuple<const char*, Centavos, const char*>>{
             {"Diferença de estoque apurada em inventário", 90000000, "002"},
             {"Complemento de alíquota", 10050, "002"},
             {"Estorno de crédito de bem do ativo", 4000, "003"},
             {"Crédito presumido", 2525, "006"},
             {"Estorno de débito de devolução", 1000, "007"},
             {"Dedução de incentivo", 500, "012"}}) {
        const QString texto = QString::fromUtf8(descricao);
        const PdfPage* pagina = nullptr;
        // The loop keeps the last page containing the description. The description's y locates the
        // amount in the auxiliary column.
        for (const PdfPage& pg : p)
            if (pg.contains(texto))
                pagina = &pg;
        ASSERT_TRUE(pagina) << descricao;
        const double y = pagina->find(texto).center().y();
        EXPECT_EQ(emCentavos(support::palavrasEntre(*pagina, y, auxiliar.de, auxiliar.ate)),
                  centavos)
            << descricao;
        // The item code must be found on the same page and above the description, so each
        // adjustment is listed under its item.
        const Lugar doItem = procura(p, QString::fromLatin1(depoisDe), 12.0);
        EXPECT_TRUE(doItem.pagina == pagina && doItem.y < y) << descricao;
    }
}

TEST_P(Apuracao, AMonthThatCarriesOwesNothingAndDeductionsNeverMakeANegativeTax) {
    // A credit of 5000000.00 lifts 010 above 004, so the month owes nothing and 011 and 013 are 0.
    ajuste(11, "006", 5000000.00, "Crédito acumulado homologado");
    ajuste(11, "012", 1.00, "Dedução sem saldo devedor");
    const auto p = paginas(mes(11));
    const Centavos i004 = item(p, QStringLiteral("004"));
    const Centavos i010 = item(p, QStringLiteral("010"));
    ASSERT_GT(i010, i004);
    EXPECT_EQ(item(p, QStringLiteral("011")), 0);
    EXPECT_EQ(item(p, QStringLiteral("013")), 0);
    // The deduction, all of it beyond the balance owed, is carried.
    EXPECT_EQ(item(p, QStringLiteral("014")), i010 - i004 + 100);
    EXPECT_TRUE(textoDe(p).contains(QStringLiteral("o excedente, de 1,00, se transporta")));
}

TEST_P(Apuracao, TheBalanceComesFromThePreviousIssuedMonthAndAnEmptyMonthStillPrintsTheBoxes) {
    // October, the group's first assessment: the balance before it is given, and kept.
    ajuste(10, "006", 7000.00, "Crédito extemporâneo");
    // October is the group's first assessment, so its balance must be given: 1234.56 becomes 009
    // as 123456 cents.
    const livros::EmissaoLivro outubro = emite(mes(10, 1234.56), QStringLiteral("outubro.pdf"));
    ASSERT_TRUE(outubro.folhas);
    const auto impressoOutubro = readPdf(caminho(QStringLiteral("outubro.pdf")));
    const Centavos transportar = item(impressoOutubro, QStringLiteral("014"));
    EXPECT_EQ(item(impressoOutubro, QStringLiteral("009")), 123456);
    ASSERT_GT(transportar, 0);
    // A truthy result means refusal. Once October has been issued, omitting its balance is no
    // longer refused.
    EXPECT_FALSE(livros::validaApuracao(mes(10, std::nullopt)));

    // November takes October's 014; a balance given for it now is refused.
    const auto novembro = paginas(mes(11, std::nullopt));
    // November's 009 is October's issued 014, and a balance given for November is now refused.
    EXPECT_EQ(item(novembro, QStringLiteral("009")), transportar);
    EXPECT_TRUE(textoDe(novembro).contains(QStringLiteral("item 014 da apuração de 10/2026")));
    EXPECT_TRUE(livros::validaApuracao(mes(11, 1.0)));

    // December has no document: the boxes print with zeros and the balance November carries.
    const livros::EmissaoLivro emitidoNovembro =
        emite(mes(11, std::nullopt), QStringLiteral("novembro.pdf"));
    const auto impressoNovembro = readPdf(caminho(QStringLiteral("novembro.pdf")));
    const auto dezembro = paginas(mes(12, std::nullopt));
    // Without documents, both boxes' totals are all zeros, yet the pages still print.
    EXPECT_EQ(operacoes(dezembro, QStringLiteral("Totais"), 0), Valores{});
    EXPECT_EQ(operacoes(dezembro, QStringLiteral("Totais"), 1), Valores{});
    EXPECT_EQ(item(dezembro, QStringLiteral("009")), item(impressoNovembro, QStringLiteral("014")));
    EXPECT_EQ(item(dezembro, QStringLiteral("001")), 0);
    // Neither deductions beyond the balance owed (none owed, none deducted) nor cancelled
    // entries to note.
    EXPECT_FALSE(textoDe(dezembro).contains(QStringLiteral("passam do saldo devedor")));
    EXPECT_FALSE(textoDe(dezembro).contains(QStringLiteral("cancelados ou denegados")));
    // Re-issuing October recomputes it from the adjustments now current; the log keeps what
    // each issue printed.
    ajuste(10, "006", 1000.00, "Outro crédito");
    const livros::EmissaoLivro outraVez =
        emite(mes(10, std::nullopt), QStringLiteral("outubro-2.pdf"));
    EXPECT_EQ(livros::itensEmitidos(outubro.id).value()[14], transportar);
    EXPECT_EQ(livros::itensEmitidos(outraVez.id).value()[14], transportar + 100000);
    // The issue id is expected to be nonzero.
    EXPECT_NE(emitidoNovembro.id, 0);
    // Of October's two issues, November now takes the later one's balance.
    EXPECT_EQ(item(paginas(mes(11, std::nullopt)), QStringLiteral("009")), transportar + 100000);
}

TEST_P(Apuracao, TheSubstitutionPageOnlyWhenAskedAndTheMonthHasSubstitution) {
    ParametrosApuracao comSt = mes(11);
    comSt.registro.resumoSubstituicao = true;
    const auto sem = paginas(mes(11));
    const auto com = paginas(comSt);
    // A page for each state with substitution (its participants'), the group's own first: it
    // has the exits' retained tax; the others the entries' credits.
    QSqlQuery ufs(database->host().connection());
    // States of valid entries with substitution tax in November, sorted. MS is removed because the
    // group's own page is counted apart, before the others.
    ASSERT_TRUE(ufs.exec(QStringLiteral(
        "SELECT DISTINCT uf FROM v_nota_entrada_icms WHERE codigo_empresa IN (1, 2, 3) AND "
        "data_saida_entrada BETWEEN '2026-11-01' AND '2026-11-30' AND valor_icms_st <> 0 AND "
        "situacao_nfe NOT IN ('C', 'G') ORDER BY uf")));
    QStringList outras;
    while (ufs.next())
        outras << ufs.value(0).toString();
    outras.removeAll(QStringLiteral("MS"));
    ASSERT_FALSE(outras.isEmpty());
    // The expected pages are the plain book, plus one page for MS, plus one per other state.
    ASSERT_EQ(com.size(), sem.size() + 1 + size_t(outras.size()));
    EXPECT_FALSE(textoDe(sem).contains(QStringLiteral("SUBSTITUIÇÃO TRIBUTÁRIA")));
    const PdfPage& st = com.back();
    EXPECT_TRUE(st.contains(QStringLiteral("SUBSTITUIÇÃO TRIBUTÁRIA - DÉBITO DO IMPOSTO")));
    // The last page is expected to show a folio of the page count plus one.
    EXPECT_TRUE(st.contains(
        QStringLiteral("Folha: %1").arg(livros::formataNumeroLivro(1 + double(com.size())))));
    // The MS page comes right after the plain book's pages, and the other states follow in the
    // query's order.
    EXPECT_TRUE(com[sem.size()].contains(QStringLiteral("SUBSTITUIÇÃO TRIBUTÁRIA - UF MS")));
    for (int i = 0; i < outras.size(); ++i)
        EXPECT_TRUE(com[sem.size() + 1 + size_t(i)].contains(
            QStringLiteral("SUBSTITUIÇÃO TRIBUTÁRIA - UF ") + outras[i]));
    // Occurrence 1 of 001 is the first one after the book's own, on the substitution pages, and
    // must equal the exits' retained tax.
    EXPECT_EQ(item(com, QStringLiteral("001"), 1), saidas().substituicao);
    Centavos outrosCreditos = 0;
    // Adds 006 over the MS page and each other state's page, outras.size() + 1 occurrences from
    // index 1. Together they must equal the entries' substitution total.
    for (int i = 0; i <= outras.size(); ++i)
        outrosCreditos += item(com, QStringLiteral("006"), 1 + i);
    EXPECT_EQ(outrosCreditos, entradas().substituicao);

    // December has no documents, so asking for the substitution summary adds no page.
    ParametrosApuracao dezembro = mes(12);
    dezembro.registro.resumoSubstituicao = true;
    EXPECT_EQ(paginas(dezembro).size(), paginas(mes(12)).size());
    // Substitution in the entries alone is enough, for their states alone.
    database->host().exec(QStringLiteral("UPDATE nota_saida_item SET valor_icms_st = 0"));
    database->host().exec(
        QStringLiteral("UPDATE nota_entrada_item SET valor_icms_st = 0 WHERE id_nota_fiscal IN "
                       "(SELECT id_nota_fiscal FROM v_nota_entrada_icms WHERE uf = 'MS')"));
    EXPECT_EQ(paginas(comSt).size(), sem.size() + size_t(outras.size()));
}

TEST_P(Apuracao, RefusesWhatTheWindowRefusesWithTheControlToCorrect) {
    // Each case changes one field of a valid November request. It expects the refusal's message
    // and the name of the control that must be corrected.
    struct Caso {
        const char* nome;
        std::function<void(ParametrosApuracao&)> muda;
        const char* mensagem;
        const char* controle;
    };
    const Caso casos[] = {
        {"sem mês", [](ParametrosApuracao& a) { a.registro.inicial = {}; },
         "Mês da apuração deve ser informado.", "edtMes"},
        {"período que não é um mês",
         [](ParametrosApuracao& a) { a.registro.final = a.registro.final.addDays(-1); },
         "Mês da apuração deve ser informado.", "edtMes"},
        {"sem livro", [](ParametrosApuracao& a) { a.registro.numeroLivro.reset(); },
         "Número do livro deve ser informado.", "NumLivro"},
        {"folha 1", [](ParametrosApuracao& a) { a.registro.numeroFolha = 1; },
         "Número da folha deve ser maior que 1.", "NumFolha"},
        {"sem grupo", [](ParametrosApuracao& a) { a.registro.grupo.reset(); },
         "Empresa não cadastrada.", "Lkcb_Empresa"},
        {"saldo negativo", [](ParametrosApuracao& a) { a.saldoAnterior = -0.01; },
         "Saldo credor do período anterior não pode ser negativo.", "NumSaldoAnterior"},
        {"primeiro mês sem saldo", [](ParametrosApuracao& a) { a.saldoAnterior.reset(); },
         "Informe o saldo credor do período anterior: não há apuração emitida deste grupo antes "
         "de 11/2026.",
         "NumSaldoAnterior"},
    };
    for (const Caso& caso : casos) {
        ParametrosApuracao a = mes(11);
        // Each case starts from a fresh mes(11), so only its own change is refused. Building
        // ApuracaoIcms must throw, and ADD_FAILURE records a case that does not.
        caso.muda(a);
        try {
            ApuracaoIcms apuracao(a);
            ADD_FAILURE() << caso.nome;
        } catch (const livros::ParametrosRecusados& recusa) {
            EXPECT_EQ(recusa.falha().mensagem, QString::fromUtf8(caso.mensagem)) << caso.nome;
            EXPECT_EQ(recusa.falha().controle, QString::fromLatin1(caso.controle)) << caso.nome;
        }
    }
}

TEST_P(Apuracao, AdjustmentsAreCheckedAndKeptPerGroupAndMonth) {
    const livros::GrupoEmpresa grupo = *mes(11).registro.grupo;
    const QDate novembro(2026, 11, 17);
    struct Caso {
        livros::AjusteApuracao ajuste;
        const char* mensagem;
    };
    // Refused adjustments: an item outside 002, 003, 006, 007 and 012, a blank description, 0.004
    // (which rounds to no cents), and a description of 201 characters.
    const Caso casos[] = {
        {{0, QStringLiteral("004"), QStringLiteral("Subtotal"), 1.0},
         "Item do ajuste deve ser 002, 003, 006, 007 ou 012."},
        {{0, QStringLiteral("002"), QStringLiteral("  "), 1.0},
         "Descrição do ajuste deve ser informada."},
        {{0, QStringLiteral("002"), QStringLiteral("Arredonda a zero"), 0.004},
         "Valor do ajuste deve ser maior que zero: uma redução entra como ajuste do item oposto."},
        {{0, QStringLiteral("002"), QString(201, u'x'), 1.0},
         "Descrição do ajuste deve ter no máximo 200 caracteres."},
    };
    for (const Caso& caso : casos) {
        try {
            livros::incluiAjuste(grupo, novembro, caso.ajuste);
            ADD_FAILURE() << caso.mensagem;
        } catch (const livros::ParametrosRecusados& recusa) {
            EXPECT_EQ(recusa.falha().mensagem, QString::fromUtf8(caso.mensagem));
        }
    }
    // 12.345 comes back as 12.35. Any day of November addresses November's adjustments, as the
    // list by the 1st shows.
    const qint64 id = livros::incluiAjuste(
        grupo, novembro, {0, QStringLiteral("007"), QStringLiteral("Estorno"), 12.345});
    livros::incluiAjuste(grupo, novembro,
                         {0, QStringLiteral("002"), QStringLiteral("Outro débito"), 1.0});
    QList<livros::AjusteApuracao> lista = livros::ajustesApuracao(grupo, QDate(2026, 11, 1));
    ASSERT_EQ(lista.size(), 2);
    // The list returns 002 before 007, not in the order they were added.
    EXPECT_EQ(lista[0].item, "002");
    EXPECT_EQ(lista[1].valor, 12.35);
    EXPECT_TRUE(livros::ajustesApuracao(grupo, QDate(2026, 12, 1)).isEmpty());
    // Another month's or group's adjustment is never touched through this one.
    EXPECT_THROW(livros::excluiAjuste(grupo, QDate(2026, 12, 1), id), livros::ParametrosRecusados);
    const livros::GrupoEmpresa outro = *livros::grupoDaEmpresa(livros::gruposEmpresa(), 4);
    EXPECT_THROW(livros::alteraAjuste(outro, novembro,
                                      {id, QStringLiteral("007"), QStringLiteral("X"), 1.0}),
                 livros::ParametrosRecusados);
    const QString duzentos(200, u'Y');
    // 200 characters are accepted, one fewer than the refused case. The change also moves the
    // adjustment to item 006.
    livros::alteraAjuste(grupo, novembro, {id, QStringLiteral("006"), duzentos, 2.0});
    // lista[0] is the 002 adjustment, so only the altered one remains.
    livros::excluiAjuste(grupo, novembro, lista[0].id);
    lista = livros::ajustesApuracao(grupo, novembro);
    ASSERT_EQ(lista.size(), 1);
    EXPECT_EQ(lista[0].item, "006");
    EXPECT_EQ(lista[0].descricao, duzentos);
    EXPECT_EQ(lista[0].valor, 2.0);
}

// Instantiates every test of this fixture on both database engines.
LIVROS_ON_BOTH_ENGINES(Apuracao);

} // namespace
