#include "forms/zoom_visualizacao.h"

#include <QSettings>
#include <algorithm>
#include <cmath>

namespace livros {

namespace {

constexpr char chaveZoom[] = "visualizacao/zoom";
constexpr char larguraPagina[] = "largura-da-pagina";
constexpr char paginaInteira[] = "pagina-inteira";

// The user's settings of the library's windows (the book windows keep their choices there too).
QSettings preferencias() {
    return QSettings(QStringLiteral("livros-fiscais"), QStringLiteral("janelas"));
}

} // namespace

int itemDoZoom(const ZoomVisualizacao& zoom) {
    for (int i = int(std::size(itensZoom)) - 1; i >= 0; --i)
        if (itensZoom[i].zoom.ajuste == zoom.ajuste &&
            (zoom.ajuste != VisorPaginas::Ajuste::Percentual || itensZoom[i].zoom == zoom))
            return i;
    return 0;
}

int proximoZoom(double atual, bool aumenta) {
    // Half a percent either way is the same step (a fit seldom lands on a whole percentage).
    if (aumenta) {
        for (const int passo : passosZoom)
            if (passo > atual + 0.5)
                return passo;
    } else {
        for (auto passo = std::rbegin(passosZoom); passo != std::rend(passosZoom); ++passo)
            if (*passo < atual - 0.5)
                return *passo;
    }
    return static_cast<int>(std::lround(std::clamp<double>(atual, zoomMinimo, zoomMaximo)));
}

ZoomVisualizacao zoomLembrado() {
    const QString guardado = preferencias().value(QLatin1String(chaveZoom)).toString();
    if (guardado == QLatin1String(paginaInteira))
        return {VisorPaginas::Ajuste::PaginaInteira, 100};
    bool numero = false;
    const int percentual = guardado.toInt(&numero);
    if (!numero)
        return {};
    // The nearest step (the first of two as near), a limit's included.
    int passo = passosZoom[0];
    for (const int candidato : passosZoom)
        if (std::abs(candidato - percentual) < std::abs(passo - percentual))
            passo = candidato;
    return {VisorPaginas::Ajuste::Percentual, passo};
}

void lembraZoom(const ZoomVisualizacao& zoom) {
    QSettings guardado = preferencias();
    switch (zoom.ajuste) {
    case VisorPaginas::Ajuste::LarguraPagina:
        guardado.setValue(QLatin1String(chaveZoom), QLatin1String(larguraPagina));
        break;
    case VisorPaginas::Ajuste::PaginaInteira:
        guardado.setValue(QLatin1String(chaveZoom), QLatin1String(paginaInteira));
        break;
    case VisorPaginas::Ajuste::Percentual:
        guardado.setValue(QLatin1String(chaveZoom), zoom.percentual);
        break;
    }
}

} // namespace livros
