#include "demo_db_command.h"

#include "demo_database.h"
#include "host_database.h"
#include "platform/options/arguments.h"

#include <limits>

int runDemoDb(const QStringList& arguments, QTextStream& out) {
    platform::options::Arguments options(arguments);
    const auto documentos = static_cast<int>(
        options.integer(QStringLiteral("--documentos"), 0, 0, std::numeric_limits<int>::max()));
    const auto semente = static_cast<quint32>(
        options.integer(QStringLiteral("--semente"), 1, 0, std::numeric_limits<quint32>::max()));
    const bool substituir = options.flag(QStringLiteral("--substituir"));
    const QString target = options.positional({QStringLiteral("BANCO")}).first();
    host::createDemoDatabase(target, documentos, semente, substituir);
    out << "banco de dados do host criado: " << host::HostDatabase::displayName(target) << '\n';
    return 0;
}
