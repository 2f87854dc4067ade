#pragma once

#include <QString>

namespace cli {

// The usage of every command, as `ajuda` and --help show it.
QString usoCompleto();
// The usage of one command, as a mistake in it shows it; empty for a name that is no command.
QString usoDoComando(const QString& comando);

} // namespace cli
