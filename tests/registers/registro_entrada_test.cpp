#include "platform/report/report.h"
#include "registers/registro_fixture.h"
#include "registers/validacao_registro.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>

using livros::RegistroIcmsIpi;
using support::mesmoDesenho;
using support::paginaCom;
using support::palavrasEntre;
using support::pontos;
using support::valor;

namespace {

// Columns of the entry register, in mm from the left margin.
struct Coluna {
    double de;
    double ate;
};
constexpr Coluna especie{11.9, 18.0};
constexpr Coluna contabil{73.8, 92.1};
constexpr Coluna cfop{92.1, 98.4};
constexpr Coluna tipo{98.4, 104.0};
constexpr Coluna base{104.0, 121.7};
constexpr Coluna aliquota{121.7, 127.5};
constexpr Coluna imposto{127.5, 139.4};
constexpr Coluna isentas{139.4, 155.6};
constexpr Coluna outras{155.6, 172.2};
constexpr Coluna observacao{172.2, 197.6};

// Where a document's block starts: its page and the centre line of its first row.
struct Linha {
    size_t pagina = 0;
    double y = -1;
};

class RegistroEntrada : public support::RegistroTest {
protected:
    // The document (or voided range) whose number ends at the number column's right edge.
    Linha documento(const std::vector<PdfPage>& paginas, const QString& numero) const {
        for (size_t p = 0; p < paginas.size(); ++p)
            for (const PdfWord& palavra : paginas[p].words)
                if (palavra.text == numero && std::abs(palavra.box.right() - pontos(36.0)) < 1.0)
                    return {p, palavra.box.center().y()};
        ADD_FAILURE() << "document " << numero.toStdString() << " not found";
        return {};
    }
    static QStringList em(const PdfPage& pagina, double y, Coluna coluna) {
        return palavrasEntre(pagina, y, coluna.de, coluna.ate);
    }
    // The centre line of the next tax line of a block.
    static double proximaLinha(double y) { return y + 2.5 * pointsPerMm; }
};

TEST_P(RegistroEntrada, CancelledDeniedOrValuelessDocumentPrintsNoAccountingValue) {
    // Document 7788's line has no accounting value.
    database->host().exec(QStringLiteral(
        "UPDATE nota_entrada_item SET valor_contabil = 0 WHERE id_nota_fiscal = 1008"));
    const auto paginas = pdf(novembro());
    // Cancelled (881) or denied (15): tax lines without CFOP either.
    for (const auto& [numero, valorBase] :
         {std::pair{"881", "2.000,00"}, std::pair{"15", "1.500,00"}}) {
        SCOPED_TRACE(numero);
        const Linha l = documento(paginas, QString::fromLatin1(numero));
        const PdfPage& p = paginas[l.pagina];
        EXPECT_TRUE(em(p, l.y, contabil).isEmpty());
        EXPECT_TRUE(em(p, l.y, cfop).isEmpty());
        EXPECT_EQ(em(p, l.y, tipo), QStringList{"ICMS"});
        EXPECT_EQ(em(p, l.y, base), QStringList{QString::fromLatin1(valorBase)});
    }
    // Without value, the document keeps its CFOP.
    const Linha semValor = documento(paginas, QStringLiteral("7788"));
    EXPECT_TRUE(em(paginas[semValor.pagina], semValor.y, contabil).isEmpty());
    EXPECT_EQ(em(paginas[semValor.pagina], semValor.y, cfop), QStringList{"2556"});
}

TEST_P(RegistroEntrada, TwoRatesUnderOneCfopPrintTheCfopOnce) {
    const auto paginas = pdf(novembro());
    const Linha l = documento(paginas, QStringLiteral("880"));
    const PdfPage& p = paginas[l.pagina];
    EXPECT_EQ(em(p, l.y, contabil), QStringList{"8.000,00"});
    EXPECT_EQ(em(p, l.y, cfop), QStringList{"1102"});
    EXPECT_EQ(em(p, l.y, aliquota), QStringList{"7,00"});
    EXPECT_EQ(em(p, l.y, base), QStringList{"3.000,00"});
    const double segunda = proximaLinha(l.y);
    EXPECT_TRUE(em(p, segunda, cfop).isEmpty());
    EXPECT_EQ(em(p, segunda, tipo), QStringList{"ICMS"});
    EXPECT_EQ(em(p, segunda, aliquota), QStringList{"17,00"});
    EXPECT_EQ(em(p, segunda, imposto), QStringList{"850,00"});
}

TEST_P(RegistroEntrada, IcmsLinesComeBeforeIpiLines) {
    // Document 7788's line has exempt IPI and no IPI tax.
    database->host().exec(QStringLiteral(
        "UPDATE nota_entrada_item SET valor_ipi_isentas = 40 WHERE id_nota_fiscal = 1008"));
    const auto paginas = pdf(novembro());
    const Linha l = documento(paginas, QStringLiteral("4512"));
    const PdfPage& p = paginas[l.pagina];
    EXPECT_EQ(em(p, l.y, cfop), QStringList{"2101"});
    EXPECT_EQ(em(p, l.y, tipo), QStringList{"ICMS"});
    EXPECT_EQ(em(p, l.y, imposto), QStringList{"1.200,00"});
    const double ipi = proximaLinha(l.y);
    EXPECT_EQ(em(p, ipi, tipo), QStringList{"IPI"});
    EXPECT_EQ(em(p, ipi, base), QStringList{"10.000,00"});
    EXPECT_EQ(em(p, ipi, aliquota), QStringList{"10,00"});
    EXPECT_EQ(em(p, ipi, imposto), QStringList{"1.000,00"});
    // Exempt IPI alone gives an IPI line too.
    const Linha isenta = documento(paginas, QStringLiteral("7788"));
    const double linhaIpi = proximaLinha(isenta.y);
    EXPECT_EQ(em(paginas[isenta.pagina], linhaIpi, tipo), QStringList{"IPI"});
    EXPECT_EQ(em(paginas[isenta.pagina], linhaIpi, isentas), QStringList{"40,00"});
}

TEST_P(RegistroEntrada, VoidedRangePrintsItsNumbersAndOneBlankTaxLine) {
    // A range of the entry series without a protocol was never voided: it is not listed.
    database->host().exec(QStringLiteral(
        "INSERT INTO inutilizacao_nfe (id_inutilizacao_nfe, codigo_empresa, data_criacao, serie, "
        "numero_inicial, numero_final) SELECT 9, codigo_empresa, data_criacao, serie, 700, 702 "
        "FROM inutilizacao_nfe WHERE id_inutilizacao_nfe = 1"));
    const auto paginas = pdf(novembro());
    for (const PdfPage& p : paginas)
        EXPECT_FALSE(p.contains(QStringLiteral("700 a 702")));
    const Linha l = documento(paginas, QStringLiteral("105"));
    const PdfPage& p = paginas[l.pagina];
    EXPECT_EQ(palavrasEntre(p, l.y, 24.3, 36.5), (QStringList{"100", "a", "105"}));
    EXPECT_EQ(em(p, l.y, especie), QStringList{"NFe"});
    EXPECT_EQ(em(p, l.y, observacao), QStringList{"Inutilizada"});
    EXPECT_TRUE(palavrasEntre(p, l.y, 73.8, 172.2).isEmpty());
    EXPECT_TRUE(palavrasEntre(p, proximaLinha(l.y), 92.1, 172.2).isEmpty());
    // A range of one number prints that number alone.
    const Linha unico = documento(paginas, QStringLiteral("230"));
    EXPECT_EQ(palavrasEntre(paginas[unico.pagina], unico.y, 24.3, 36.5), QStringList{"230"});
}

// The amounts of the line that starts with `rotulo` in the page's words, by column.
double naLinha(const PdfPage& p, const QString& rotulo, Coluna coluna) {
    const QRectF onde = p.find(rotulo);
    EXPECT_FALSE(onde.isNull()) << rotulo.toStdString();
    const QStringList textos = palavrasEntre(p, onde.center().y(), coluna.de, coluna.ate);
    return textos.size() == 1 ? valor(textos.first()) : std::nan("");
}

TEST_P(RegistroEntrada, TotalsBoxAgreesWithTheTaxLinesAndTheSummaries) {
    auto p = novembro();
    p.resumoUf = true;
    p.resumoCfop = true;
    p.resumoSubstituicao = true;
    const auto paginas = pdf(p);
    const PdfPage& totais = paginaCom(paginas, QStringLiteral("Total Notas"));
    const QRectF linha = totais.find(QStringLiteral("Total Notas"));
    const auto total = [&](Coluna c) {
        const QStringList t = palavrasEntre(totais, linha.center().y(), c.de, c.ate);
        return t.size() == 1 ? valor(t.first()) : std::nan("");
    };
    support::confereTotais(paginas, {0.0, 11.9}, {tipo.de, tipo.ate},
                           {{base.de, base.ate},
                            {imposto.de, imposto.ate},
                            {isentas.de, isentas.ate},
                            {outras.de, outras.ate}});
    // The box's other rows: the rate difference of the view's rows, and the substitution
    // statement's total.
    QSqlQuery diferencial(database->host().connection());
    ASSERT_TRUE(diferencial.exec(QStringLiteral(
        "SELECT SUM(valor_icms_diferencial) FROM v_nota_entrada_icms WHERE codigo_empresa IN "
        "(1, 2, 3) AND data_saida_entrada BETWEEN '2026-11-01' AND '2026-11-30'")));
    ASSERT_TRUE(diferencial.next());
    EXPECT_GT(diferencial.value(0).toDouble(), 0);
    EXPECT_NEAR(naLinha(totais, QStringLiteral("Diferêncial Aliquota"), base),
                diferencial.value(0).toDouble(), 0.001);
    const double substituicao = naLinha(totais, QStringLiteral("Substituição Tributária"), base);
    EXPECT_NEAR(substituicao, support::totalSubstituicao(paginas), 0.001);
    EXPECT_GT(substituicao, 0);

    // Sections: columns of 25 mm from 22 mm, the grouping column first.
    const auto secao = [](int i) { return Coluna{22.0 + i * 25 - 0.5, 22.0 + i * 25 + 24.5}; };
    const PdfPage& uf =
        paginaCom(paginas, QStringLiteral("Demonstrativo de Entradas por Unidade de Federação"));
    const PdfPage& porCfop =
        paginaCom(paginas, QStringLiteral("Demonstrativo de Entradas por CFOP"));
    const double ipi = support::somaLinhas(paginas, QStringLiteral("IPI"), {tipo.de, tipo.ate},
                                           {imposto.de, imposto.ate});
    EXPECT_GT(ipi, 0);
    const double secoes[] = {total(contabil), total(base), total(imposto), total(isentas),
                             total(outras),   ipi,         substituicao};
    for (const PdfPage* resumo : {&uf, &porCfop})
        for (int i = 0; i < 7; ++i)
            EXPECT_NEAR(naLinha(*resumo, QStringLiteral("Total"), secao(i)), secoes[i], 0.001) << i;
}

TEST_P(RegistroEntrada, NextPageCarriesTheValueToCarry) {
    const auto paginas = pdf(novembro());
    ASSERT_GE(paginas.size(), 2u);
    EXPECT_FALSE(paginas[0].contains(QStringLiteral("Valor de Transporte")));
    const QRectF aTransportar = paginas[0].find(QStringLiteral("Valor à Transportar"));
    ASSERT_FALSE(aTransportar.isNull());
    const QStringList levado =
        palavrasEntre(paginas[0], aTransportar.center().y(), contabil.de, contabil.ate);
    const QRectF transporte = paginas[1].find(QStringLiteral("Valor de Transporte"));
    ASSERT_FALSE(transporte.isNull());
    EXPECT_EQ(palavrasEntre(paginas[1], transporte.center().y(), contabil.de, contabil.ate),
              levado);
    ASSERT_EQ(levado.size(), 1);
    // What page 1 carries is the sum of its accounting values.
    double soma = 0;
    for (const PdfWord& palavra : paginas[0].words)
        if (palavra.box.top() < aTransportar.top() - 2 && palavra.box.left() >= pontos(74.0) &&
            palavra.box.right() <= pontos(92.0) && palavra.box.top() > pontos(31.2))
            soma += valor(palavra.text);
    EXPECT_NEAR(valor(levado.first()), soma, 0.001);
    // No detail line prints under the page footer.
    for (const PdfWord& palavra : paginas[0].words)
        EXPECT_LE(palavra.box.top(), aTransportar.bottom() + 1) << palavra.text.toStdString();
}

// The book and folio each page shows.
QStringList folhas(const std::vector<PdfPage>& paginas) {
    QStringList lidas;
    for (const PdfPage& p : paginas) {
        const QRectF livro = p.find(QStringLiteral("Livro:"));
        const QRectF folha = p.find(QStringLiteral("Folha:"));
        lidas.append(palavrasEntre(p, livro.center().y(), 150.0, 173.0).value(1) + u'/' +
                     palavrasEntre(p, folha.center().y(), 173.0, 197.6).value(1));
    }
    return lidas;
}

TEST_P(RegistroEntrada, FoliosRunOnFromBookToBookThroughTheSummaries) {
    // Two CFOPs of their own on each entry of the month: a CFOP summary of several pages.
    database->host().exec(QStringLiteral(
        "INSERT INTO nota_entrada_item (id_nota_fiscal, sequencia, cfop, valor_contabil) "
        "SELECT id_nota_fiscal, 900, 1500 + id_nota_fiscal % 1000, 1 FROM nota_entrada UNION ALL "
        "SELECT id_nota_fiscal, 901, 2500 + id_nota_fiscal % 1000, 1 FROM nota_entrada"));
    configuraFolhas(500, 2);
    auto p = novembro();
    p.numeroLivro = 3;
    p.numeroFolha = 498;
    p.resumoUf = true;
    p.resumoCfop = true;
    const auto paginas = pdf(p);
    const QStringList lidas = folhas(paginas);
    ASSERT_GE(lidas.size(), 5);
    EXPECT_EQ(lidas.mid(0, 5),
              (QStringList{"003/498", "003/499", "003/500", "004/002", "004/003"}));
    // Every page, the summaries' too, has the heading with its folio.
    for (qsizetype i = 3; i < lidas.size(); ++i)
        EXPECT_EQ(lidas[i], QStringLiteral("004/%1").arg(i - 1, 3, 10, QChar(u'0')));
    EXPECT_GE(std::count_if(paginas.begin(), paginas.end(),
                            [](const PdfPage& pagina) {
                                return pagina.contains(
                                    QStringLiteral("Demonstrativo de Entradas por CFOP"));
                            }),
              2);

    configuraFolhas(500, 600);
    p.numeroLivro = 1234;
    const QStringList salto = folhas(pdf(p));
    EXPECT_EQ(salto.mid(0, 5),
              (QStringList{"1.234/498", "1.234/499", "1.234/500", "1.234/600", "1.234/601"}));
}

TEST_P(RegistroEntrada, MissingOrNonNumericFolioConfigurationStopsTheRun) {
    QVariantList valores{QVariant()};
    // SQLite keeps a text in a numeric column.
    if (!database->host().isPostgresql())
        valores.append(QStringLiteral("quinhentas"));
    for (const QVariant& valor : valores) {
        configuraFolhas(valor, 2);
        EXPECT_THROW(pdf(novembro()), platform::Error) << valor.toString().toStdString();
        EXPECT_FALSE(QFile::exists(caminho(QStringLiteral("registro.pdf"))));
    }
}

// A document dated on the period's first or last day is in it; one a day outside is not.
TEST_P(RegistroEntrada, DocumentsOnThePeriodsFirstAndLastDayAreInItAndNoneAroundIt) {
    auto p = novembro();
    p.inicial = QDate(2026, 11, 2);
    p.final = QDate(2026, 11, 29);
    QSqlQuery q(database->host().connection());
    ASSERT_TRUE(
        q.exec(QStringLiteral("SELECT documento FROM nota_entrada WHERE id_nota_fiscal = 3004")));
    ASSERT_TRUE(q.next());
    const QString numero = q.value(0).toString();
    const struct {
        const char* dia;
        bool listado;
    } casos[] = {
        {"2026-11-01", false}, {"2026-11-02", true}, {"2026-11-29", true}, {"2026-11-30", false}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.dia);
        database->host().exec(QStringLiteral("UPDATE nota_entrada SET data_saida_entrada = ? "
                                             "WHERE id_nota_fiscal = 3004"),
                              {QString::fromLatin1(caso.dia)});
        bool listado = false;
        for (const PdfPage& pagina : pdf(p))
            for (const PdfWord& palavra : pagina.words)
                listado = listado || (palavra.text == numero &&
                                      std::abs(palavra.box.right() - pontos(36.0)) < 1.0);
        EXPECT_EQ(listado, caso.listado);
    }
}

TEST_P(RegistroEntrada, EmptyPeriodPrintsOneNoMovementPage) {
    auto p = novembro();
    p.inicial = QDate(2020, 1, 1);
    p.final = QDate(2020, 1, 31);
    p.numeroLivro = 5;
    p.numeroFolha = 7;
    const auto paginas = pdf(p);
    ASSERT_EQ(paginas.size(), 1u);
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("S E M M O V I M E N T A Ç Ã O")));
    EXPECT_EQ(folhas(paginas), QStringList{"005/007"});
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("01/01/2020 a 31/01/2020")));
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Substituição Tributária")));
    // A state typed to change the statement matches nothing instead.
    auto injecao = novembro();
    injecao.uf = QStringLiteral("MS' OR '1'='1");
    EXPECT_TRUE(RegistroIcmsIpi(injecao, {}).semMovimentacao());
}

TEST_P(RegistroEntrada, OnePassPerDocumentAndDayByDayGiveTheSamePagesEveryTime) {
    auto p = novembro();
    p.resumoSubstituicao = true;
    const QStringList umaPassagem = desenho(p);
    EXPECT_TRUE(mesmoDesenho(desenho(p), umaPassagem));
    EXPECT_TRUE(mesmoDesenho(desenho(p, {RegistroIcmsIpi::LinhasImposto::PorDocumento, false}),
                             umaPassagem));
    // Statements run one day at a time: documents and tax lines meet across the days.
    EXPECT_TRUE(mesmoDesenho(desenho(p, {RegistroIcmsIpi::LinhasImposto::UmaPassagem, false, 1}),
                             umaPassagem));
    EXPECT_TRUE(umaPassagem.join(u' ').contains(QStringLiteral("DEMOSTRATIVO@")));
}

// Each day range numbers its documents from 1: a day whose only document is a range of its own
// meets the next range's first document, and a document printed on two rows (its view rows
// differ in a header column) stands among documents printed on one.
TEST_P(RegistroEntrada, DocumentsKeepTheirBlocksAndTaxLinesHoweverThePeriodIsCut) {
    const auto p = novembro();
    // 2 November keeps one of its two documents.
    database->host().exec(QStringLiteral(
        "UPDATE nota_entrada SET data_saida_entrada = '2026-11-01' WHERE id_nota_fiscal = 3004"));
    const RegistroIcmsIpi::Opcoes diaADia{RegistroIcmsIpi::LinhasImposto::UmaPassagem, false, 1};
    EXPECT_TRUE(mesmoDesenho(desenho(p, diaADia), desenho(p)));
    // Document 10194's lines after the first carry remarks of their own.
    mudaVisao(QStringLiteral("v_nota_entrada_icms"),
              QStringLiteral("n.observacoes_livros, n.situacao_nfe"),
              QStringLiteral("CASE WHEN n.id_nota_fiscal = 3007 AND i.sequencia > 1 THEN 'Outra "
                             "remessa' ELSE n.observacoes_livros END AS observacoes_livros, "
                             "n.situacao_nfe"));
    const QStringList porDocumento =
        desenho(p, {RegistroIcmsIpi::LinhasImposto::PorDocumento, false});
    EXPECT_EQ(porDocumento.filter(QRegularExpression(QStringLiteral("^10194@"))).size(), 2);
    EXPECT_TRUE(mesmoDesenho(desenho(p), porDocumento));
    EXPECT_TRUE(mesmoDesenho(desenho(p, diaADia), porDocumento));
}

TEST_P(RegistroEntrada, TextFileHasOneRecordPerDocumentInTheBooksFieldOrder) {
    // Document 880 is on paper (model 01) though it has a key, and has 300 characters of
    // remarks.
    database->host().exec(QStringLiteral("UPDATE nota_entrada SET modelo = '01', "
                                         "observacoes_livros = ? WHERE id_nota_fiscal = 1002"),
                          {QString(300, u'r')});
    const QStringList linhas = registrosTexto(novembro());
    QString primeira;
    for (const QString& linha : linhas)
        if (linha.contains(QStringLiteral("\"4512\"")))
            primeira = linha;
    EXPECT_EQ(primeira.left(primeira.indexOf(QStringLiteral(",\"3")) + 1),
              QStringLiteral("\"03/11/2026\",\"NFe\",\"1\",\"4512\",\"02/11/2026\",\"SP\","
                             "\"11.000,00\",\"Indústria de Embalagens Tietê Ltda\","));
    EXPECT_TRUE(primeira.endsWith(QStringLiteral("\"2101\",\"\",\"535123456110\"")))
        << primeira.toStdString();
    int documentos = 0;
    for (const QString& linha : linhas)
        documentos += linha.count(u'"') >= 26 ? 1 : 0;
    EXPECT_EQ(documentos, linhas.size());
    // Only an electronic document's record has its access key (the 9th field).
    for (const QString& linha : linhas)
        if (linha.contains(QStringLiteral("\"880\""))) {
            const QStringList campos = linha.split(QStringLiteral("\",\""));
            EXPECT_EQ(campos.value(8).trimmed(), QString());
            // Remarks are cut at 255 characters (the 12th field).
            EXPECT_EQ(campos.value(11), QString(255, u'r'));
        }
}

TEST_P(RegistroEntrada, CategoryListAndStatePickTheDocuments) {
    auto p = novembro();
    p.linhasCategorias = {QStringLiteral("3")};
    QStringList numeros;
    for (const QString& linha : registrosTexto(p))
        numeros.append(linha.split(QStringLiteral("\",\"")).value(3));
    // 12001 and 7788 are of category 3, 4512 of 2 and 880 of 1.
    EXPECT_TRUE(numeros.contains(QStringLiteral("12001")));
    EXPECT_TRUE(numeros.contains(QStringLiteral("7788")));
    EXPECT_FALSE(numeros.contains(QStringLiteral("4512")));
    EXPECT_FALSE(numeros.contains(QStringLiteral("880")));
    // The state is the supplier's (the 6th field): 4512 comes from São Paulo to a company of
    // Mato Grosso do Sul.
    auto sp = novembro();
    sp.uf = QStringLiteral("SP");
    numeros.clear();
    for (const QString& linha : registrosTexto(sp)) {
        const QStringList campos = linha.split(QStringLiteral("\",\""));
        EXPECT_EQ(campos.value(5), QStringLiteral("SP")) << linha.toStdString();
        numeros.append(campos.value(3));
    }
    EXPECT_TRUE(numeros.contains(QStringLiteral("4512")));
}

TEST_P(RegistroEntrada, TextRecordsCfopIsTheDocumentsCfopsWhateverTheCfopList) {
    // Document 10596 (CFOPs 1101, 1102 and 1556) has its line of CFOP 1101 cancelled.
    mudaVisao(QStringLiteral("v_nota_entrada_icms"), QStringLiteral("n.situacao_nfe, i.cfop"),
              QStringLiteral("CASE WHEN n.id_nota_fiscal = 3026 AND i.cfop = 1101 THEN 'C' ELSE "
                             "n.situacao_nfe END AS situacao_nfe, i.cfop"));
    auto p = novembro();
    p.linhasCfop = {QStringLiteral("1556")};
    // DOCUMENTO and CFOP of each record: its 4th and 11th fields.
    QMultiMap<QString, QString> cfops;
    for (const QString& linha : registrosTexto(p)) {
        const QStringList campos = linha.mid(1, linha.size() - 2).split(QStringLiteral("\",\""));
        ASSERT_EQ(campos.size(), 13) << linha.toStdString();
        cfops.insert(campos[3], campos[10]);
    }
    const struct {
        QString documento;
        QString cfops;
    } casos[] = {
        {QStringLiteral("10596"), QStringLiteral("1102 1556")}, // the cancelled line left out
        {QStringLiteral("12001"), QStringLiteral("1556 1653")},
        {QStringLiteral("10715"), QString()}, // a cancelled document
    };
    for (const auto& caso : casos) {
        ASSERT_TRUE(cfops.contains(caso.documento)) << caso.documento.toStdString();
        for (const QString& lido : cfops.values(caso.documento))
            EXPECT_EQ(lido, caso.cfops) << caso.documento.toStdString();
    }
    // The list still picks the documents: none without a line of CFOP 1556.
    EXPECT_FALSE(cfops.contains(QStringLiteral("4512")));
}

LIVROS_ON_BOTH_ENGINES(RegistroEntrada);

} // namespace
