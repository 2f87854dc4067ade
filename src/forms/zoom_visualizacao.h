#pragma once

#include "forms/tf_preview_visor.h"

#include <QString>

namespace livros {

// The preview's zoom: a fit of the page to the view, or a percentage of the real size between
// zoomMinimo and zoomMaximo.
struct ZoomVisualizacao {
    VisorPaginas::Ajuste ajuste = VisorPaginas::Ajuste::LarguraPagina;
    int percentual = 100;

    bool operator==(const ZoomVisualizacao&) const = default;
};

inline constexpr int zoomMinimo = 25;
inline constexpr int zoomMaximo = 400;
// The percentages that Ctrl++ and Ctrl+- (and Ctrl with the mouse wheel) step through.
inline constexpr int passosZoom[] = {25, 50, 75, 100, 125, 150, 200, 300, 400};

// The step after `atual` (the percentage shown now, a fit's included) in that direction; past
// the last step, the limit of that side (a zoom at a limit stays there).
int proximoZoom(double atual, bool aumenta);

// The zoom the user last chose in any preview, remembered in the user's settings; the page's
// width when none was, or when what was kept is not a zoom (a percentage is taken at its
// nearest step, so one past a limit at the limit).
ZoomVisualizacao zoomLembrado();
void lembraZoom(const ZoomVisualizacao& zoom);

} // namespace livros
