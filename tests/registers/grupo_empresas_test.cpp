/*
 * Checks, per engine, that the ICMS/IPI register of a company group lists the documents of every
 * member of the group. SetUp writes the companies into a demo host database with one entry
 * document each, numbered 9000 plus the company's code. It then opens an ADMIN session and starts
 * the library. The test looks up the groups of companies 7 and 110, writes each group's register
 * to a PDF and searches the words read back for the heading's company name and every member's
 * document number. TearDown shuts the library down before dropping the database.
 */
#include "fiscal_data.h"
#include "host_database.h"
#include "plugin/lifecycle.h"
#include "registers/grupos_empresa.h"
#include "registers/registro_fixture.h"

using livros::ParametrosRegistro;

namespace {

// Companies grouped by tax number and registration: one group of the codes 3, 7 and 12 (12
// alone with IPI), and one of 25 companies whose code list is far longer than 60 characters;
// one entry each. Company 200, which the user may not work with, is in no group.
class GrupoEmpresas : public support::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        // A skipped test has no database to fill, so setup stops here.
        if (IsSkipped())
            return;
        host::FiscalData dados;
        const auto empresa = [](int codigo, const char* cgc) {
            return host::Empresa{codigo,
                                 QStringLiteral("Empresa %1").arg(codigo),
                                 QString::fromLatin1(cgc),
                                 QStringLiteral("283456781"),
                                 QStringLiteral("MS"),
                                 0};
        };
        for (int codigo : {3, 7, 12})
            dados.empresas.append(empresa(codigo, "03304126000106"));
        // After the loop, last() is company 12, so it is the only member of its group with IPI
        // set.
        dados.empresas.last().incideIpi = 1;
        dados.empresas.append(empresa(200, "08456213000179"));
        dados.empresas.last().permitida = false;
        for (int codigo = 100; codigo < 125; ++codigo)
            dados.empresas.append(empresa(codigo, "47508231000149"));
        dados.participantes.append({1, QStringLiteral("Fornecedor"), QStringLiteral("1"),
                                    QStringLiteral("1"), QStringLiteral("SP")});
        // Each company, company 200 included, gets one entry whose id and company are its code and
        // whose number is 9000 plus the code. This lets the test find each member in the PDF by
        // that number.
        for (const host::Empresa& e : dados.empresas)
            dados.entradas.append({.id = e.codigo,
                                   .empresa = e.codigo,
                                   .participante = 1,
                                   .emissao = QDate(2026, 11, 2),
                                   .entrada = QDate(2026, 11, 3),
                                   .especie = QStringLiteral("NFe"),
                                   .modelo = 55,
                                   .serie = 1,
                                   .documento = 9000 + e.codigo,
                                   .categoria = 1,
                                   .itens = {{.cfop = 2102, .valorContabil = 100}}});
        database->host().exec(QStringLiteral("DELETE FROM config_vorda"));
        host::writeReferenceData(database->host());
        host::writeFiscalData(database->host(), dados, QStringLiteral("ADMIN"));
        // The session is opened before the library starts, and LANGUAGE is written after startUp
        // and before dbSync; the setup keeps this order.
        database->host().openSession(QStringLiteral("ADMIN"), 7);
        livros::startUp();
        database->host().writeSessionRows({{QStringLiteral("LANGUAGE"), QStringLiteral("1")}});
        livros::dbSync(database->host().handle());
    }
    void TearDown() override {
        // The library is shut down while its database still exists; the database is dropped only
        // afterwards.
        livros::libExit();
        database.reset();
    }
};

TEST_P(GrupoEmpresas, EveryCompanyOfAGroupIsInTheRegisterHoweverLongItsCodeList) {
    const QList<livros::GrupoEmpresa> grupos = livros::gruposEmpresa();
    ASSERT_EQ(grupos.size(), 2);
    for (const int codigo : {7, 110}) {
        const std::optional<livros::GrupoEmpresa> grupo = livros::grupoDaEmpresa(grupos, codigo);
        ASSERT_TRUE(grupo);
        QList<int> codigos = livros::codigosDoGrupo(*grupo);
        // Sorting puts the lowest code first, which is the company named in the page heading.
        std::sort(codigos.begin(), codigos.end());
        ParametrosRegistro p;
        p.grupo = grupo;
        p.inicial = QDate(2026, 11, 1);
        p.final = QDate(2026, 11, 30);
        p.numeroLivro = 1;
        p.numeroFolha = 2;
        QTemporaryDir pasta;
        livros::RegistroIcmsIpi registro(p, {});
        platform::report::WholeFile gravado(pasta.filePath(QStringLiteral("r.pdf")));
        registro.gravaPdf(gravado);
        gravado.commit();
        QString texto;
        // Words are joined with a trailing space each, so "Empresa 3 " cannot match inside
        // "Empresa 30".
        for (const PdfPage& pagina : readPdf(pasta.filePath(QStringLiteral("r.pdf"))))
            for (const PdfWord& palavra : pagina.words)
                texto += palavra.text + u' ';
        // The group is its lowest code's: its name heads the pages.
        EXPECT_TRUE(texto.contains(QStringLiteral("Empresa: Empresa %1 ").arg(codigos.first())));
        if (codigo == 7) {
            EXPECT_EQ(grupo->codigo_empresa, 3);
            EXPECT_EQ(codigos, (QList<int>{3, 7, 12}));
            EXPECT_EQ(grupo->incide_ipi, 1);
        } else {
            // The 25 codes 100 to 124 already take 75 digits, before any separators, which is well
            // past 60 characters.
            EXPECT_GT(grupo->empresas_agrupadas.size(), 60);
            EXPECT_EQ(codigos.size(), 25);
            EXPECT_EQ(grupo->incide_ipi, 0);
        }
        // For example, company 110 must show its document 9110.
        for (const int c : codigos)
            EXPECT_TRUE(texto.contains(QString::number(9000 + c))) << c;
    }
}

LIVROS_ON_BOTH_ENGINES(GrupoEmpresas);

} // namespace
