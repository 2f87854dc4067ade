#include "demo_database.h"

#include "demo_data.h"
#include "host_database.h"
#include "platform/db/server_address.h"
#include "platform/db/sql_text.h"
#include "platform/error.h"
#include "registers/instalacao_biblioteca.h"
#include "synthetic_data.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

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
            livros::instalaObjetosBiblioteca(database.hostConnection());
        else
            data.configuracoes.clear(); // they live in the library's own table
        writeReferenceData(database);
        writeFiscalData(database, data, demoUsuario);
    });
}

// The files SQLite keeps beside a database while it changes it: a journal left by a writer
// that stopped is played back into whatever file has the database's name.
const char* const companionSuffixes[] = {"-journal", "-wal", "-shm"};

void removeCompanions(const QString& file) {
    for (const char* suffix : companionSuffixes)
        QFile::remove(file + QLatin1String(suffix));
}

// Makes what was written to a file, or to a folder's entries, durable.
void syncToDisk(const QString& path) {
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    const bool synced = descriptor >= 0 && ::fsync(descriptor) == 0;
    if (descriptor >= 0)
        ::close(descriptor);
    if (!synced)
        throw platform::Error(QStringLiteral("Não foi possível gravar %1 no disco").arg(path));
}

void createFile(const QString& target, int documentos, quint32 semente, bool substituir,
                LibraryObjects libraryObjects) {
    HostDatabase::checkFilePath(target);
    if (QFileInfo(target).isFile()) {
        if (!isHostFile(target))
            throw platform::Error(
                QStringLiteral("%1 não é um banco de dados do host: não será substituído")
                    .arg(target));
        if (!substituir)
            refuseToReplace(target);
    }
    const QFileInfo folder(QFileInfo(target).absolutePath());
    if (!folder.isDir() || !folder.isWritable())
        throw platform::Error(QStringLiteral("Não foi possível criar %1: a pasta %2 não existe "
                                             "ou não aceita arquivos novos")
                                  .arg(target, folder.filePath()));
    // Built under an exclusive name beside the target, which it replaces only once complete.
    QTemporaryFile file(folder.filePath() + QStringLiteral("/.") + QFileInfo(target).fileName() +
                        QStringLiteral(".XXXXXX"));
    if (!file.open())
        throw platform::Error(
            QStringLiteral("Não foi possível criar %1: %2").arg(target, file.errorString()));
    file.close();
    const QString building = file.fileName();
    try {
        {
            HostDatabase database(building, QStringLiteral("demo-db"), HostDatabase::Mode::Any);
            fill(database, documentos, semente, libraryObjects);
        }
        syncToDisk(building);
    } catch (...) {
        removeCompanions(building);
        throw;
    }
    removeCompanions(target);
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    if (std::rename(QFile::encodeName(building).constData(),
                    QFile::encodeName(target).constData()) != 0)
        throw platform::Error(QStringLiteral("Não foi possível substituir %1: %2")
                                  .arg(target, QString::fromLocal8Bit(std::strerror(errno))));
    file.setAutoRemove(false);
    syncToDisk(folder.filePath());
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
                        LibraryObjects libraryObjects) {
    if (!HostDatabase::isPostgresql(target)) {
        createFile(target, documentos, semente, substituir, libraryObjects);
        return;
    }
    HostDatabase::checkServerAddress(target);
    createMissingDatabase(target);
    HostDatabase database(target, QStringLiteral("demo-db"), HostDatabase::Mode::Create);
    if (database.hasHostObjects() && !substituir)
        refuseToReplace(target);
    // The old schemas are dropped in the same transaction that makes the new ones.
    fill(database, documentos, semente, libraryObjects);
}

} // namespace host
