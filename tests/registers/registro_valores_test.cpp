#include "registers/registro_fixture.h"

#include <cmath>

using livros::Livro;
using support::ColunaMm;
using support::paginaCom;
using support::palavrasEntre;
using support::pontos;

namespace {

// The largest amount a register holds (NUMERIC(15, 2)), as it prints.
const QString maiorValor = QStringLiteral("9.999.999.999.999,99");

// A made-up access key of 44 digits for document `numero`.
QString chaveDoDocumento(int numero) {
    return QStringLiteral("5026120330412600014855001000%1").arg(numero, 16, 10, QChar(u'0'));
}

// How a book prints the cells the test reads, in mm from the left margin: its heading cells
// between their rules, where the totals' row labels end, its tables and the text of its bars.
struct ValoresLivro {
    Livro livro;
    const char* nota;
    const char* colunasNota; // besides id, company, participant, dates, number and key
    const char* valoresNota;
    int cfop;
    ColunaMm contabil;
    ColunaMm tipo;
    QList<ColunaMm> impostos; // base, tax, exempt, other
    double rotulosAte;
    QString aTransportar;
    QString transporte;
    QString resumoUf;
    QString resumoCfop;
    // Rows of the totals box besides ICMS and IPI, each with its amount under the base.
    QStringList demaisTotais;
};

const ValoresLivro valoresEntrada{
    Livro::Entrada,
    "nota_entrada",
    "data_emissao, data_saida_entrada, especie, modelo, serie, categoria",
    "'2026-12-04', '2026-12-05', 'NFe', '55', '1', 1",
    1102,
    {73.8, 92.1},
    {98.4, 104.0},
    {{104.0, 121.7}, {127.5, 139.4}, {139.4, 155.6}, {155.6, 172.2}},
    105.5,
    QStringLiteral("Valor à Transportar"),
    QStringLiteral("Valor de Transporte"),
    QStringLiteral("Demonstrativo de Entradas por Unidade de Federação"),
    QStringLiteral("Demonstrativo de Entradas por CFOP"),
    {QStringLiteral("Diferêncial Aliquota"), QStringLiteral("Substituição Tributária")}};
const ValoresLivro valoresSaida{Livro::Saida,
                                "nota_saida",
                                "data_emissao, especie, modelo, serie, categoria",
                                "'2026-12-05', 'NFe', '55', '1', 1",
                                5102,
                                {68.5, 85.2},
                                {92.3, 97.6},
                                {{97.6, 114.6}, {120.9, 133.6}, {133.6, 148.7}, {148.7, 163.8}},
                                98.4,
                                QStringLiteral("Valor à Transportar:"),
                                QStringLiteral("Valor de Transporte:"),
                                QStringLiteral("Demonstrativo de Saídas por Unidade de Federação"),
                                QStringLiteral("Demonstrativo de Saídas por CFOP"),
                                {}};

class ValoresRegistro : public support::RegistroTest {
protected:
    // December 2026, empty in the demo: document 88888 with the largest amount in every
    // column of its one tax line (rates of 99,99 %), then 45 documents of nothing, so that
    // the largest amount is the value carried from the first page and every total.
    livros::ParametrosRegistro dezembro(const ValoresLivro& l) {
        const QString nota = QString::fromLatin1(l.nota);
        const QString m = QStringLiteral("9999999999999.99");
        for (int i = 0; i <= 45; ++i) {
            const int id = 9300 + i;
            database->host().exec(
                QStringLiteral("INSERT INTO %1 (id_nota_fiscal, codigo_empresa, "
                               "codigo_participante, documento, chave_acesso, valor_total, %2) "
                               "VALUES (%3, 1, 10, %4, '%5', %6, %7)")
                    .arg(nota, QString::fromLatin1(l.colunasNota))
                    .arg(id)
                    .arg(88888 + i)
                    .arg(chaveDoDocumento(88888 + i), i == 0 ? m : QStringLiteral("0"),
                         QString::fromLatin1(l.valoresNota)));
            const QString v = i == 0 ? m : QStringLiteral("0");
            const QString aliquota = i == 0 ? QStringLiteral("99.99") : QStringLiteral("0");
            database->host().exec(
                QStringLiteral(
                    "INSERT INTO %1_item (id_nota_fiscal, sequencia, cfop, valor_contabil, "
                    "base_calculo_icms, aliquota_icms, valor_icms, valor_icms_isentas, "
                    "valor_icms_outras, base_calculo_ipi, aliquota_ipi, vlr_ipi_item, "
                    "valor_ipi_isentas, valor_ipi_outras, base_calculo_icms_st, valor_icms_st%2) "
                    "VALUES (%3, 1, %4, %5, %5, %6, %5, %5, %5, %5, %6, %5, %5, %5, %5, %5%7)")
                    .arg(nota, l.livro == Livro::Entrada
                                   ? QStringLiteral(", valor_icms_diferencial")
                                   : QString())
                    .arg(id)
                    .arg(l.cfop)
                    .arg(v, aliquota,
                         l.livro == Livro::Entrada ? QStringLiteral(", ") + v : QString()));
        }
        livros::ParametrosRegistro p = novembro(l.livro);
        p.inicial = QDate(2026, 12, 1);
        p.final = QDate(2026, 12, 31);
        p.resumoUf = true;
        p.resumoCfop = true;
        p.resumoSubstituicao = true;
        return p;
    }
};

// The words of the line at `y` inside a cell: between the rules of a register's column, or
// within 0.2 mm of the place of an unruled one (the statement's, the summaries').
QStringList celula(const PdfPage& pagina, double y, ColunaMm c) {
    return palavrasEntre(pagina, y, c.de, c.ate);
}
ColunaMm semRegras(double de, double ate) {
    return {de - 0.2, ate + 0.2};
}

double alturaDe(const PdfPage& pagina, const QString& texto) {
    const QRectF onde = pagina.find(texto);
    EXPECT_FALSE(onde.isNull()) << texto.toStdString();
    return onde.center().y();
}

// The largest amount, read back whole and inside its column, in every kind of amount cell
// of both registers: the document's value and its ICMS and IPI lines, the value carried at
// the foot of a page and at the head of the next, every total of the totals box, the
// substitution statement's line and total, and the state and CFOP summaries' lines and
// totals. The exit register carries its value under the accounting value's column, as the
// entry register does.
TEST_P(ValoresRegistro, TheLargestAmountIsPrintedWholeInsideEveryAmountCell) {
    for (const ValoresLivro* l : {&valoresEntrada, &valoresSaida}) {
        SCOPED_TRACE(l->nota);
        const std::vector<PdfPage> paginas = pdf(dezembro(*l));
        ASSERT_GE(paginas.size(), 4u);
        const QStringList um{maiorValor};
        // Nothing cut: every amount that starts like the largest one is the whole of it.
        for (const PdfPage& pagina : paginas)
            for (const PdfWord& palavra : pagina.words)
                if (palavra.text.startsWith(QStringLiteral("9.99"))) {
                    EXPECT_EQ(palavra.text, maiorValor);
                }

        // The document: its value, its ICMS line and its IPI line below.
        const PdfPage& primeira = paginas.front();
        const double documento = alturaDe(primeira, QStringLiteral("88888"));
        EXPECT_EQ(celula(primeira, documento, l->contabil), um);
        double ipi = -1;
        for (const PdfWord& palavra : primeira.words)
            if (palavra.text == u"IPI" && palavra.box.left() >= pontos(l->tipo.de) &&
                palavra.box.right() <= pontos(l->tipo.ate) &&
                palavra.box.center().y() > documento && ipi < 0)
                ipi = palavra.box.center().y();
        ASSERT_GT(ipi, documento);
        EXPECT_LT(ipi - documento, 9.0); // the next line
        for (const ColunaMm& c : l->impostos) {
            EXPECT_EQ(celula(primeira, documento, c), um) << c.de;
            EXPECT_EQ(celula(primeira, ipi, c), um) << c.de;
        }
        // The access key and the tax clear of the rules beside them.
        const QRectF chave = primeira.find(chaveDoDocumento(88888));
        ASSERT_FALSE(chave.isNull());
        EXPECT_GE(chave.left(), pontos(0.5));
        EXPECT_LE(chave.right(), pontos(l->livro == Livro::Entrada ? 48.2 : 44.0));
        const QStringList tipo =
            palavrasEntre(primeira, documento, l->tipo.de + 0.3, l->tipo.ate - 0.3);
        EXPECT_EQ(tipo, QStringList{QStringLiteral("ICMS")});

        // Carried from the first page to the second, under the accounting value's column.
        EXPECT_EQ(celula(primeira, alturaDe(primeira, l->aTransportar), l->contabil), um);
        EXPECT_EQ(celula(paginas[1], alturaDe(paginas[1], l->transporte), l->contabil), um);

        // The totals box.
        const PdfPage& totais = paginaCom(paginas, QStringLiteral("Total Notas"));
        const double icms = alturaDe(totais, QStringLiteral("Total Notas"));
        EXPECT_EQ(celula(totais, icms, l->contabil), um);
        double ipiTotais = -1;
        for (const PdfWord& palavra : totais.words)
            if (palavra.text == u"IPI" && std::abs(palavra.box.right() - pontos(l->rotulosAte)) < 1)
                ipiTotais = palavra.box.center().y();
        ASSERT_GT(ipiTotais, icms);
        for (const ColunaMm& c : l->impostos) {
            EXPECT_EQ(celula(totais, icms, c), um) << c.de;
            EXPECT_EQ(celula(totais, ipiTotais, c), um) << c.de;
        }
        for (const QString& rotulo : l->demaisTotais)
            EXPECT_EQ(celula(totais, alturaDe(totais, rotulo), l->impostos[0]), um)
                << rotulo.toStdString();

        // The substitution statement: its CFOP's line and its total, base and ICMS ST.
        const PdfPage& demonstrativo = paginaCom(
            paginas, QStringLiteral("DEMOSTRATIVO ICMS SUBSTITUIÇÃO TRIBUTÁRIA POR CFOP"));
        for (const QString& linha : {QString::number(l->cfop), QStringLiteral("Total")}) {
            double y = -1;
            for (const PdfWord& palavra : demonstrativo.words)
                if (palavra.text == linha && std::abs(palavra.box.right() - pontos(12.0)) < 1.0)
                    y = palavra.box.center().y();
            ASSERT_GT(y, 0) << linha.toStdString();
            EXPECT_EQ(celula(demonstrativo, y, semRegras(16, 44)), um) << linha.toStdString();
            EXPECT_EQ(celula(demonstrativo, y, semRegras(48, 72)), um) << linha.toStdString();
        }

        // The summaries: the one state's and the one CFOP's line and the total, seven amounts.
        for (const auto& [titulo, grupo] : {std::pair{l->resumoUf, QStringLiteral("MS")},
                                            std::pair{l->resumoCfop, QString::number(l->cfop)}}) {
            const PdfPage& resumo = paginaCom(paginas, titulo);
            for (const QString& linha : {grupo, QStringLiteral("Total")}) {
                double y = -1;
                for (const PdfWord& palavra : resumo.words)
                    if (palavra.text == linha && palavra.box.right() <= pontos(21.0))
                        y = palavra.box.center().y();
                ASSERT_GT(y, 0) << linha.toStdString();
                for (int i = 0; i < 7; ++i)
                    EXPECT_EQ(celula(resumo, y, semRegras(22.0 + i * 25, 46.0 + i * 25)), um)
                        << titulo.toStdString() << " " << linha.toStdString() << " " << i;
            }
        }
    }
}

LIVROS_ON_BOTH_ENGINES(ValoresRegistro);

} // namespace
