// The preview's zoom: the list, the steps and the zoom remembered.
#include "forms/num_edit.h"
#include "forms/tf_preview.h"
#include "forms/zoom_visualizacao.h"

#include <QComboBox>

namespace livros {

// An index outside itensZoom, such as -1 from a cleared combo, leaves the zoom as it is; either
// way the focus goes back to NumEdit1.
void TF_Preview::AdrockComboBox1Change(int item) {
    if (item >= 0 && item < int(std::size(itensZoom))) {
        const ZoomVisualizacao& zoom = itensZoom[item].zoom;
        ppViewer1->setZoom(zoom.ajuste, zoom.percentual);
        lembraZoom(zoom);
    }
    NumEdit1->setFocus(Qt::OtherFocusReason);
}

void TF_Preview::passoZoom(bool aumenta) {
    // A wheel step always becomes a percentage zoom, counted from the current effective
    // percentage, so a fit steps from the size it showed.
    const ZoomVisualizacao zoom{VisorPaginas::Ajuste::Percentual,
                                proximoZoom(ppViewer1->percentualAtual(), aumenta)};
    aplicaZoom(zoom);
    lembraZoom(zoom);
}

void TF_Preview::aplicaZoom(const ZoomVisualizacao& zoom) {
    // The blocker keeps the combo from emitting its change signals while its index is set here.
    const QSignalBlocker semEfeito(AdrockComboBox1);
    AdrockComboBox1->setCurrentIndex(itemDoZoom(zoom));
    ppViewer1->setZoom(zoom.ajuste, zoom.percentual);
}

} // namespace livros
