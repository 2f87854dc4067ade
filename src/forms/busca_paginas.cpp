/*
 * Finds a text in a page's text runs by comparing accent- and case-folded copies of both. Each
 * match is then measured with the run's font on the original text to give its rectangle.
 */
#include "forms/busca_paginas.h"

#include "platform/report/font_table.h"
#include "platform/report/page.h"

namespace livros {

namespace {

// The text with each letter in its plain lower-case form, one character for one, so that
// positions in it are positions in the original.
QString semAcentos(const QString& texto) {
    QString plano;
    plano.reserve(texto.size());
    for (const QChar letra : texto) {
        const QString decomposta = QString(letra).normalized(QString::NormalizationForm_D);
        // Only the first character of the decomposition is kept, case-folded: "Ã" decomposes to
        // "A" followed by a combining tilde and becomes "a". Emitting exactly one character per
        // input character keeps match positions valid in the original.
        plano.append(decomposta.isEmpty() ? letra : decomposta.at(0).toCaseFolded());
    }
    return plano;
}

} // namespace

std::vector<QRectF> ocorrencias(const platform::report::Page& pagina,
                                platform::report::FontTable& fontes, const QString& texto) {
    std::vector<QRectF> achadas;
    const QString procurado = semAcentos(texto.trimmed());
    if (procurado.isEmpty())
        return achadas;
    for (const platform::report::PageItem& item : pagina.items) {
        const auto* run = std::get_if<platform::report::TextItem>(&item);
        if (!run)
            continue;
        const QString plano = semAcentos(run->text);
        // The next search starts after the end of the match, so overlapping matches are not
        // reported: "aa" in "aaa" gives one rectangle, at 0.
        for (qsizetype inicio = plano.indexOf(procurado); inicio >= 0;
             inicio = plano.indexOf(procurado, inicio + procurado.size())) {
            const QStringView original(run->text);
            // Widths are measured on the original, accented text, so the rectangle follows the
            // glyphs that were printed.
            const double x = run->origin.x() + fontes.width(run->font, original.left(inicio));
            const double largura = fontes.width(run->font, original.mid(inicio, procurado.size()));
            // The run's origin is its baseline, so the top lies one ascent above it and the height
            // is the font's line height.
            const double topo = run->origin.y() - fontes.ascent(run->font);
            achadas.emplace_back(x, topo, largura, fontes.lineHeight(run->font));
        }
    }
    return achadas;
}

} // namespace livros
