#include "demo_db_command.h"

#include "demo_database.h"
#include "host_database.h"
#include "platform/options/arguments.h"

#include <limits>

namespace {

// The synthetic documents are made in memory before they are written: demo-db is for demos and
// benchmarks, up to a large distributor's year (the benchmark's 200,000 documents per book).
constexpr qint64 maximoDocumentos = 250000;

} // namespace

int runDemoDb(const QStringList& arguments, QTextStream& out, QTextStream* progress) {
    platform::options::Arguments options(arguments);
    const auto documentos =
        static_cast<int>(options.integer(QStringLiteral("--documentos"), 0, 0, maximoDocumentos));
    const auto semente = static_cast<quint32>(
        options.integer(QStringLiteral("--semente"), 1, 0, std::numeric_limits<quint32>::max()));
    const bool substituir = options.flag(QStringLiteral("--substituir"));
    const QString target = options.positional({QStringLiteral("BANCO")}).first();
    host::createDemoDatabase(target, documentos, semente, substituir,
                             host::LibraryObjects::Installed, [progress](const QString& etapa) {
                                 if (progress)
                                     *progress << "demo-db: " << etapa << Qt::endl;
                             });
    out << "banco de dados do host criado: " << host::HostDatabase::displayName(target) << '\n';
    return 0;
}
