/*
 * Builds an in-memory report for print tests: a one-column pipeline feeds a detail band that
 * prints field N, and the page footer prints a label and the page number. Both public constructors
 * turn their input into rows and delegate to the private one, which wires the pipeline, the cache
 * setting and a counting callback into definicao.
 */
#pragma once

#include "forms/tf_preview_relatorio.h"
#include "platform/report/memory_pipeline.h"
#include "platform/report/report.h"
#include "platform/report/report_document.h"
#include "platform/report/text_components.h"

// A report of `paginas` A4 pages, one row each (its number, or the text given for the page),
// "Pag.: n" at the foot; it counts how many times it was produced from the start.
struct RelatorioTeste {
    platform::report::MemoryPipeline linhas;
    platform::report::Report definicao{QStringLiteral("Teste")};
    // Declared after definicao because it is built from it, and members are initialised in
    // declaration order.
    platform::report::ReportDocument documento{definicao};
    int geracoes = 0;

    explicit RelatorioTeste(int paginas = 5, bool cache = true)
        : RelatorioTeste(numeros(paginas), cache) {}
    explicit RelatorioTeste(const QStringList& textos, bool cache = true)
        : RelatorioTeste(linhasDe(textos), cache) {}

    livros::Relatorio relatorio() { return {definicao, documento}; }

private:
    RelatorioTeste(std::vector<QVariantList> linhasDasPaginas, bool cache)
        : linhas({QStringLiteral("N")}, std::move(linhasDasPaginas)) {
        using namespace platform::report;
        // definicao keeps the address of linhas, and the callback below captures this, so the
        // object must stay where it was built.
        definicao.setPipeline(&linhas);
        definicao.setCacheEnabled(cache);
        definicao.setBeforePrint([this] { ++geracoes; });
        definicao.detail().setHeight(250);
        definicao.detail().add<FieldText>(QStringLiteral("txtN"), QRectF(0, 0, 150, 5),
                                          QStringLiteral("N"), arial(10));
        definicao.pageFooter().setHeight(5);
        definicao.pageFooter().add<Label>(QStringLiteral("lblPag"), QRectF(100, 0, 10, 4),
                                          QStringLiteral("Pag.:"), arial(8));
        definicao.pageFooter().add<SystemVariable>(QStringLiteral("varPagina"),
                                                   QRectF(110, 0, 10, 4),
                                                   SystemVariable::Kind::PageNumber, arial(8));
    }

    // One row per page, numbered from 1: 3 gives {1},{2},{3}; 0 or less gives no rows.
    static std::vector<QVariantList> numeros(int quantos) {
        std::vector<QVariantList> linhas;
        for (int i = 1; i <= quantos; ++i)
            linhas.push_back({i});
        return linhas;
    }
    // One row per text, in the given order; an empty list gives no rows.
    static std::vector<QVariantList> linhasDe(const QStringList& textos) {
        std::vector<QVariantList> linhas;
        for (const QString& texto : textos)
            linhas.push_back({texto});
        return linhas;
    }
};
