/*
 * Draws one produced report page at a zoom inside a scroll area. VisorPaginas owns a Folha child
 * that holds the shared page, the font table, the highlight rectangles and the current highlight
 * index. VisorPaginas works out the scale in pixelsPorMm and sizes the sheet in redimensiona, and
 * Folha reads the same scale back each time it paints. A change of page or zoom ends in
 * redimensiona, and a change of highlights ends in an update, so the sheet is redrawn. With a fit
 * zoom, resizing the view recomputes the scale.
 */
#include "forms/tf_preview_visor.h"

#include "platform/report/page.h"
#include "platform/report/page_renderer.h"

#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace livros {

// The sheet the page is drawn on; its size is the page's at the zoom plus the space around.
class VisorPaginas::Folha : public QWidget {
public:
    explicit Folha(VisorPaginas& visor) : QWidget(&visor), m_visor(visor) {}

    std::shared_ptr<const platform::report::Page> pagina;
    // Points at the table passed to mostra, which is not owned here; it must outlive the page it
    // is shown with, since paintEvent dereferences it.
    const platform::report::FontTable* fontes = nullptr;
    std::vector<QRectF> destaques;
    // -1 means no highlight is the current one.
    int atual = -1;

    // Where a part of the page (millimetres) is on the sheet.
    QRectF naFolha(const QRectF& parte) const {
        // At 4 px/mm a part at (10, 20) mm lands at (30 + 40, 30 + 80) = (70, 110) on the sheet.
        const double escala = m_visor.pixelsPorMm();
        return QRectF(espaco + parte.x() * escala, espaco + parte.y() * escala,
                      parte.width() * escala, parte.height() * escala);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The dark fill covers the whole sheet, so the 30-pixel space around the paper shows as
        // background.
        painter.fillRect(rect(), palette().color(QPalette::Dark));
        if (!pagina)
            return;
        const double escala = m_visor.pixelsPorMm();
        const QRectF papel(espaco, espaco, pagina->paperSize.width() * escala,
                           pagina->paperSize.height() * escala);
        painter.fillRect(papel, palette().color(QPalette::Base));
        painter.save();
        painter.translate(papel.topLeft());
        // The renderer draws the page scaled by escala from the paper's corner, set by the
        // translate; restore undoes it before the highlights, which place themselves through
        // naFolha.
        platform::report::PageRenderer(*fontes).render(painter, *pagina, escala);
        painter.restore();
        // Over the page (its filled boxes included), letting the text show through.
        for (size_t i = 0; i < destaques.size(); ++i)
            painter.fillRect(naFolha(destaques[i]).adjusted(-1, 0, 1, 0),
                             int(i) == atual ? QColor(255, 120, 0, 120) : QColor(255, 220, 0, 90));
    }

private:
    VisorPaginas& m_visor;
};

VisorPaginas::VisorPaginas(QWidget* parent)
    : Guarded<QScrollArea>(parent), m_folha(new Folha(*this)) {
    setObjectName(QStringLiteral("ppViewer1"));
    setBackgroundRole(QPalette::Dark);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The view never takes the keyboard focus, by click or by Tab.
    setFocusPolicy(Qt::NoFocus);
    setWidget(m_folha);
    // With no page yet the sheet is only the 60 by 60 pixels of space.
    redimensiona();
}

void VisorPaginas::setZoom(Ajuste ajuste, int percentual) {
    m_ajuste = ajuste;
    m_percentual = percentual;
    redimensiona();
}

double VisorPaginas::percentualAtual() const {
    // Divides by the real-size scale (logical DPI / 25.4): at 96 dpi real size is about 3.78
    // px/mm, so a fit giving 7.56 px/mm reads as 200.
    return pixelsPorMm() / (logicalDpiX() / 25.4) * 100.0;
}

double VisorPaginas::pixelsPorMm() const {
    const double real = logicalDpiX() / 25.4;
    // With a percentage zoom, or before any page gives a paper size to fit, the scale is the real
    // size times the percentage, and 100 for a fit.
    if (m_ajuste == Ajuste::Percentual || !m_folha->pagina)
        return real * (m_ajuste == Ajuste::Percentual ? m_percentual : 100) / 100.0;
    const QSizeF papel = m_folha->pagina->paperSize;
    // maximumViewportSize is the view without scroll bars; the space is removed from both sides in
    // each direction.
    const QSize area = maximumViewportSize() - QSize(2 * espaco, 2 * espaco);
    // The page-width fit leaves room for the vertical scroll bar, so the page still fits once that
    // bar appears; qMax keeps the width at 1 pixel or more.
    const double largura = qMax(1, area.width() - verticalScrollBar()->sizeHint().width());
    if (m_ajuste == Ajuste::LarguraPagina)
        return largura / papel.width();
    // The whole-page fit takes the smaller scale: a 210 x 297 mm page in a 600 x 600 area gives
    // min(2.86, 2.02) = 2.02 px/mm.
    return qMin(area.width() / papel.width(), area.height() / papel.height());
}

void VisorPaginas::mostra(std::shared_ptr<const platform::report::Page> pagina,
                          const platform::report::FontTable& fontes) {
    m_folha->pagina = std::move(pagina);
    m_folha->fontes = &fontes;
    // A new page drops the old highlights, which were measured on the previous page.
    m_folha->destaques.clear();
    m_folha->atual = -1;
    redimensiona();
}

const std::shared_ptr<const platform::report::Page>& VisorPaginas::paginaMostrada() const {
    return m_folha->pagina;
}

void VisorPaginas::destaca(std::vector<QRectF> partes, int atual) {
    m_folha->destaques = std::move(partes);
    // An index outside the list becomes -1, so nothing is marked current and nothing is scrolled.
    m_folha->atual = atual >= 0 && atual < int(m_folha->destaques.size()) ? atual : -1;
    if (m_folha->atual >= 0) {
        const QRectF area = m_folha->naFolha(m_folha->destaques[m_folha->atual]);
        const QPoint centro = area.center().toPoint();
        // The margins (half the part plus 50 pixels each way) bring the whole highlighted part
        // into view with room around it.
        ensureVisible(centro.x(), centro.y(), int(area.width() / 2) + 50,
                      int(area.height() / 2) + 50);
    }
    m_folha->update();
}

const std::vector<QRectF>& VisorPaginas::destaques() const {
    return m_folha->destaques;
}

int VisorPaginas::destaqueAtual() const {
    return m_folha->atual;
}

void VisorPaginas::wheelEvent(QWheelEvent* event) {
    if (event->modifiers() & Qt::ControlModifier) {
        // Only the vertical wheel delta counts; a purely horizontal tilt with Ctrl is taken
        // without a zoom step.
        const int passo = event->angleDelta().y();
        if (passo != 0)
            Q_EMIT passoZoom(passo > 0);
        // Accepting the event stops the scroll area from also scrolling.
        event->accept();
        return;
    }
    Guarded<QScrollArea>::wheelEvent(event);
}

void VisorPaginas::resizeEvent(QResizeEvent* event) {
    Guarded<QScrollArea>::resizeEvent(event);
    // A percentage zoom does not depend on the view's size, so only the fits are recomputed.
    if (m_ajuste != Ajuste::Percentual)
        redimensiona();
}

void VisorPaginas::redimensiona() {
    QSize tamanho(2 * espaco, 2 * espaco);
    if (m_folha->pagina) {
        const double escala = pixelsPorMm();
        // A 210 x 297 mm page at 2 px/mm gives a 480 x 654 sheet once the 60 pixels of space are
        // added.
        tamanho += QSizeF(m_folha->pagina->paperSize * escala).toSize();
    }
    m_folha->resize(tamanho);
    m_folha->update();
}

} // namespace livros
