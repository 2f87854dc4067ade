#pragma once

#include "forms/tf_preview_visor.h"

#include <QString>
#include <iterator>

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

// The preview's zoom list: the fits, then every step, so that the list always shows the zoom
// in force.
struct ItemZoom {
    const char16_t* texto;
    ZoomVisualizacao zoom;
};
inline constexpr ItemZoom itensZoom[] = {
    {u"Largura da Página", {VisorPaginas::Ajuste::LarguraPagina, 100}},
    {u"Página Inteira", {VisorPaginas::Ajuste::PaginaInteira, 100}},
    {u"Tamanho Normal", {VisorPaginas::Ajuste::Percentual, 100}},
    {u"25%", {VisorPaginas::Ajuste::Percentual, 25}},
    {u"50%", {VisorPaginas::Ajuste::Percentual, 50}},
    {u"75%", {VisorPaginas::Ajuste::Percentual, 75}},
    {u"100%", {VisorPaginas::Ajuste::Percentual, 100}},
    {u"125%", {VisorPaginas::Ajuste::Percentual, 125}},
    {u"150%", {VisorPaginas::Ajuste::Percentual, 150}},
    {u"200%", {VisorPaginas::Ajuste::Percentual, 200}},
    {u"300%", {VisorPaginas::Ajuste::Percentual, 300}},
    {u"400%", {VisorPaginas::Ajuste::Percentual, 400}},
};
static_assert(std::size(itensZoom) == 3 + std::size(passosZoom));

// The list's item of a zoom: a percentage is its step's ("100%", not "Tamanho Normal").
int itemDoZoom(const ZoomVisualizacao& zoom);

// The step after `atual` (the percentage shown now, a fit's included) in that direction; past
// the last step, the limit of that side (a zoom at a limit stays there).
int proximoZoom(double atual, bool aumenta);

// The zoom the user last chose in any preview, remembered in the user's settings; the page's
// width when none was, or when what was kept is not a zoom (a percentage is taken at its
// nearest step, so one past a limit at the limit).
ZoomVisualizacao zoomLembrado();
void lembraZoom(const ZoomVisualizacao& zoom);

} // namespace livros
