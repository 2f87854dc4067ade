#pragma once

#include <QRectF>
#include <QString>
#include <vector>

namespace platform::report {
class FontTable;
struct Page;
} // namespace platform::report

namespace livros {

// Where a text occurs on a produced page: one rectangle (millimetres from the paper's top-left
// corner) around each occurrence inside a text run, in the order the runs were laid out.
// Letters match whatever their case and accents ("apuracao" finds "Apuração"); an empty or
// blank text occurs nowhere.
std::vector<QRectF> ocorrencias(const platform::report::Page& pagina,
                                platform::report::FontTable& fontes, const QString& texto);

} // namespace livros
