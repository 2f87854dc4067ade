#pragma once

#include "platform/report/band.h"
#include "platform/report/graphic_components.h"
#include "platform/report/running_sum.h"
#include "platform/report/text_components.h"

#include <QColor>

namespace livros::componentes {

using platform::report::Align;
using platform::report::Band;
using platform::report::FieldText;
using platform::report::FontStyle;
using platform::report::Label;
using platform::report::RunningSum;
using platform::report::Shape;

// The pieces the register layouts are made of, placed in millimetres from the band's corner.

inline const QColor prata = QColor(192, 192, 192);

// The height a line of text of that size takes (the font's line spacing, rounded up).
double alturaLinha(double pontos);

Label& rotulo(Band& band, const QString& nome, double x, double y, double largura,
              const QString& texto, const FontStyle& fonte, Align alinhamento = Align::Left);
// A field of the band's row; with a number format it is an amount, which is always written
// whole: in a smaller size of its font, for that cell alone, where the cell is too narrow.
FieldText& campo(Band& band, const QString& nome, double x, double y, double largura,
                 const QString& coluna, const FontStyle& fonte, Align alinhamento = Align::Left,
                 const QString& formato = QString());
// A sum, right-aligned and written whole like an amount field.
RunningSum& soma(Band& band, const QString& nome, double x, double y, double largura,
                 const QString& coluna, const QString& formato, const FontStyle& fonte);
// A text that sizes itself: grows leftwards from `direita` (right-aligned) or rightwards from
// `x` (left-aligned).
Label& rotuloAjustado(Band& band, const QString& nome, double x, double y, const QString& texto,
                      const FontStyle& fonte, Align alinhamento);
void linhaHorizontal(Band& band, double x1, double x2, double y);
// A vertical rule; `ateOFim` runs it on to the bottom of the band however far it grows.
void linhaVertical(Band& band, double x, double y1, double y2, bool ateOFim = false);
Shape& barraPrata(Band& band, const QString& nome, double x, double y, double largura,
                  double altura);
Shape& moldura(Band& band, const QString& nome, double x, double y, double largura, double altura);

// A column heading of one or two lines centred in the cell between two rules.
struct Titulo {
    double de;
    double ate;
    const char* linha1;
    const char* linha2 = nullptr;
};
void titulosColunas(Band& band, const QList<Titulo>& titulos, double y, const FontStyle& fonte);

} // namespace livros::componentes
