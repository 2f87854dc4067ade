/*
 * Implements the spreadsheet application with an in-memory workbook: cells and column widths are
 * collected in maps during the export, and salvaComo writes them all to one sheet through
 * platform::xlsx::WorkbookWriter. adicionaPasta must come before any write or save, and sai ends
 * the workbook; the interface's 1-based rows and columns become the writer's 0-based ones.
 */
#include "forms/exportacao_planilha.h"

#include "platform/error.h"
#include "platform/xlsx/workbook_writer.h"

#include <QMap>
#include <variant>

namespace livros {

namespace {

// The workbook is kept in memory and written in one go by "save as", the first moment its
// file name is known.
class PlanilhaXlsx : public AplicativoPlanilha {
public:
    void adicionaPasta() override {
        // A new workbook discards the cells and widths of the previous one.
        m_celulas.clear();
        m_larguras.clear();
        m_temPasta = true;
    }
    double larguraColuna(int coluna) const override {
        // This read works without a workbook; a column never set reports the default of 8.43.
        return m_larguras.value(coluna, larguraPadrao);
    }
    void defineLarguraColuna(int coluna, double largura) override {
        exigePasta();
        m_larguras.insert(coluna, largura);
    }
    void escreveNumero(int linha, int coluna, double valor) override {
        escreve(linha, coluna, valor);
    }
    void escreveDataHora(int linha, int coluna, const QDateTime& valor) override {
        escreve(linha, coluna, valor);
    }
    void escreveTexto(int linha, int coluna, const QString& texto) override {
        escreve(linha, coluna, texto);
    }
    void salvaComo(const QString& caminho) override {
        exigePasta();
        platform::xlsx::WorkbookWriter pasta(caminho);
        pasta.addSheet(QStringLiteral("Plan1"));
        // QMap iterates in key order, so columns, and cells row by row, go out in ascending order;
        // cell (2,3) becomes the writer's row 1, column 2.
        for (auto it = m_larguras.cbegin(); it != m_larguras.cend(); ++it)
            pasta.setColumnWidth(it.key() - 1, it.value());
        for (auto it = m_celulas.cbegin(); it != m_celulas.cend(); ++it) {
            const int linha = it.key().first - 1;
            const int coluna = it.key().second - 1;
            if (const auto* numero = std::get_if<double>(&it.value()))
                pasta.writeNumber(linha, coluna, *numero);
            else if (const auto* momento = std::get_if<QDateTime>(&it.value()))
                pasta.writeDateTime(linha, coluna, *momento);
            else
                pasta.writeText(linha, coluna, std::get<QString>(it.value()));
        }
        pasta.save();
    }
    // Only the flag is cleared; the collected cells stay until the next adicionaPasta.
    void sai() override { m_temPasta = false; }

private:
    using Valor = std::variant<double, QDateTime, QString>;
    static constexpr double larguraPadrao = 8.43;

    void exigePasta() const {
        if (!m_temPasta)
            throw platform::Error(QStringLiteral("The spreadsheet application has no workbook"));
    }
    void escreve(int linha, int coluna, Valor valor) {
        exigePasta();
        // Writing a cell again replaces both its value and its type.
        m_celulas.insert({linha, coluna}, std::move(valor));
    }

    bool m_temPasta = false;
    QMap<QPair<int, int>, Valor> m_celulas;
    QMap<int, double> m_larguras;
};

} // namespace

std::unique_ptr<AplicativoPlanilha> iniciaAplicativoPlanilha() {
    return std::make_unique<PlanilhaXlsx>();
}

} // namespace livros
