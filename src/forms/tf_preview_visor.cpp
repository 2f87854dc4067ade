#include "forms/tf_preview_visor.h"

#include "platform/report/page.h"
#include "platform/report/page_renderer.h"

#include <QPainter>
#include <QScrollBar>

namespace livros {

// The sheet the page is drawn on; its size is the page's at the zoom plus the space around.
class VisorPaginas::Folha : public QWidget {
public:
    explicit Folha(VisorPaginas& visor) : QWidget(&visor), m_visor(visor) {}

    std::shared_ptr<const platform::report::Page> pagina;
    const platform::report::FontTable* fontes = nullptr;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Dark));
        if (!pagina)
            return;
        const double escala = m_visor.pixelsPorMm();
        const QRectF papel(espaco, espaco, pagina->paperSize.width() * escala,
                           pagina->paperSize.height() * escala);
        painter.fillRect(papel, palette().color(QPalette::Base));
        painter.translate(papel.topLeft());
        platform::report::PageRenderer(*fontes).render(painter, *pagina, escala);
    }

private:
    VisorPaginas& m_visor;
};

VisorPaginas::VisorPaginas(QWidget* parent)
    : Guarded<QScrollArea>(parent), m_folha(new Folha(*this)) {
    setObjectName(QStringLiteral("ppViewer1"));
    setBackgroundRole(QPalette::Dark);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setFocusPolicy(Qt::NoFocus);
    setWidget(m_folha);
    redimensiona();
}

void VisorPaginas::setZoom(Ajuste ajuste, int percentual) {
    m_ajuste = ajuste;
    m_percentual = percentual;
    redimensiona();
}

double VisorPaginas::pixelsPorMm() const {
    const double real = logicalDpiX() / 25.4;
    if (m_ajuste == Ajuste::Percentual || !m_folha->pagina)
        return real * (m_ajuste == Ajuste::Percentual ? m_percentual : 100) / 100.0;
    const QSizeF papel = m_folha->pagina->paperSize;
    const QSize area = maximumViewportSize() - QSize(2 * espaco, 2 * espaco);
    const double largura = qMax(1, area.width() - verticalScrollBar()->sizeHint().width());
    if (m_ajuste == Ajuste::LarguraPagina)
        return largura / papel.width();
    return qMin(area.width() / papel.width(), area.height() / papel.height());
}

void VisorPaginas::mostra(std::shared_ptr<const platform::report::Page> pagina,
                          const platform::report::FontTable& fontes) {
    m_folha->pagina = std::move(pagina);
    m_folha->fontes = &fontes;
    redimensiona();
}

void VisorPaginas::resizeEvent(QResizeEvent* event) {
    Guarded<QScrollArea>::resizeEvent(event);
    if (m_ajuste != Ajuste::Percentual)
        redimensiona();
}

void VisorPaginas::redimensiona() {
    QSize tamanho(2 * espaco, 2 * espaco);
    if (m_folha->pagina) {
        const double escala = pixelsPorMm();
        tamanho += QSizeF(m_folha->pagina->paperSize * escala).toSize();
    }
    m_folha->resize(tamanho);
    m_folha->update();
}

} // namespace livros
