#pragma once

#include "platform/ui/guarded.h"

#include <QScrollArea>
#include <memory>

namespace platform::report {
class FontTable;
struct Page;
} // namespace platform::report

namespace livros {

// The preview's page view: one produced page drawn on a white sheet with 30 pixels of space
// around it, on a grey background, scrolled when larger than the view. The zoom either fits
// the page to the view (its width, or the whole page) or is a percentage of the real size.
class VisorPaginas : public platform::ui::Guarded<QScrollArea> {
    Q_OBJECT
public:
    enum class Ajuste { LarguraPagina, PaginaInteira, Percentual };

    explicit VisorPaginas(QWidget* parent = nullptr);

    void setZoom(Ajuste ajuste, int percentual = 100);
    // Device pixels per millimetre at the current zoom and view size.
    double pixelsPorMm() const;

    // Shows a page (kept alive while shown) drawn with the production's fonts.
    void mostra(std::shared_ptr<const platform::report::Page> pagina,
                const platform::report::FontTable& fontes);
    static constexpr int espaco = 30;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Folha;
    void redimensiona();

    Folha* m_folha;
    Ajuste m_ajuste = Ajuste::LarguraPagina;
    int m_percentual = 100;
};

} // namespace livros
