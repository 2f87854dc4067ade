/*
 * Turns the program's argument list into HostOptions, filling in each missing option: user ADMIN,
 * company 1, language 1 and the plug-in path from PluginLibrary::defaultPath(), while the banco is
 * required as the one positional argument.
 */
#include "host_options.h"

#include "platform/options/arguments.h"
#include "plugin_library.h"

#include <climits>

namespace host {

HostOptions readHostOptions(const QStringList& arguments) {
    platform::options::Arguments options(arguments);
    HostOptions result;
    result.usuario = options.value(QStringLiteral("--usuario")).value_or(QStringLiteral("ADMIN"));
    result.empresa = int(options.integer(QStringLiteral("--empresa"), 1, 1, INT_MAX));
    result.idioma = int(options.integer(QStringLiteral("--idioma"), 1, 1, 3));
    result.pluginPath =
        options.value(QStringLiteral("--plugin")).value_or(PluginLibrary::defaultPath());
    result.verificar = options.flag(QStringLiteral("--verificar"));
    // BANCO is the only positional name given, so first() takes the database from the list that
    // positional returns.
    result.database = options.positional({QStringLiteral("BANCO")}).first();
    return result;
}

} // namespace host
