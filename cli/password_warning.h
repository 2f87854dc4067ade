#pragma once

#include <QStringList>
#include <QTextStream>

namespace cli {

// Warns once on `err` when an argument is a PostgreSQL address with its password written in
// it: the run uses it, but every user of the machine sees it in the process list.
void warnOfPasswordInArguments(const QStringList& arguments, QTextStream& err);

} // namespace cli
