#pragma once

#include "platform/ui/guarded.h"

#include <QRectF>
#include <QScrollArea>
#include <memory>
#include <vector>

namespace platform::report {
class FontTable;
struct Page;
} // namespace platform::report

namespace livros {

// The preview's page view: one produced page drawn on a white sheet with 30 pixels of space
// around it, on a grey background, scrolled when larger than the view. The zoom either fits
// the page to the view (its width, or the whole page) or is a percentage of the real size.
// Parts of the page can be highlighted (the occurrences of a search, one of them the current
// one); Ctrl with the wheel asks for a zoom step instead of scrolling.
class VisorPaginas : public platform::ui::Guarded<QScrollArea> {
    Q_OBJECT
public:
    enum class Ajuste { LarguraPagina, PaginaInteira, Percentual };

    explicit VisorPaginas(QWidget* parent = nullptr);

    void setZoom(Ajuste ajuste, int percentual = 100);
    // Device pixels per millimetre at the current zoom and view size.
    double pixelsPorMm() const;
    // The zoom as a percentage of the real size, a fit's included.
    double percentualAtual() const;

    // Shows a page (kept alive while shown) drawn with the production's fonts.
    void mostra(std::shared_ptr<const platform::report::Page> pagina,
                const platform::report::FontTable& fontes);
    const std::shared_ptr<const platform::report::Page>& paginaMostrada() const;
    // Highlights these parts of the page shown (millimetres), `atual` (an index, or -1) as the
    // current one, which is scrolled into view; an empty list clears them.
    void destaca(std::vector<QRectF> partes, int atual);
    const std::vector<QRectF>& destaques() const;
    int destaqueAtual() const;
    static constexpr int espaco = 30;

Q_SIGNALS:
    // Ctrl with the wheel: a step in (true) or out.
    void passoZoom(bool aumenta);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    class Folha;
    void redimensiona();

    Folha* m_folha;
    Ajuste m_ajuste = Ajuste::LarguraPagina;
    int m_percentual = 100;
};

} // namespace livros
