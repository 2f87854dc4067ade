#pragma once

#include <QIcon>
#include <QStringView>

namespace platform::ui {

// The library's glyph for an action: the same in every window and on every machine, whatever
// icon theme the desktop has (the glyphs are built into the library). The actions:
//   exit, ok, cancel, search, lookup, details, chart, table, preview, print, setup, export,
//   save, open, send, terms, first, previous, next, last, select-all, clear-all, invert,
//   error, warning
// An action without a glyph is an error.
QIcon actionIcon(QStringView action);

} // namespace platform::ui
