#include "test_database.h"

#include "demo_data.h"
#include "host_database.h"
#include "registers/instalacao_biblioteca.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QSqlQuery>
#include <QUrl>
#include <atomic>

namespace support {
namespace {

QString serverUrl() {
    return qEnvironmentVariable("LIVROS_TEST_PG");
}

QString urlOf(const QString& database) {
    QUrl url(serverUrl());
    url.setPath(u'/' + database);
    return url.toString();
}

// Templates are named after the schema scripts, the library's installer (the hash of its
// source, from the build) and the demo's revision they were made from, so a changed schema,
// installer or demo gets a new template.
QString templateName(TestHostDatabase::Content content, host::LibraryObjects libraryObjects) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const char* script :
         {"postgresql.sql", "postgresql_database.sql", "postgresql_grants.sql", "views.sql"})
        hash.addData(host::schemaScript(QString::fromLatin1(script)).toUtf8());
    if (libraryObjects == host::LibraryObjects::Installed)
        hash.addData(LIVROS_INSTALADOR_SHA1);
    if (content == TestHostDatabase::Content::Demo)
        hash.addData(QByteArray::number(host::demoRevisao));
    return QStringLiteral("livros_tpl_%1%2_%3")
        .arg(content == TestHostDatabase::Content::Demo ? u"demo" : u"schema")
        .arg(libraryObjects == host::LibraryObjects::Installed ? u"" : u"_host")
        .arg(QString::fromLatin1(hash.result().toHex().left(12)));
}

// The host's schema alone, and the library's objects unless they are to be absent.
void createSchema(const QString& target, host::LibraryObjects libraryObjects) {
    host::HostDatabase database(target, QStringLiteral("schema"), host::HostDatabase::Mode::Create);
    database.runInTransaction([&] {
        database.createSchema();
        if (libraryObjects == host::LibraryObjects::Installed)
            livros::instalaObjetosBiblioteca(database.hostConnection());
    });
}

void ensureTemplate(host::HostDatabase& server, const QString& name,
                    TestHostDatabase::Content content, host::LibraryObjects libraryObjects) {
    server.exec(QStringLiteral("SELECT pg_advisory_lock(4711)"));
    QSqlQuery exists(server.connection());
    exists.prepare(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"));
    exists.addBindValue(name);
    exists.exec();
    if (!exists.next()) {
        const QString building = name + QStringLiteral("_new");
        server.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(building));
        server.exec(QStringLiteral("CREATE DATABASE %1").arg(building));
        if (content == TestHostDatabase::Content::Demo)
            host::createDemoDatabase(urlOf(building), 0, 1, false, libraryObjects);
        else
            createSchema(urlOf(building), libraryObjects);
        server.exec(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(building, name));
    }
    server.exec(QStringLiteral("SELECT pg_advisory_unlock(4711)"));
}

} // namespace

bool postgresqlAvailable() {
    return !serverUrl().isEmpty();
}

void HostTest::SetUp() {
    EngineTest::SetUp();
    if (IsSkipped())
        return;
    database = std::make_unique<TestHostDatabase>(GetParam(), m_content, m_libraryObjects);
    database->host().openSession(QStringLiteral("ADMIN"), 1);
}

std::string engineName(const ::testing::TestParamInfo<Engine>& info) {
    return info.param == Engine::Sqlite ? "SQLite" : "PostgreSQL";
}

TestHostDatabase::TestHostDatabase(Engine engine, Content content,
                                   host::LibraryObjects libraryObjects)
    : m_engine(engine) {
    if (engine == Engine::Sqlite) {
        m_target = m_folder.filePath(QStringLiteral("host.sqlite"));
        if (content == Content::Demo)
            host::createDemoDatabase(m_target, 0, 1, false, libraryObjects);
        else
            createSchema(m_target, libraryObjects);
    } else {
        static std::atomic<int> counter;
        m_postgresqlName =
            QStringLiteral("livros_t%1_%2").arg(QCoreApplication::applicationPid()).arg(counter++);
        const QString tpl = templateName(content, libraryObjects);
        host::HostDatabase server(serverUrl(), QStringLiteral("server"),
                                  host::HostDatabase::Mode::Any);
        ensureTemplate(server, tpl, content, libraryObjects);
        server.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(m_postgresqlName));
        server.exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(m_postgresqlName, tpl));
        m_target = urlOf(m_postgresqlName);
    }
    m_host = std::make_unique<host::HostDatabase>(m_target);
    m_host->configureDatabase();
}

TestHostDatabase::~TestHostDatabase() {
    m_host.reset();
    if (m_engine == Engine::Postgresql) {
        host::HostDatabase server(serverUrl(), QStringLiteral("server"),
                                  host::HostDatabase::Mode::Any);
        server.exec(
            QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_postgresqlName));
    }
}

std::unique_ptr<host::HostDatabase>
TestHostDatabase::openAnotherSession(const QString& connectionName) const {
    return std::make_unique<host::HostDatabase>(m_target, connectionName);
}

} // namespace support
