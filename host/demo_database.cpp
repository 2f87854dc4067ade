#include "demo_database.h"

#include "demo_data.h"
#include "host_database.h"
#include "platform/db/server_address.h"
#include "platform/db/sql_text.h"
#include "platform/error.h"
#include "platform/report/live_temporaries.h"
#include "platform/report/whole_file.h"
#include "registers/destino_livro.h"
#include "registers/instalacao_biblioteca.h"
#include "synthetic_data.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <memory>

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
    throw DatabaseRefused(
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

using Stage = std::function<void(const QString&)>;

void tell(const Stage& stage, const QString& what) {
    if (stage)
        stage(what);
}

// Every object and row of the database, in one transaction.
void fill(HostDatabase& database, int documentos, quint32 semente, LibraryObjects libraryObjects,
          const Stage& stage) {
    tell(stage, documentos == 0
                    ? QStringLiteral("gerando os dados de demonstração")
                    : QStringLiteral("gerando %1 documentos sintéticos por livro").arg(documentos));
    FiscalData data = contents(documentos, semente);
    tell(stage, QStringLiteral("gravando as tabelas e os documentos"));
    database.runInTransaction([&] {
        database.createSchema();
        if (libraryObjects == LibraryObjects::Installed)
            livros::instalaObjetosBiblioteca(database.hostConnection());
        else
            data.configuracoes.clear(); // they live in the library's own table
        writeReferenceData(database);
        writeFiscalData(database, data, demoUsuario);
    });
}

// A journal left beside the old file by a writer that stopped would be played back by SQLite
// into whatever file has the database's name: it goes before the new file takes that name.
void removeCompanions(const QString& file) {
    for (const char* suffix : platform::report::companionSuffixes)
        QFile::remove(file + QLatin1String(suffix));
}

// Only a regular file that holds a host database is replaced, and only when asked.
void checkReplaceable(const QString& target, bool substituir) {
    HostDatabase::checkFilePath(target);
    if (const QString what = livros::naoEArquivoComum(target); !what.isEmpty())
        throw DatabaseRefused(QStringLiteral("%1 não é um arquivo comum, %2: não será substituído")
                                  .arg(target, what));
    if (!QFileInfo::exists(target))
        return;
    if (!isHostFile(target))
        throw DatabaseRefused(
            QStringLiteral("%1 não é um banco de dados do host: não será substituído").arg(target));
    if (!substituir)
        refuseToReplace(target);
}

void createFile(const QString& target, int documentos, quint32 semente, bool substituir,
                LibraryObjects libraryObjects, const Stage& stage) {
    checkReplaceable(target, substituir);
    // Built under a temporary name beside the target, which it replaces only once complete;
    // SQLite writes it by its name.
    using platform::report::WholeFile;
    WholeFile file(target, substituir ? WholeFile::Existing::Replace : WholeFile::Existing::Keep);
    {
        HostDatabase database(file.temporaryPath(), QStringLiteral("demo-db"),
                              HostDatabase::Mode::Any);
        fill(database, documentos, semente, libraryObjects, stage);
    }
    file.finish();
    removeCompanions(target);
    file.commit();
}

// A PostgreSQL database that the server lacks is made through the server's maintenance
// database, as a missing SQLite file is made; a role that may not make it is told how.
void createMissingDatabase(const QString& target) {
    QString name;
    for (const auto& [keyword, value] : platform::db::readServerAddress(target))
        if (keyword == "dbname")
            name = value;
    std::unique_ptr<HostDatabase> server;
    try {
        server = std::make_unique<HostDatabase>(target, QStringLiteral("demo-db-servidor"),
                                                HostDatabase::Mode::Maintenance);
    } catch (const platform::Error&) {
        return; // opening the target itself says why the server cannot be used
    }
    QSqlQuery exists(server->connection());
    exists.prepare(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"));
    exists.addBindValue(name);
    if (name.isEmpty() || !exists.exec() || exists.next())
        return;
    const QString quoted = platform::db::SqlText::quotedIdentifier(name).toString();
    try {
        server->exec(QStringLiteral("CREATE DATABASE ") + quoted);
    } catch (const platform::Error& error) {
        throw platform::Error(
            QStringLiteral("O banco de dados %1 não existe no servidor e não pôde ser criado "
                           "(%2): crie-o com CREATE DATABASE %3 (ou createdb) e repita")
                .arg(name, error.message(), quoted));
    }
}

} // namespace

void createDemoDatabase(const QString& target, int documentos, quint32 semente, bool substituir,
                        LibraryObjects libraryObjects, const Stage& stage) {
    if (!HostDatabase::isPostgresql(target)) {
        createFile(target, documentos, semente, substituir, libraryObjects, stage);
        return;
    }
    HostDatabase::checkServerAddress(target);
    createMissingDatabase(target);
    HostDatabase database(target, QStringLiteral("demo-db"), HostDatabase::Mode::Create);
    if (database.hasHostObjects() && !substituir)
        refuseToReplace(target);
    // The old schemas are dropped in the same transaction that makes the new ones.
    fill(database, documentos, semente, libraryObjects, stage);
}

} // namespace host
