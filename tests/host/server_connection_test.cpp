#include "demo_database.h"
#include "host_database.h"
#include "platform/db/database.h"
#include "platform/db/server_address.h"
#include "support/test_database.h"

#include <QCoreApplication>
#include <QProcess>
#include <QScopeGuard>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <optional>
#include <sys/socket.h>

namespace {

// While it lives, an environment variable has the value given (nullopt: unset).
class Ambiente {
public:
    Ambiente(const char* nome, const std::optional<QByteArray>& valor)
        : m_nome(nome),
          m_antes(qEnvironmentVariableIsSet(nome) ? std::optional<QByteArray>(qgetenv(nome))
                                                  : std::nullopt) {
        aplica(valor);
    }
    ~Ambiente() { aplica(m_antes); }
    Ambiente(const Ambiente&) = delete;
    Ambiente& operator=(const Ambiente&) = delete;

private:
    void aplica(const std::optional<QByteArray>& valor) {
        if (valor)
            qputenv(m_nome, *valor);
        else
            qunsetenv(m_nome);
    }
    const char* m_nome;
    std::optional<QByteArray> m_antes;
};

QString mensagemAoAbrir(const QString& alvo) {
    try {
        host::HostDatabase banco(alvo, QStringLiteral("recusado"), host::HostDatabase::Mode::Any);
    } catch (const platform::Error& erro) {
        return erro.message();
    }
    ADD_FAILURE() << "opened " << alvo.toStdString();
    return {};
}

TEST(ServerAddress, TheUrlIsReadAsLibpqReadsItAndNoMessageShowsThePassword) {
    const struct {
        const char* url;
        QStringList parametros; // keyword=value, in libpq's order
    } casos[] = {
        {"postgresql://ana:s%40nha@db.example:5433/erp?sslmode=verify-full&sslrootcert=/ca.pem&"
         "application_name=livros&options=-c%20search_path%3Dvorda",
         {"user=ana", "password=s@nha", "dbname=erp", "host=db.example", "port=5433",
          "options=-c search_path=vorda", "application_name=livros", "sslmode=verify-full",
          "sslrootcert=/ca.pem"}},
        {"postgresql:///erp?service=contabil", {"service=contabil", "dbname=erp"}},
        {"postgres://h1:5432,h2:5433/erp?target_session_attrs=read-write",
         {"dbname=erp", "host=h1,h2", "port=5432,5433", "target_session_attrs=read-write"}},
        // libpq's key/value form, quoted values with escapes included.
        {"host=db.example port = 5433 password='s e\\'nha' dbname=erp",
         {"password=s e'nha", "dbname=erp", "host=db.example", "port=5433"}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.url);
        QStringList lidos;
        for (const auto& [chave, valor] : platform::db::readServerAddress(caso.url))
            lidos << QString::fromLatin1(chave) + u'=' + valor;
        EXPECT_EQ(lidos, caso.parametros);
    }

    const struct {
        const char* url;
        const char* mensagem;
    } recusas[] = {
        {"postgresql://ana:segredo@db.example/erp?sslmod=require",
         "Parâmetro de conexão desconhecido em postgresql://ana@db.example/erp?sslmod=require: "
         "sslmod"},
        {"postgresql://ana:seg%zzredo@db.example/erp",
         "Endereço PostgreSQL inválido: postgresql://ana@db.example/erp"},
        {"postgresql://ana:segredo@db.example/erp?application_name=a;b",
         "O parâmetro application_name de postgresql://ana@db.example/erp?application_name=a;b "
         "não pode conter ';'"},
        {"host=db.example password=segredo dbnam=erp",
         "Parâmetro de conexão desconhecido em host=db.example dbnam=erp: dbnam"},
        {"host=db.example password='segredo dbname=erp",
         "Endereço PostgreSQL inválido: host=db.example"},
    };
    for (const auto& recusa : recusas) {
        SCOPED_TRACE(recusa.url);
        EXPECT_EQ(mensagemAoAbrir(recusa.url), QString::fromUtf8(recusa.mensagem));
    }
    // A URL that names no server is the user's mistake, as a missing file is (exit code 2).
    EXPECT_THROW(host::HostDatabase(QString::fromUtf8(recusas[0].url)), host::DatabaseRefused);

    const struct {
        const char* alvo;
        const char* mostrado; // as messages show it
        bool senha;           // a password written in it
    } mostrados[] = {
        {"postgresql://ana:segredo@h/erp?password=x&sslmode=require&sslpassword=y",
         "postgresql://ana@h/erp?sslmode=require", true},
        {"postgresql://ana:@h/erp", "postgresql://ana@h/erp", false},
        {"postgresql://ana@h/erp?sslmode=require", "postgresql://ana@h/erp?sslmode=require", false},
        {"host=h password=segredo dbname=erp", "host=h dbname=erp", true},
        {"password = 'se\\' gredo'   sslpassword=x user=ana", "user=ana", true},
        // An empty value takes the next word: libpq reads it so.
        {"host=h password= dbname=erp", "host=h", true},
        {"host=h dbname=erp", "host=h dbname=erp", false},
        // Not a connection string: a file, shown as it is.
        {"dados password=x.sqlite", "dados password=x.sqlite", false},
        {"banco=2026.sqlite", "banco=2026.sqlite", false},
    };
    for (const auto& caso : mostrados) {
        SCOPED_TRACE(caso.alvo);
        const QString alvo = QString::fromUtf8(caso.alvo);
        EXPECT_EQ(platform::db::withoutPassword(alvo), QString::fromUtf8(caso.mostrado));
        EXPECT_EQ(platform::db::hasPassword(alvo), caso.senha);
    }
}

// The test server's URL with other parameters, and its parts.
class ServerConnection : public ::testing::Test {
protected:
    void SetUp() override {
        if (!support::postgresqlAvailable())
            GTEST_SKIP() << "LIVROS_TEST_PG is not set";
    }
    static QString servidor() { return qEnvironmentVariable("LIVROS_TEST_PG"); }
    static QString comParametros(const QString& parametros) {
        return servidor() + u'?' + parametros;
    }
    static QVariant consulta(const QSqlDatabase& conexao, const QString& comando) {
        QSqlQuery query(conexao);
        EXPECT_TRUE(query.exec(comando)) << comando.toStdString();
        return query.next() ? query.value(0) : QVariant();
    }
    static bool cifrada(const QSqlDatabase& conexao) {
        return consulta(conexao,
                        QStringLiteral("SELECT ssl FROM pg_stat_ssl WHERE pid = pg_backend_pid()"))
            .toBool();
    }
};

TEST_F(ServerConnection, SslModeReachesTheServerForTheHostAndTheLibraryAlike) {
    for (const bool exigida : {true, false}) {
        const QString url = comParametros(exigida ? QStringLiteral("sslmode=require")
                                                  : QStringLiteral("sslmode=disable"));
        SCOPED_TRACE(url.toStdString());
        host::HostDatabase banco(url, QStringLiteral("ssl"), host::HostDatabase::Mode::Any);
        EXPECT_EQ(cifrada(banco.connection()), exigida);

        platform::db::Database biblioteca(QStringLiteral("Data_Base_ssl"));
        biblioteca.setParams({QStringLiteral("SERVER NAME=") + url});
        biblioteca.open();
        EXPECT_EQ(cifrada(biblioteca.connection()), exigida);
    }
}

TEST_F(ServerConnection, VerifyFullWithARootThatDidNotSignTheServerFailsWithLibpqsReason) {
    QTemporaryDir pasta;
    const QString raiz = pasta.filePath(QStringLiteral("outra-raiz.pem"));
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"),
                   QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=outra raiz"),
                   QStringLiteral("-keyout"), pasta.filePath(QStringLiteral("chave.pem")),
                   QStringLiteral("-out"), raiz});
    ASSERT_TRUE(openssl.waitForFinished(60000) && openssl.exitCode() == 0)
        << openssl.readAllStandardError().toStdString();
    const QString mensagem =
        mensagemAoAbrir(comParametros(QStringLiteral("sslmode=verify-full&sslrootcert=") + raiz));
    EXPECT_TRUE(mensagem.contains(QStringLiteral("certificate verify failed")))
        << mensagem.toStdString();
}

TEST_F(ServerConnection, WithoutAPasswordInTheUrlItComesFromPgpasswordOrTheService) {
    const QUrl url(servidor());
    const QString semSenha = platform::db::withoutPassword(servidor());
    const Ambiente semArquivo("PGPASSFILE", QByteArray("/nonexistent/pgpass"));
    {
        const Ambiente senha("PGPASSWORD", url.password().toUtf8());
        host::HostDatabase banco(semSenha, QStringLiteral("pgpassword"),
                                 host::HostDatabase::Mode::Any);
        EXPECT_EQ(consulta(banco.connection(), QStringLiteral("SELECT current_user")).toString(),
                  url.userName());
    }
    {
        const Ambiente semSenhaNoAmbiente("PGPASSWORD", std::nullopt);
        const QString mensagem = mensagemAoAbrir(semSenha);
        EXPECT_TRUE(mensagem.contains(QStringLiteral("password"))) << mensagem.toStdString();
    }

    QTemporaryDir pasta;
    const QString servicos = pasta.filePath(QStringLiteral("pg_service.conf"));
    QFile arquivo(servicos);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(QStringLiteral("[livros_teste]\nhost=%1\nport=%2\nuser=%3\npassword=%4\n")
                      .arg(url.host())
                      .arg(url.port(5432))
                      .arg(url.userName(), url.password())
                      .toUtf8());
    arquivo.close();
    const Ambiente arquivoDeServicos("PGSERVICEFILE", QFile::encodeName(servicos));
    const QString banco = url.path().mid(1);
    {
        host::HostDatabase porParametro(
            QStringLiteral("postgresql:///%1?service=livros_teste").arg(banco),
            QStringLiteral("servico"), host::HostDatabase::Mode::Any);
        EXPECT_TRUE(porParametro.connection().isOpen());
    }
    const Ambiente servico("PGSERVICE", QByteArray("livros_teste"));
    host::HostDatabase peloAmbiente(QStringLiteral("postgresql:///%1").arg(banco),
                                    QStringLiteral("pgservice"), host::HostDatabase::Mode::Any);
    EXPECT_TRUE(peloAmbiente.connection().isOpen());
}

TEST_F(ServerConnection, AUrlWithoutAHostGoesThroughTheLocalSocket) {
    const Ambiente semHost("PGHOST", std::nullopt);
    const Ambiente semServico("PGSERVICE", std::nullopt);
    const QString mensagem =
        mensagemAoAbrir(QStringLiteral("postgresql:///postgres?user=livros_sem_papel"));
    EXPECT_TRUE(mensagem.contains(QStringLiteral("socket"))) << mensagem.toStdString();
}

TEST_F(ServerConnection, TheUrlsParametersReachTheSessionAndKeepalivesAreOnUnlessItSetsThem) {
    const auto tcp = [](const QSqlDatabase& conexao, int opcao) {
        PGconn* pg = *static_cast<PGconn* const*>(conexao.driver()->handle().constData());
        int valor = -1;
        socklen_t tamanho = sizeof valor;
        getsockopt(PQsocket(pg), opcao == SO_KEEPALIVE ? SOL_SOCKET : IPPROTO_TCP, opcao, &valor,
                   &tamanho);
        return valor;
    };
    {
        host::HostDatabase banco(
            comParametros(QStringLiteral("application_name=livros_teste&options=-c%20"
                                         "statement_timeout%3D4321")),
            QStringLiteral("parametros"), host::HostDatabase::Mode::Any);
        EXPECT_EQ(consulta(banco.connection(), QStringLiteral("SHOW application_name")).toString(),
                  QStringLiteral("livros_teste"));
        EXPECT_EQ(consulta(banco.connection(), QStringLiteral("SHOW statement_timeout")).toString(),
                  QStringLiteral("4321ms"));
        EXPECT_EQ(tcp(banco.connection(), SO_KEEPALIVE), 1);
        EXPECT_EQ(tcp(banco.connection(), TCP_KEEPIDLE), 30);
        EXPECT_EQ(tcp(banco.connection(), TCP_USER_TIMEOUT), 60000);
    }
    platform::db::Database biblioteca(QStringLiteral("Data_Base_keepalive"));
    biblioteca.setParams(
        {QStringLiteral("SERVER NAME=") + comParametros(QStringLiteral("keepalives_idle=45"))});
    biblioteca.open();
    EXPECT_EQ(tcp(biblioteca.connection(), SO_KEEPALIVE), 1);
    EXPECT_EQ(tcp(biblioteca.connection(), TCP_KEEPIDLE), 45);
}

// As it makes a missing SQLite file, demo-db makes a PostgreSQL database that the server lacks.
TEST_F(ServerConnection, DemoDbCreatesADatabaseTheServerLacks) {
    const QString nome =
        QStringLiteral("livros_t%1_criado").arg(QCoreApplication::applicationPid());
    QUrl url(servidor());
    url.setPath(u'/' + nome);
    const auto remove = qScopeGuard([nome] {
        host::HostDatabase manutencao(servidor(), QStringLiteral("manutencao"),
                                      host::HostDatabase::Mode::Any);
        manutencao.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nome));
    });
    host::createDemoDatabase(url.toString());
    host::HostDatabase criado(url.toString(), QStringLiteral("criado"));
    EXPECT_TRUE(criado.hasHostObjects());
}

} // namespace
