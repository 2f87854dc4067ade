#pragma once

#include <QDate>
#include <QString>

namespace platform::options {

// A day as typed, DD/MM/AAAA with two-digit day and month and a four-digit year; an invalid
// date for anything else (31/02/2026 included).
QDate readDay(const QString& text);
// A month as typed, MM/AAAA: its first day; an invalid date for anything else (13/2026
// included).
QDate readMonth(const QString& text);

} // namespace platform::options
