/*
 * Checks the accounting-inconsistency list window against rows written straight into
 * inconsistencia_contabilizacao, on each database engine through LIVROS_ON_BOTH_ENGINES. Each test
 * fills the table first and only then builds the window, whose row count is read right after
 * construction. One test reads the grid through its model and header. The other presses the print
 * button while ImpressoraTeste writes the job to a PDF, whose words are then searched.
 */
#include "forms/tf_processar_contabilizacao_inconsistencia.h"
#include "platform/ui/data_grid.h"
#include "session/consultas.h"
#include "support/impressora_teste.h"
#include "support/library_fixture.h"
#include "support/pdf_words.h"

#include <QHeaderView>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class InconsistencyList : public support::LibraryTest {
protected:
    // Records `quantas` inconsistencies, the first with a description of 300 characters.
    void registra(int quantas) {
        // This is company 1's only row and its only NFe row. descricaoLonga gives 6 × 45 + 16 =
        // 286 characters, which is longer than the grid's 250-character cut.
        database->host().exec(
            QStringLiteral("INSERT INTO inconsistencia_contabilizacao (codigo_empresa, data, "
                           "chave, especie, documento, descricao_erro) VALUES (1, '2026-11-05', "
                           "4512, 'NFe', '4512', ?)"),
            {descricaoLonga()});
        // The recursive CTE counts i from 2 up to quantas and adds one CTe row per value for
        // company 2, so registra(3) gives CT-2 and CT-3 besides the first row. The seed value 2 is
        // produced even when quantas is below 2.
        database->host().exec(
            QStringLiteral(
                "INSERT INTO inconsistencia_contabilizacao (codigo_empresa, data, chave, especie, "
                "documento, descricao_erro) WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + "
                "1 "
                "FROM n WHERE i < %1) SELECT 2, '2026-11-06', i, 'CTe', 'CT-' || i, 'Centro de "
                "custo inexistente' FROM n")
                .arg(quantas));
    }
    static QString descricaoLonga() {
        return QStringLiteral("Conta contábil não informada para o produto. ").repeated(6) +
               QStringLiteral("FIM DA DESCRIÇÃO");
    }
};

TEST_P(InconsistencyList, TheGridShowsTheColumnsTheCutDescriptionAndTheCount) {
    registra(1234);
    livros::TF_ProcessarContabilizacaoInconsistencia janela;
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Inconsistências Contábeis"));
    EXPECT_EQ(janela.linhas(), 1234);
    EXPECT_EQ(janela.lblTotal->text(), QStringLiteral("Total:1.234"));
    const auto* grade = janela.cxGrid1;
    QStringList titulos;
    // Walks the visual positions and maps each one to its logical column, so the titles come out
    // in the order the user sees them and hidden columns are left out.
    for (int visual = 0; visual < grade->model()->columnCount(); ++visual) {
        const int coluna = grade->horizontalHeader()->logicalIndex(visual);
        if (!grade->isColumnHidden(coluna))
            titulos << grade->model()->headerData(coluna, Qt::Horizontal).toString();
    }
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Empresa"), QStringLiteral("Data"),
                                    QStringLiteral("Chave"), QStringLiteral("Espécie"),
                                    QStringLiteral("Documento"), QStringLiteral("Descrição")}));
    // The column is found by its field name because its visual place says nothing about its index
    // in the model.
    const int descricao = static_cast<const platform::ui::QueryTableModel*>(grade->model())
                              ->columnOf(QStringLiteral("DESCRICAO"));
    // Row 0 is the long-description row, and the grid holds only its first 250 characters, so its
    // closing words are missing here.
    EXPECT_EQ(grade->model()->index(0, descricao).data().toString(), descricaoLonga().left(250));
    const int data = static_cast<const platform::ui::QueryTableModel*>(grade->model())
                         ->columnOf(QStringLiteral("DATA"));
    EXPECT_EQ(grade->model()->index(0, data).data().toString(), QStringLiteral("05/11/2026"));
    // The length check comes first, so a wrong date pattern fails on its own before the exact
    // comparison with the server's date.
    EXPECT_EQ(janela.periodoContabil().size(), QStringLiteral("01/01/2026 a 01/01/2026").size());
    const QString hoje = livros::DataHoraServidor().date().toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(janela.periodoContabil(), hoje + QStringLiteral(" a ") + hoje);
    EXPECT_EQ(janela.empresaContabil(), QStringLiteral("FRIGORÍFICO PANTANAL LTDA - MATRIZ"));
}

TEST_P(InconsistencyList, ThePrintedListCarriesTheHeaderAndTheWholeDescription) {
    registra(3);
    livros::TF_ProcessarContabilizacaoInconsistencia janela;
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("inconsistencias.pdf"));
    ImpressoraTeste impressora(pdf, {});
    janela.B_Imprime->click();
    EXPECT_EQ(impressora.chamadas, 1);
    const auto paginas = readPdf(pdf);
    ASSERT_EQ(paginas.size(), 1u);
    const PdfPage& pagina = paginas.front();
    EXPECT_TRUE(pagina.contains(QStringLiteral("Relação Inconsistências Contabilização")));
    EXPECT_TRUE(pagina.contains(QStringLiteral("FRIGORÍFICO PANTANAL LTDA - MATRIZ")));
    EXPECT_TRUE(pagina.contains(janela.periodoContabil()));
    // Unlike the grid, the printout keeps the whole description, so its closing words appear on
    // the page.
    EXPECT_TRUE(pagina.contains(QStringLiteral("FIM DA DESCRIÇÃO")));
    EXPECT_TRUE(pagina.contains(QStringLiteral("CT-3")));
    EXPECT_TRUE(pagina.contains(QStringLiteral("Vorda - Sistemas Corporativos - RB")));
    // The long description wraps: the row after it starts below its last line.
    EXPECT_LT(pagina.find(QStringLiteral("FIM DA DESCRIÇÃO")).top(),
              pagina.find(QStringLiteral("CT-2")).top());
}

LIVROS_ON_BOTH_ENGINES(InconsistencyList);

} // namespace
