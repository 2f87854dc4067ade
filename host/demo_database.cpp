#include "demo_database.h"

#include "demo_data.h"
#include "host_database.h"
#include "platform/error.h"
#include "registers/instalacao_biblioteca.h"
#include "synthetic_data.h"

#include <QFile>
#include <QFileInfo>

namespace host {
namespace {

// Whether a file SQLite can read holds the host's objects.
bool isHostFile(const QString& file) {
    try {
        return HostDatabase(file, QStringLiteral("demo-db-check"), HostDatabase::Mode::Any)
            .hasHostObjects();
    } catch (const platform::Error&) {
        return false;
    }
}

[[noreturn]] void refuseToReplace(const QString& target) {
    throw platform::Error(
        QStringLiteral("O banco de dados %1 já existe; use --substituir para substituí-lo")
            .arg(HostDatabase::displayName(target)));
}

FiscalData contents(int documentos, quint32 semente) {
    if (documentos == 0)
        return demoData();
    FiscalData data = syntheticData(documentos, semente, 1, QDate(2026, 1, 1), QDate(2026, 12, 31));
    const FiscalData cadastros = demoCadastros();
    data.empresas = cadastros.empresas;
    data.participantes = cadastros.participantes;
    data.configuracoes = cadastros.configuracoes;
    return data;
}

// Every object and row of the database, in one transaction.
void fill(HostDatabase& database, int documentos, quint32 semente, LibraryObjects libraryObjects) {
    FiscalData data = contents(documentos, semente);
    database.runInTransaction([&] {
        database.createSchema();
        if (libraryObjects == LibraryObjects::Installed)
            livros::instalaObjetosBiblioteca(database.handle());
        else
            data.configuracoes.clear(); // they live in the library's own table
        writeReferenceData(database);
        writeFiscalData(database, data, demoUsuario);
    });
}

} // namespace

void createDemoDatabase(const QString& target, int documentos, quint32 semente, bool substituir,
                        LibraryObjects libraryObjects) {
    const bool postgresql = HostDatabase::isPostgresql(target);
    if (!postgresql && !target.isEmpty() && QFileInfo(target).isFile()) {
        if (!isHostFile(target))
            throw platform::Error(
                QStringLiteral("%1 não é um banco de dados do host: não será substituído")
                    .arg(target));
        if (!substituir)
            refuseToReplace(target);
        if (!QFile::remove(target))
            throw platform::Error(QStringLiteral("Não foi possível substituir %1").arg(target));
    }
    HostDatabase database(target, QStringLiteral("demo-db"), HostDatabase::Mode::Create);
    if (postgresql && database.hasHostObjects() && !substituir)
        refuseToReplace(target);
    fill(database, documentos, semente, libraryObjects);
}

} // namespace host
