#include "platform/error.h"
#include "platform/report/report_document.h"
#include "registers/registro_fixture.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <cmath>

using livros::Livro;
using livros::RegistroIcmsIpi;
using support::mesmoDesenho;
using support::paginaCom;
using support::palavrasEntre;
using support::pontos;
using support::valor;

namespace {

// Columns of the exit register, in mm from the left margin.
struct Coluna {
    double de;
    double ate;
};
constexpr Coluna especie{10.6, 16.7};
constexpr Coluna numero{24.3, 44.5};
constexpr Coluna contabil{68.5, 85.2};
constexpr Coluna cfop{85.2, 92.3};
constexpr Coluna tipo{92.3, 97.6};
constexpr Coluna base{97.6, 114.6};
constexpr Coluna imposto{120.9, 133.6};
constexpr Coluna isentas{133.6, 148.7};
constexpr Coluna outras{148.7, 163.8};
constexpr Coluna observacao{163.8, 197.3};

// Where a document's block starts: its page and the centre line of its first row.
struct Linha {
    size_t pagina = 0;
    double y = -1;
    bool achada = false;
};

class RegistroSaida : public support::RegistroTest {
protected:
    livros::ParametrosRegistro saidas() const { return novembro(Livro::Saida); }

    // The document or voided range whose number ends at the number column's right edge.
    static Linha procura(const std::vector<PdfPage>& paginas, const QString& texto) {
        for (size_t p = 0; p < paginas.size(); ++p)
            for (const PdfWord& palavra : paginas[p].words)
                if (palavra.text == texto && std::abs(palavra.box.right() - pontos(42.3)) < 1.0)
                    return {p, palavra.box.center().y(), true};
        return {};
    }
    static Linha documento(const std::vector<PdfPage>& paginas, const QString& texto) {
        const Linha l = procura(paginas, texto);
        if (!l.achada)
            ADD_FAILURE() << "document " << texto.toStdString() << " not found";
        return l;
    }
    static QStringList em(const PdfPage& pagina, double y, Coluna coluna) {
        return palavrasEntre(pagina, y, coluna.de, coluna.ate);
    }
    // The remarks of the block starting at y: every word of the remarks column in the block.
    static QString observacoes(const PdfPage& pagina, double y) {
        std::vector<PdfWord> palavras;
        for (const PdfWord& palavra : pagina.words)
            if (palavra.box.center().y() > y - 1.5 && palavra.box.center().y() < y + 16 &&
                palavra.box.left() >= pontos(observacao.de))
                palavras.push_back(palavra);
        std::stable_sort(palavras.begin(), palavras.end(), [](const PdfWord& a, const PdfWord& b) {
            return std::abs(a.box.center().y() - b.box.center().y()) > 1.0
                       ? a.box.center().y() < b.box.center().y()
                       : a.box.left() < b.box.left();
        });
        QStringList textos;
        for (const PdfWord& palavra : palavras)
            textos.append(palavra.text);
        return textos.join(u' ');
    }
    static double proximaLinha(double y) { return y + 2.5 * pointsPerMm; }
};

TEST_P(RegistroSaida, ConsumerReceiptsNeverAndVoidedRangesOfTheExitSeriesAlwaysListed) {
    const auto paginas = pdf(saidas());
    EXPECT_FALSE(procura(paginas, QStringLiteral("5001")).achada);
    // Voided NFC-e range, freight series NF-e range, and a range voided at a point of sale.
    struct Faixa {
        const char* ultimo;
        QStringList numeros;
        const char* especie;
    };
    for (const Faixa& f :
         {Faixa{"310", {"300", "a", "310"}, "NFC"}, Faixa{"41", {"40", "a", "41"}, "NFe"},
          Faixa{"12", {"10", "a", "12"}, "NFe"}}) {
        const Linha l = documento(paginas, QString::fromLatin1(f.ultimo));
        if (!l.achada)
            continue;
        const PdfPage& p = paginas[l.pagina];
        EXPECT_EQ(em(p, l.y, numero), f.numeros);
        EXPECT_EQ(em(p, l.y, especie), QStringList{QString::fromLatin1(f.especie)});
        EXPECT_EQ(em(p, l.y, observacao), QStringList{"Inutilizada"});
        EXPECT_EQ(em(p, l.y, contabil), QStringList{"0,00"});
    }
    // The entry series' range 100 a 105 is not an exit range: 105 is the document alone.
    const Linha l = documento(paginas, QStringLiteral("105"));
    EXPECT_EQ(em(paginas[l.pagina], l.y, numero), QStringList{"105"});
}

TEST_P(RegistroSaida, DocumentLinesPrintTheirValuesTaxLinesAndRemarks) {
    // Fundersul amounts of every form: whole, cents below ten, two decimals.
    const struct {
        int id;
        const char* documento;
        const char* valor;
        const char* texto;
    } valores[] = {{2001, "99", "3.05", "Fundersul: R$3,05"},
                   {2005, "103", "7", "Fundersul: R$7"},
                   {2010, "107", "1234.56", "Fundersul: R$1234,56"}};
    for (const auto& f : valores)
        database->host().exec(
            QStringLiteral(
                "UPDATE nota_saida_item SET valor_fundersul = %1 WHERE id_nota_fiscal = %2")
                .arg(QString::fromLatin1(f.valor))
                .arg(f.id));
    const auto paginas = pdf(saidas());
    for (const auto& f : valores) {
        const Linha l = documento(paginas, QString::fromLatin1(f.documento));
        EXPECT_EQ(observacoes(paginas[l.pagina], l.y), QString::fromLatin1(f.texto));
    }
    // Cancelled: listed with its values.
    const Linha cancelada = documento(paginas, QStringLiteral("102"));
    EXPECT_EQ(em(paginas[cancelada.pagina], cancelada.y, contabil), QStringList{"1.000,00"});
    // No accounting value: 0,00, its remarks kept.
    const Linha isenta = documento(paginas, QStringLiteral("105"));
    EXPECT_EQ(em(paginas[isenta.pagina], isenta.y, contabil), QStringList{"0,00"});
    EXPECT_TRUE(observacoes(paginas[isenta.pagina], isenta.y).startsWith(u"Remessa para"));
    // Two CFOPs: one document line, its tax lines by CFOP.
    const Linha dois = documento(paginas, QStringLiteral("104"));
    const PdfPage& p = paginas[dois.pagina];
    EXPECT_EQ(em(p, dois.y, contabil), QStringList{"800,00"});
    EXPECT_EQ(em(p, dois.y, cfop), QStringList{"5102"});
    EXPECT_EQ(em(p, dois.y, imposto), QStringList{"85,00"});
    EXPECT_EQ(em(p, proximaLinha(dois.y), cfop), QStringList{"5405"});
    EXPECT_EQ(em(p, proximaLinha(dois.y), tipo), QStringList{"ICMS"});
    EXPECT_TRUE(em(p, proximaLinha(dois.y), base).isEmpty());
    // Fundersul: the amount in the database's number-to-text form, nothing when there is none.
    const Linha fundersul = documento(paginas, QStringLiteral("101"));
    EXPECT_EQ(observacoes(paginas[fundersul.pagina], fundersul.y),
              QStringLiteral("Venda de bovinos para abate Fundersul: R$12,5"));
    const Linha semFundersul = documento(paginas, QStringLiteral("100"));
    EXPECT_EQ(observacoes(paginas[semFundersul.pagina], semFundersul.y), QString());
    // The same day: 99 before 100, numbers in numeric order.
    const Linha noventaENove = documento(paginas, QStringLiteral("99"));
    EXPECT_TRUE(noventaENove.pagina < semFundersul.pagina ||
                (noventaENove.pagina == semFundersul.pagina && noventaENove.y < semFundersul.y));
}

TEST_P(RegistroSaida, ReturnNamesEveryPreviousDocumentItRefersTo) {
    const auto uma = pdf(saidas());
    const Linha l = documento(uma, QStringLiteral("106"));
    EXPECT_EQ(observacoes(uma[l.pagina], l.y), QStringLiteral("CFOP: 5202 - NF: 880 - SERIE:1"));
    // The reference adds no tax line to the document's one.
    EXPECT_EQ(em(uma[l.pagina], l.y, tipo), QStringList{"ICMS"});
    EXPECT_TRUE(em(uma[l.pagina], proximaLinha(l.y), tipo).isEmpty());
    // A second reference (and the same one again) no longer fits a single number and series;
    // the references' highest CFOP names them, below the document's own 5202.
    database->host().exec(
        QStringLiteral("UPDATE nota_saida_referencia SET cfop = 5201 WHERE id_nota_fiscal = 2008"));
    database->host().exec(QStringLiteral("INSERT INTO nota_saida_referencia (id_nota_fiscal, "
                                         "cfop, documento_anterior, serie_anterior) VALUES "
                                         "(2008, 5152, 881, '1'), (2008, 5201, 880, '1')"));
    const auto duas = pdf(saidas());
    const Linha d = documento(duas, QStringLiteral("106"));
    EXPECT_EQ(observacoes(duas[d.pagina], d.y),
              QStringLiteral("CFOP: 5201 - NF: 880 - SERIE:1 - NF: 881 - SERIE:1"));
}

// The amounts of the columns' words on the line of a text, by column.
double naLinha(const PdfPage& p, const QString& rotulo, Coluna coluna) {
    const QRectF onde = p.find(rotulo);
    EXPECT_FALSE(onde.isNull()) << rotulo.toStdString();
    const QStringList textos = palavrasEntre(p, onde.center().y(), coluna.de, coluna.ate);
    return textos.size() == 1 ? valor(textos.first()) : std::nan("");
}

TEST_P(RegistroSaida, TotalsBoxAddsThePrintedValuesAndSummariesLeaveOutWhatCountsNothing) {
    // The cancelled 102 and the 105 without accounting value have substitution tax.
    database->host().exec(
        QStringLiteral("UPDATE nota_saida_item SET base_calculo_icms_st = 300, "
                       "valor_icms_st = 50 WHERE id_nota_fiscal IN (2004, 2007)"));
    auto p = saidas();
    const auto paginas = pdf(p);
    const PdfPage& totais = paginaCom(paginas, QStringLiteral("Total Notas"));
    const double totalContabil = naLinha(totais, QStringLiteral("Total Notas"), contabil);
    double impressos = 0;
    const double linhaTotais = totais.find(QStringLiteral("Total Notas")).center().y();
    // The documents' values, not the totals' nor the value carried under the same column.
    const auto naLinhaDe = [](const PdfPage& pagina, const PdfWord& palavra, const QString& texto) {
        const QRectF onde = pagina.find(texto);
        return !onde.isNull() && std::abs(palavra.box.center().y() - onde.center().y()) < 1.5;
    };
    for (const PdfPage& pagina : paginas)
        for (const PdfWord& palavra : pagina.words)
            if (palavra.box.left() >= pontos(contabil.de) &&
                palavra.box.right() <= pontos(contabil.ate) && !std::isnan(valor(palavra.text)) &&
                !(&pagina == &totais && std::abs(palavra.box.center().y() - linhaTotais) < 1.5) &&
                !naLinhaDe(pagina, palavra, QStringLiteral("Valor à Transportar:")) &&
                !naLinhaDe(pagina, palavra, QStringLiteral("Valor de Transporte:")))
                impressos += valor(palavra.text);
    EXPECT_NEAR(totalContabil, impressos, 0.001);
    support::confereTotais(paginas, {0.0, 12.0}, {tipo.de, tipo.ate},
                           {{base.de, base.ate},
                            {imposto.de, imposto.ate},
                            {isentas.de, isentas.ate},
                            {outras.de, outras.ate}});

    // The summaries: no cancelled or denied document (printed with their values) and not the
    // one without accounting value (700,00 of CFOP 5949).
    // A column added up over the group's November notes (not point-of-sale ones) that meet
    // the condition.
    const auto somaNovembro = [this](const char* coluna, const char* condicao) {
        QSqlQuery soma(database->host().connection());
        EXPECT_TRUE(soma.exec(
            QStringLiteral("SELECT SUM(i.%1) FROM nota_saida n JOIN nota_saida_item i ON "
                           "i.id_nota_fiscal = n.id_nota_fiscal WHERE %2 AND n.codigo_empresa IN "
                           "(1, 2, 3) AND n.cupom_fiscal = 0 AND n.data_emissao BETWEEN "
                           "'2026-11-01' AND '2026-11-30'")
                .arg(QLatin1String(coluna), QLatin1String(condicao))));
        return soma.next() ? soma.value(0).toDouble() : std::nan("");
    };
    const double canceladas = somaNovembro("valor_contabil", "n.situacao_nfe IN ('C', 'G')");
    const double semCanceladas = totalContabil - canceladas;
    EXPECT_GE(canceladas, 1300.0);
    p.resumoUf = true;
    p.resumoCfop = true;
    p.resumoSubstituicao = true;
    const auto comResumos = pdf(p);
    EXPECT_NEAR(support::totalSubstituicao(comResumos),
                somaNovembro("valor_icms_st",
                             "n.situacao_nfe NOT IN ('C', 'G') AND n.isenta_valor_contabil <> 1"),
                0.001);
    const auto secao = [](int i) { return Coluna{22.0 + i * 25 - 0.5, 22.0 + i * 25 + 24.5}; };
    const PdfPage& porCfop =
        paginaCom(comResumos, QStringLiteral("Demonstrativo de Saídas por CFOP"));
    const PdfPage& porUf =
        paginaCom(comResumos, QStringLiteral("Demonstrativo de Saídas por Unidade de Federação"));
    EXPECT_FALSE(porCfop.contains(QStringLiteral("5949")));
    EXPECT_TRUE(porCfop.contains(QStringLiteral("IMPOSTO DEBITADO")));
    for (const PdfPage* resumo : {&porCfop, &porUf})
        EXPECT_NEAR(naLinha(*resumo, QStringLiteral("Total"), secao(0)), semCanceladas, 0.001);
}

// The book and folio each page shows, "" for a page without a heading.
QStringList folhas(const std::vector<PdfPage>& paginas) {
    QStringList lidas;
    for (const PdfPage& p : paginas) {
        const QRectF livro = p.find(QStringLiteral("Livro:"));
        const QRectF folha = p.find(QStringLiteral("Folha:"));
        lidas.append(livro.isNull()
                         ? QString()
                         : palavrasEntre(p, livro.center().y(), 150.0, 173.0).value(1) + u'/' +
                               palavrasEntre(p, folha.center().y(), 173.0, 197.3).value(1));
    }
    return lidas;
}

TEST_P(RegistroSaida, SummarySectionsHeadOnceWhileTheFoliosGoOn) {
    // A CFOP of its own on each exit of the month: a CFOP summary of more than one page.
    database->host().exec(QStringLiteral(
        "INSERT INTO nota_saida_item (id_nota_fiscal, sequencia, cfop, valor_contabil) "
        "SELECT id_nota_fiscal, 900, 5900 + id_nota_fiscal % 1000, 1 FROM nota_saida"));
    auto p = saidas();
    p.numeroLivro = 1234;
    p.numeroFolha = 10;
    p.resumoUf = true;
    p.resumoCfop = true;
    const auto paginas = pdf(p);
    const QStringList lidas = folhas(paginas);
    ASSERT_GE(lidas.size(), 4);
    int secoes = 0;
    for (qsizetype i = 0; i < lidas.size(); ++i) {
        const bool inicioSecao = paginas[size_t(i)].contains(QStringLiteral("Demonstrativo de"));
        secoes += inicioSecao ? 1 : 0;
        // Register pages and the first page of each section carry the heading, with the folio
        // of their place in the book.
        if (!lidas[i].isEmpty()) {
            EXPECT_EQ(lidas[i], QStringLiteral("1.234/%1").arg(10 + i, 3, 10, QChar(u'0')));
        }
        EXPECT_EQ(paginas[size_t(i)].contains(QStringLiteral("Registro de Saídas")),
                  !lidas[i].isEmpty());
    }
    EXPECT_EQ(secoes, 2);
    // The CFOP section goes on over a page without heading.
    EXPECT_TRUE(lidas.last().isEmpty());
    EXPECT_FALSE(paginas.back().contains(QStringLiteral("Demonstrativo de")));
    EXPECT_TRUE(paginas.back().contains(QStringLiteral("Total")));
}

TEST_P(RegistroSaida, EmptyPeriodPrintsTheNoMovementPageWithTheBookWithoutSeparator) {
    auto p = saidas();
    p.inicial = QDate(2020, 1, 1);
    p.final = QDate(2020, 1, 31);
    p.numeroLivro = 1234;
    p.numeroFolha = 7;
    const auto paginas = pdf(p);
    ASSERT_EQ(paginas.size(), 1u);
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("S E M M O V I M E N T A Ç Ã O")));
    EXPECT_EQ(folhas(paginas), QStringList{"1234/007"});
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("01/01/2020 a 31/01/2020")));
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("IMPOSTO DEBITADO")));
    // The register itself writes the book with the thousand separator.
    EXPECT_EQ(folhas(pdf([&] {
                  auto n = saidas();
                  n.numeroLivro = 1234;
                  return n;
              }()))
                  .first(),
              QStringLiteral("1.234/002"));
}

TEST_P(RegistroSaida, NoMovementPagesColumnRulesEndOnTheFootersFrame) {
    auto p = saidas();
    p.inicial = QDate(2020, 1, 1);
    p.final = QDate(2020, 1, 31);
    RegistroIcmsIpi registro(p, {});
    ASSERT_TRUE(registro.semMovimentacao());
    const auto pagina = registro.documento().page(1);
    ASSERT_TRUE(pagina);
    // The footer's frame: the lowest framed box.
    double rodape = 0;
    for (const platform::report::PageItem& item : pagina->items)
        if (const auto* caixa = std::get_if<platform::report::BoxItem>(&item))
            rodape = std::max(rodape, caixa->rect.top());
    EXPECT_NEAR(rodape, 296.863 - 25.4 - 6.6, 0.01);
    // The rules of the columns run down the page to it, not into it.
    QList<double> ateORodape;
    for (const platform::report::PageItem& item : pagina->items)
        if (const auto* regra = std::get_if<platform::report::LineItem>(&item);
            regra && regra->from.x() == regra->to.x()) {
            const double fim = std::max(regra->from.y(), regra->to.y());
            EXPECT_LE(fim, rodape + 0.01) << "rule at x " << regra->from.x();
            if (std::abs(fim - rodape) < 0.01)
                ateORodape << regra->from.x() - 6.35;
        }
    std::sort(ateORodape.begin(), ateORodape.end());
    const QList<double> colunas{0, 114.6, 120.9, 133.6, 148.7, 163.8, 197.3};
    ASSERT_EQ(ateORodape.size(), colunas.size());
    for (qsizetype i = 0; i < colunas.size(); ++i)
        EXPECT_NEAR(ateORodape[i], colunas[i], 0.01);
}

TEST_P(RegistroSaida, OnePassPerDocumentAndDayByDayGiveTheSamePages) {
    auto p = saidas();
    p.resumoSubstituicao = true;
    const QStringList umaPassagem = desenho(p);
    EXPECT_TRUE(mesmoDesenho(desenho(p, {RegistroIcmsIpi::LinhasImposto::PorDocumento, false}),
                             umaPassagem));
    EXPECT_TRUE(mesmoDesenho(desenho(p, {RegistroIcmsIpi::LinhasImposto::UmaPassagem, false, 1}),
                             umaPassagem));
    EXPECT_TRUE(umaPassagem.join(u' ').contains(QStringLiteral("DEMOSTRATIVO@")));
}

// Each day range numbers its documents from 1: a day whose only document is a range of its own
// meets the next range's first document, and a document printed on two rows (its view rows
// differ in a header column) stands among documents printed on one.
TEST_P(RegistroSaida, DocumentsKeepTheirBlocksAndTaxLinesHoweverThePeriodIsCut) {
    const auto p = saidas();
    // 2 November keeps one of its two documents.
    database->host().exec(QStringLiteral(
        "UPDATE nota_saida SET data_emissao = '2026-11-01' WHERE id_nota_fiscal = 3007"));
    const RegistroIcmsIpi::Opcoes diaADia{RegistroIcmsIpi::LinhasImposto::UmaPassagem, false, 1};
    EXPECT_TRUE(mesmoDesenho(desenho(p, diaADia), desenho(p)));
    // Document 1005's lines after the first are exempt from the accounting value.
    mudaVisao(QStringLiteral("v_nota_saida_icms"),
              QStringLiteral("n.isenta_valor_contabil, 0 AS exibe_obs_nota_anterior"),
              QStringLiteral("CASE WHEN n.id_nota_fiscal = 3004 AND i.sequencia > 1 THEN 1 "
                             "ELSE n.isenta_valor_contabil END AS isenta_valor_contabil, "
                             "0 AS exibe_obs_nota_anterior"));
    const QStringList porDocumento =
        desenho(p, {RegistroIcmsIpi::LinhasImposto::PorDocumento, false});
    EXPECT_EQ(porDocumento.filter(QRegularExpression(QStringLiteral("^1005@"))).size(), 2);
    EXPECT_TRUE(mesmoDesenho(desenho(p), porDocumento));
    EXPECT_TRUE(mesmoDesenho(desenho(p, diaADia), porDocumento));
}

TEST_P(RegistroSaida, HasNoTextFile) {
    RegistroIcmsIpi registro(saidas(), {});
    {
        platform::report::WholeFile gravado(caminho(QStringLiteral("registro.txt")));
        EXPECT_THROW(registro.gravaTexto(gravado), platform::Error);
    }
    EXPECT_FALSE(QFile::exists(caminho(QStringLiteral("registro.txt"))));
}

LIVROS_ON_BOTH_ENGINES(RegistroSaida);

} // namespace
