/*
 * Places labels, fields, sums, rules and shapes on a report band, each given a rectangle in
 * millimetres. Text pieces take their height from alturaLinha of their font size. Formatted fields
 * and sums shrink their font to fit their cell.
 */
#include "registers/componentes_registro.h"

#include <cmath>

namespace livros::componentes {

using platform::report::Line;

double alturaLinha(double pontos) {
    constexpr double mmPorPonto = 25.4 / 72.0;
    // Converts points to millimetres, multiplies by 1.16 for line spacing, and rounds up to a
    // tenth: 10 pt is 3.528 mm, 4.092 with spacing, so 4.1.
    return std::ceil(pontos * mmPorPonto * 1.16 * 10.0) / 10.0;
}

Label& rotulo(Band& band, const QString& nome, double x, double y, double largura,
              const QString& texto, const FontStyle& fonte, Align alinhamento) {
    return band.add<Label>(nome, QRectF(x, y, largura, alturaLinha(fonte.pointSize)), texto, fonte,
                           alinhamento);
}

FieldText& campo(Band& band, const QString& nome, double x, double y, double largura,
                 const QString& coluna, const FontStyle& fonte, Align alinhamento,
                 const QString& formato) {
    auto& field = band.add<FieldText>(nome, QRectF(x, y, largura, alturaLinha(fonte.pointSize)),
                                      coluna, fonte, alinhamento);
    // Only a formatted field shrinks to fit; a plain text field keeps its font size.
    if (!formato.isEmpty()) {
        field.setDisplayFormat(formato);
        field.setShrinkToFit(true);
    }
    return field;
}

RunningSum& soma(Band& band, const QString& nome, double x, double y, double largura,
                 const QString& coluna, const QString& formato, const FontStyle& fonte) {
    auto& sum = band.add<RunningSum>(nome, QRectF(x, y, largura, alturaLinha(fonte.pointSize)),
                                     coluna, formato, fonte, Align::Right);
    sum.setShrinkToFit(true);
    return sum;
}

Label& rotuloAjustado(Band& band, const QString& nome, double x, double y, const QString& texto,
                      const FontStyle& fonte, Align alinhamento) {
    // The width starts at 0, and auto-size gives the label its width from the text.
    Label& label = band.add<Label>(nome, QRectF(x, y, 0.0, alturaLinha(fonte.pointSize)), texto,
                                   fonte, alinhamento);
    label.setAutoSize(true);
    return label;
}

void linhaHorizontal(Band& band, double x1, double x2, double y) {
    // A rule is a rectangle of zero height from x1 to x2, and a vertical one is a rectangle of
    // zero width.
    band.add<Line>(QString(), QRectF(x1, y, x2 - x1, 0.0), Line::Direction::Horizontal);
}

void linhaVertical(Band& band, double x, double y1, double y2, bool ateOFim) {
    auto& line = band.add<Line>(QString(), QRectF(x, y1, 0.0, y2 - y1), Line::Direction::Vertical);
    line.setStretchesWithBand(ateOFim);
}

Shape& barraPrata(Band& band, const QString& nome, double x, double y, double largura,
                  double altura) {
    return band.add<Shape>(nome, QRectF(x, y, largura, altura), prata, false);
}

Shape& moldura(Band& band, const QString& nome, double x, double y, double largura, double altura) {
    return band.add<Shape>(nome, QRectF(x, y, largura, altura), QColor(), true);
}

void titulosColunas(Band& band, const QList<Titulo>& titulos, double y, const FontStyle& fonte) {
    const double linha = alturaLinha(fonte.pointSize);
    for (const Titulo& titulo : titulos) {
        const double largura = titulo.ate - titulo.de;
        // A one-line heading moves down half a line so it sits centred in the space of two lines;
        // a two-line heading fills both lines from y.
        const double topo = titulo.linha2 ? y : y + linha / 2.0;
        rotulo(band, QString(), titulo.de, topo, largura, QString::fromUtf8(titulo.linha1), fonte,
               Align::Center);
        if (titulo.linha2)
            rotulo(band, QString(), titulo.de, y + linha, largura, QString::fromUtf8(titulo.linha2),
                   fonte, Align::Center);
    }
}

} // namespace livros::componentes
