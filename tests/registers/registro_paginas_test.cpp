#include "platform/report/report_document.h"
#include "registers/grupos_empresa.h"
#include "registers/registro_fixture.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <map>

using livros::Livro;
using livros::RegistroIcmsIpi;
using support::palavrasEntre;
using support::pontos;
using support::valor;

namespace {

// A large purchase or sale: 250 tax lines, each of its own CFOP, every one with substitution
// tax, so that its block and the substitution statement each run over several pages.
constexpr int linhasNota = 250;

// How a book prints what the tests read: mm from the margins.
struct FormaLivro {
    Livro livro;
    const char* nota;
    const char* colunasCopiadas; // taken from a plain document of the demo group
    int copia;
    int primeiroCfop;
    double cabecalho; // the page header's height
    double rodape;    // the page footer's
    QPair<double, double> cfop;
    QPair<double, double> contabil;
    QString aTransportar;
    QString transporte;
    QPair<double, double> valorTransporte;
    double rotulosAte; // where the totals' row labels end
};

const FormaLivro entrada{Livro::Entrada,
                         "nota_entrada",
                         "codigo_empresa, codigo_participante, data_emissao, data_saida_entrada, "
                         "especie, modelo, serie, categoria, valor_total",
                         3004,
                         2601,
                         31.2,
                         4.5,
                         {92.1, 98.4},
                         {73.8, 92.1},
                         QStringLiteral("Valor à Transportar"),
                         QStringLiteral("Valor de Transporte"),
                         {73.8, 92.1},
                         105.5};
const FormaLivro saida{Livro::Saida,
                       "nota_saida",
                       "codigo_empresa, codigo_participante, data_emissao, especie, modelo, serie, "
                       "categoria, cupom_fiscal, isenta_valor_contabil, valor_total",
                       2002,
                       6201,
                       30.2,
                       4.2,
                       {85.2, 92.3},
                       {68.5, 85.2},
                       QStringLiteral("Valor à Transportar:"),
                       QStringLiteral("Valor de Transporte:"),
                       {68.5, 85.2},
                       98.4};

class PaginasRegistro : public support::RegistroTest {
protected:
    // Document 77777 of the demo group: CFOPs from the book's first on (none of which the
    // demo's own documents use), accounting value
    // 100 + n, ICMS 12 % and substitution tax 5 % of 200 + n on its n-th line.
    // Puts that document in the book's month and returns the book's parameters, with the
    // substitution statement.
    livros::ParametrosRegistro notaGrande(const FormaLivro& f) {
        const QString nota = QString::fromLatin1(f.nota);
        const QString colunas = QString::fromLatin1(f.colunasCopiadas);
        database->host().exec(QStringLiteral("INSERT INTO %1 (id_nota_fiscal, documento, %2) "
                                             "SELECT 9100, 77777, %2 FROM %1 "
                                             "WHERE id_nota_fiscal = %3")
                                  .arg(nota, colunas)
                                  .arg(f.copia));
        database->host().exec(
            QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                "INSERT INTO %2_item (id_nota_fiscal, sequencia, cfop, valor_contabil, "
                "base_calculo_icms, aliquota_icms, valor_icms, base_calculo_icms_st, "
                "valor_icms_st) SELECT 9100, i, %3 + i - 1, 100 + i, 100 + i, 12, "
                "(100 + i) * 0.12, 200 + i, (200 + i) * 0.05 FROM n")
                .arg(linhasNota)
                .arg(nota)
                .arg(f.primeiroCfop));
        auto p = novembro(f.livro);
        p.resumoSubstituicao = true;
        return p;
    }
};

bool cfopDaNota(const FormaLivro& f, const QString& texto) {
    const int cfop = texto.toInt();
    return cfop >= f.primeiroCfop && cfop < f.primeiroCfop + linhasNota;
}

// Every tax line once, inside the body of its page, the block's pages after its first headed
// by "(continuação)", and the value carried from each page the sum of what the pages so far
// show; the substitution statement likewise, with its total.
TEST_P(PaginasRegistro, DocumentsAndStatementsTallerThanAPageGoOnOverThePages) {
    for (const FormaLivro* f : {&entrada, &saida}) {
        SCOPED_TRACE(f->nota);
        const std::vector<PdfPage> paginas = pdf(notaGrande(*f));

        std::map<int, int> linhas;
        std::map<int, int> demonstrativo;
        std::vector<size_t> paginasNota;
        std::vector<size_t> paginasDemonstrativo;
        double somaContabil = 0;
        for (size_t n = 0; n < paginas.size(); ++n) {
            SCOPED_TRACE(n + 1);
            const PdfPage& pagina = paginas[n];
            const double topo = pontos(f->cabecalho);
            const double fundo = pagina.size.height() - (6.35 + f->rodape) * pointsPerMm;
            bool nota = false;
            bool naDemonstracao = false;
            for (const PdfWord& palavra : pagina.words) {
                if (!cfopDaNota(*f, palavra.text))
                    continue;
                const bool naColuna = palavra.box.left() >= pontos(f->cfop.first) &&
                                      palavra.box.right() <= pontos(f->cfop.second);
                const bool noDemonstrativo = std::abs(palavra.box.right() - pontos(12.0)) < 1.0;
                if (!naColuna && !noDemonstrativo)
                    continue;
                ++(naColuna ? linhas : demonstrativo)[palavra.text.toInt()];
                (naColuna ? nota : naDemonstracao) = true;
                EXPECT_GE(palavra.box.top(), topo) << palavra.text.toStdString();
                EXPECT_LE(palavra.box.bottom(), fundo) << palavra.text.toStdString();
            }
            if (nota)
                paginasNota.push_back(n);
            if (naDemonstracao)
                paginasDemonstrativo.push_back(n);
            if (!pagina.contains(f->aTransportar))
                continue;
            // The accounting values this page shows, and what it carries on.
            for (const PdfWord& palavra : pagina.words)
                if (palavra.box.top() > topo && palavra.box.bottom() < fundo &&
                    palavra.box.left() >= pontos(f->contabil.first) &&
                    palavra.box.right() <= pontos(f->contabil.second) &&
                    !std::isnan(valor(palavra.text)))
                    somaContabil += valor(palavra.text);
            const QStringList levado =
                palavrasEntre(pagina, pagina.find(f->aTransportar).center().y(),
                              f->valorTransporte.first, f->valorTransporte.second);
            ASSERT_EQ(levado.size(), 1);
            EXPECT_NEAR(valor(levado.first()), somaContabil, 0.001);
            ASSERT_LT(n + 1, paginas.size());
            const PdfPage& seguinte = paginas[n + 1];
            EXPECT_EQ(palavrasEntre(seguinte, seguinte.find(f->transporte).center().y(),
                                    f->valorTransporte.first, f->valorTransporte.second),
                      levado);
        }
        EXPECT_EQ(linhas.size(), static_cast<size_t>(linhasNota));
        EXPECT_EQ(demonstrativo.size(), static_cast<size_t>(linhasNota));
        for (const auto& [cfop, vezes] : linhas)
            EXPECT_EQ(vezes, 1) << cfop;
        for (const auto& [cfop, vezes] : demonstrativo)
            EXPECT_EQ(vezes, 1) << cfop;

        ASSERT_GE(paginasNota.size(), 3u);
        for (size_t i = 0; i < paginasNota.size(); ++i) {
            EXPECT_EQ(paginasNota[i], paginasNota.front() + i);
            EXPECT_EQ(
                paginas[paginasNota[i]].contains(QStringLiteral("Documento 77777 (continuação)")),
                i > 0);
        }
        // The statement's pages after the totals carry no value.
        ASSERT_GE(paginasDemonstrativo.size(), 3u);
        for (size_t i = 1; i < paginasDemonstrativo.size(); ++i) {
            const PdfPage& pagina = paginas[paginasDemonstrativo[i]];
            EXPECT_TRUE(pagina.contains(QStringLiteral(
                "DEMOSTRATIVO ICMS SUBSTITUIÇÃO TRIBUTÁRIA POR CFOP (continuação)")));
            EXPECT_FALSE(pagina.contains(f->transporte));
        }
        // Its total adds every line of it, the demo's documents' and these.
        double totalLinhas = 0;
        QStringList total;
        for (const PdfPage& pagina : paginas)
            for (const PdfWord& palavra : pagina.words) {
                if (std::abs(palavra.box.right() - pontos(12.0)) >= 1.0)
                    continue;
                const QStringList icms = palavrasEntre(pagina, palavra.box.center().y(), 48, 72);
                if (palavra.text == u"Total")
                    total = icms;
                else if (palavra.text.contains(QRegularExpression(QStringLiteral("^\\d{4}$")))) {
                    // Only the CFOPs with substitution tax.
                    EXPECT_GT(valor(icms.value(0)), 0) << palavra.text.toStdString();
                    totalLinhas += valor(icms.value(0));
                }
            }
        ASSERT_EQ(total.size(), 1);
        EXPECT_NEAR(valor(total.first()), totalLinhas, 0.001);
        EXPECT_GT(totalLinhas, 4068.75);
    }
}

// Nothing the pages draw runs past the body into the page footer's room.
TEST_P(PaginasRegistro, RulesAndBoxesOfABrokenBlockStayInsideThePageBody) {
    for (const FormaLivro* f : {&entrada, &saida}) {
        SCOPED_TRACE(f->nota);
        RegistroIcmsIpi registro(notaGrande(*f), {});
        platform::report::ReportDocument& documento = registro.documento();
        int paginas = 0;
        while (documento.produceNext()) {
            const platform::report::Page& pagina = *documento.page(++paginas);
            SCOPED_TRACE(paginas);
            const double topo = 6.35 + f->cabecalho;
            const double fundo = pagina.paperSize.height() - 6.35 - f->rodape;
            for (const platform::report::PageItem& item : pagina.items) {
                double de = 0;
                double ate = 0;
                if (const auto* regra = std::get_if<platform::report::LineItem>(&item)) {
                    de = std::min(regra->from.y(), regra->to.y());
                    ate = std::max(regra->from.y(), regra->to.y());
                } else if (const auto* caixa = std::get_if<platform::report::BoxItem>(&item)) {
                    de = caixa->rect.top();
                    ate = caixa->rect.bottom();
                } else {
                    continue;
                }
                if (de >= topo - 0.01 && de < fundo) {
                    EXPECT_LE(ate, fundo + 0.01) << de << " " << ate;
                }
            }
        }
        EXPECT_GE(paginas, 4);
    }
}

// Which voided ranges each book lists: the series its company's parameters give the book,
// protocolled (or, for the exit book, voided at a point of sale), of a group company, created
// on a day of the period whatever the hour, of the state asked for.
TEST_P(PaginasRegistro, EachBookListsTheVoidedRangesOfItsSeriesProtocolledInThePeriod) {
    // Company 2 sends its freight in series 2; company 3 has no raw-material return series.
    database->host().exec(
        QStringLiteral("UPDATE parametros SET serie_nota_frete = '2' WHERE codigo_empresa = 2"));
    database->host().exec(QStringLiteral(
        "UPDATE parametros SET serie_dev_materia_prima = NULL WHERE codigo_empresa = 3"));
    const struct {
        bool nfce;
        int empresa;
        const char* criacao;
        const char* serie;
        const char* protocolo;
        const char* pdv;
        int inicial;
        bool entrada;
        bool saida;
    } faixas[] = {
        {false, 1, "2026-11-12 10:30:00", "2", "'150260000900001'", "NULL", 901, true, false},
        {false, 1, "2026-11-12 10:30:00", "3", "'150260000900002'", "NULL", 903, false, true},
        {false, 1, "2026-11-12 10:30:00", "4", "'150260000900003'", "NULL", 905, false, true},
        {false, 1, "2026-11-12 10:30:00", "7", "NULL", "NULL", 907, false, false},
        {false, 4, "2026-11-12 10:30:00", "1", "'150260000900004'", "NULL", 911, false, false},
        {false, 4, "2026-11-12 10:30:00", "7", "'150260000900005'", "NULL", 913, false, false},
        {false, 1, "2026-11-30 23:59:00", "1", "'150260000900006'", "NULL", 915, true, false},
        {false, 1, "2026-11-30 23:59:00", "7", "'150260000900007'", "NULL", 917, false, true},
        {false, 1, "2026-12-01 00:00:00", "1", "'150260000900008'", "NULL", 919, false, false},
        {false, 1, "2026-10-31 23:59:00", "7", "'150260000900009'", "NULL", 921, false, false},
        {false, 2, "2026-11-12 10:30:00", "2", "'150260000900010'", "NULL", 923, false, true},
        {false, 3, "2026-11-12 10:30:00", "1", "'150260000900011'", "NULL", 925, true, false},
        {false, 3, "2026-11-12 10:30:00", "7", "'150260000900012'", "NULL", 927, false, true},
        {true, 1, "2026-11-12 10:30:00", "1", "NULL", "", 931, false, false},
        {true, 4, "2026-11-12 10:30:00", "1", "'150260000900013'", "", 933, false, false},
        {true, 1, "2026-11-30 23:59:00", "1", "'150260000900014'", "", 935, false, true},
    };
    int id = 50;
    for (const auto& f : faixas)
        database->host().exec(
            f.nfce ? QStringLiteral("INSERT INTO nfce_inutilizacao (id_nfce_inutilizacao, "
                                    "codigo_empresa, data_criacao, serie, numero_inicial, "
                                    "numero_final, numero_protocolo) VALUES (%1, %2, '%3', '%4', "
                                    "%5, %5 + 1, %6)")
                         .arg(++id)
                         .arg(f.empresa)
                         .arg(QString::fromLatin1(f.criacao), QString::fromLatin1(f.serie))
                         .arg(f.inicial)
                         .arg(QString::fromLatin1(f.protocolo))
                   : QStringLiteral("INSERT INTO inutilizacao_nfe (id_inutilizacao_nfe, "
                                    "codigo_empresa, data_criacao, serie, numero_inicial, "
                                    "numero_final, numero_protocolo, id_pdv) VALUES (%1, %2, "
                                    "'%3', '%4', %5, %5 + 1, %6, %7)")
                         .arg(++id)
                         .arg(f.empresa)
                         .arg(QString::fromLatin1(f.criacao), QString::fromLatin1(f.serie))
                         .arg(f.inicial)
                         .arg(QString::fromLatin1(f.protocolo), QString::fromLatin1(f.pdv)));
    for (const FormaLivro* forma : {&entrada, &saida}) {
        SCOPED_TRACE(forma->nota);
        const auto listada = [](const std::vector<PdfPage>& paginas, int inicial) {
            const QString numeros = QStringLiteral("%1 a %2").arg(inicial).arg(inicial + 1);
            return std::any_of(paginas.begin(), paginas.end(),
                               [&](const PdfPage& p) { return p.contains(numeros); });
        };
        auto p = novembro(forma->livro);
        const std::vector<PdfPage> paginas = pdf(p);
        for (const auto& f : faixas)
            EXPECT_EQ(listada(paginas, f.inicial), forma == &entrada ? f.entrada : f.saida)
                << f.inicial;
        // Asked for another state than the companies', the book lists none of them.
        p.uf = QStringLiteral("SP");
        const std::vector<PdfPage> deSaoPaulo = pdf(p);
        for (const auto& f : faixas)
            EXPECT_FALSE(listada(deSaoPaulo, f.inicial)) << f.inicial;
    }
}

// The totals box (or the no-movement page's box) has an IPI row for a group with IPI (the
// demo's, company 1) and none for one without (company 4), whose tax lines may still be IPI's.
TEST_P(PaginasRegistro, OnlyAGroupWithIpiHasAnIpiTotalsRow) {
    for (const FormaLivro* f : {&entrada, &saida}) {
        SCOPED_TRACE(f->nota);
        for (const auto& [empresa, linhas] : {std::pair{1, 1}, std::pair{4, 0}})
            for (const QDate& inicio : {QDate(2026, 11, 1), QDate(2020, 1, 1)}) {
                auto p = novembro(f->livro);
                p.grupo = livros::grupoDaEmpresa(livros::gruposEmpresa(), empresa);
                p.inicial = inicio;
                p.final = inicio.addMonths(1).addDays(-1);
                int rotulos = 0;
                for (const PdfPage& pagina : pdf(p))
                    for (const PdfWord& palavra : pagina.words)
                        if (palavra.text == u"IPI" &&
                            std::abs(palavra.box.right() - pontos(f->rotulosAte)) < 1.0)
                            ++rotulos;
                EXPECT_EQ(rotulos, linhas)
                    << empresa << " " << inicio.toString(Qt::ISODate).toStdString();
            }
    }
}

LIVROS_ON_BOTH_ENGINES(PaginasRegistro);

} // namespace
