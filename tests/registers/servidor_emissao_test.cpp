// Issuing on a PostgreSQL server that stops answering or loses the run's session on the way:
// the run ends within the statement timeout, says what happened to which server during what,
// and leaves neither a temporary file nor a book the log does not know.
#include "registers/registro_fixture.h"
#include "support/encaminhador_tcp.h"
#include "support/test_database.h"

#include <QDir>
#include <QSqlQuery>
#include <QUrl>
#include <libpq-fe.h>

namespace {

using support::EncaminhadorTcp;
using support::Execucao;

// The statement that records a run's issue as pending: its pages are written by then.
const QByteArray registroPendente = "INSERT INTO LIVRO_EMISSAO";

// Ends the server's session of the client at `porta` (as an administrator does with
// pg_terminate_backend), waiting until it is gone.
bool encerraSessao(int porta) {
    PGconn* administrador = PQconnectdb(qgetenv("LIVROS_TEST_PG").constData());
    const QByteArray sql =
        "SELECT pg_terminate_backend(pid, 10000) FROM pg_stat_activity WHERE client_port = " +
        QByteArray::number(porta);
    PGresult* resultado = PQexec(administrador, sql.constData());
    const bool encerrou = PQresultStatus(resultado) == PGRES_TUPLES_OK &&
                          PQntuples(resultado) == 1 && PQgetvalue(resultado, 0, 0)[0] == 't';
    PQclear(resultado);
    PQfinish(administrador);
    return encerrou;
}

class ServidorEmissao : public support::LinhaComandoTest {
protected:
    std::unique_ptr<EncaminhadorTcp> encaminhador(QByteArray gatilho,
                                                  EncaminhadorTcp::AoGatilho aoGatilho) const {
        const QUrl servidor(banco->target());
        return std::make_unique<EncaminhadorTcp>(servidor.host(), servidor.port(5432),
                                                 std::move(gatilho), std::move(aoGatilho));
    }
    int linhasLog() const {
        QSqlQuery q(banco->host().connection());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM livro_emissao")));
        return q.next() ? q.value(0).toInt() : -1;
    }
    QStringList arquivosNaPasta() const {
        return QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
    // What the user reads is the product's own wording: no password, none of Qt's messages,
    // no message left empty.
    void semRuido(const Execucao& e) const {
        for (const char* ruido : {"QSql", "Unable to", "database not open"})
            EXPECT_FALSE(e.erros.contains(QLatin1String(ruido))) << e.erros.toStdString();
        const QString senha = QUrl(banco->target()).password();
        EXPECT_TRUE(senha.isEmpty() || !e.erros.contains(senha)) << e.erros.toStdString();
        EXPECT_FALSE(e.erros.contains(QStringLiteral("livros-fiscais: \n")))
            << e.erros.toStdString();
    }
};

// While it lives, an environment variable has the value given.
struct Variavel {
    Variavel(const char* nome, const QByteArray& valor) : m_nome(nome) { qputenv(nome, valor); }
    ~Variavel() { qunsetenv(m_nome); }
    const char* m_nome;
};

TEST_P(ServidorEmissao, AServerThatStopsAnsweringEndsTheRunWithinTheStatementTimeout) {
    const Variavel limite("LIVROS_FISCAIS_TEMPO_CONSULTA", "3");
    const struct {
        const char* gatilho;
        const char* durante;
    } casos[] = {
        // The host's session being opened, before the library runs.
        {"pkg_vorda_set_usuario", "a abertura da sessão"},
        // The issue being recorded as pending, its pages written into the temporary file.
        {registroPendente, "a emissão do Registro de Entradas"},
    };
    const QUrl servidor(banco->target());
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.gatilho);
        const auto mudo = encaminhador(caso.gatilho, [](int) { return false; });
        ASSERT_NE(mudo->porta(), 0);
        QStringList a = argumentos(pasta.filePath(QStringLiteral("novembro.pdf")));
        a[1] = mudo->atraves(banco->target());
        const Execucao e = executa(a);
        const auto fim = std::chrono::steady_clock::now();
        ASSERT_TRUE(mudo->disparou()) << e.erros.toStdString();
        // The limit, the cancel request's few seconds, then the run's own ending.
        EXPECT_LT(fim - mudo->quandoDisparou(), std::chrono::seconds(3 + 2 + 4));
        EXPECT_EQ(e.codigo, 1);
        EXPECT_TRUE(e.erros.contains(QStringLiteral("O servidor postgresql://%1@127.0.0.1:%2%3 "
                                                    "não respondeu em 3 segundos durante %4")
                                         .arg(servidor.userName())
                                         .arg(mudo->porta())
                                         .arg(servidor.path(), QString::fromUtf8(caso.durante))))
            << e.erros.toStdString();
        semRuido(e);
        EXPECT_EQ(arquivosNaPasta(), QStringList());
        EXPECT_EQ(linhasLog(), 0);
    }
}

TEST_P(ServidorEmissao, ALostSessionSaysSoWithWhatWasBeingDone) {
    const struct {
        const char* gatilho;
        const char* quando;
        bool gravado; // the book in place, its issue pending for the next run to confirm
    } casos[] = {
        // Reading the book's continuation, before any page.
        {"LIVRO_EMISSAO", "antes das páginas", false},
        // Recording the issue as pending, the pages written into the temporary file.
        {"INSERT INTO LIVRO_EMISSAO", "com as páginas gravadas", false},
        // Marking the issue done, the book renamed into place.
        {"UPDATE LIVRO_EMISSAO SET SITUACAO = 'E'", "com o livro no lugar", true},
    };
    const QString livro = pasta.filePath(QStringLiteral("novembro.pdf"));
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.quando);
        const auto corta = encaminhador(caso.gatilho, [](int porta) {
            EXPECT_TRUE(encerraSessao(porta));
            return true;
        });
        QStringList a = argumentos(livro);
        a[1] = corta->atraves(banco->target());
        const Execucao e = executa(a);
        ASSERT_TRUE(corta->disparou()) << e.erros.toStdString();
        EXPECT_EQ(e.codigo, 1);
        const QUrl servidor(banco->target());
        EXPECT_TRUE(e.erros.contains(QStringLiteral("A conexão com o servidor "
                                                    "postgresql://%1@127.0.0.1:%2%3 foi perdida "
                                                    "durante a emissão do Registro de Entradas")
                                         .arg(servidor.userName())
                                         .arg(corta->porta())
                                         .arg(servidor.path())))
            << e.erros.toStdString();
        EXPECT_EQ(e.erros.contains(QStringLiteral("A próxima emissão deste livro a confirmará")),
                  caso.gravado)
            << e.erros.toStdString();
        semRuido(e);
        EXPECT_EQ(arquivosNaPasta(),
                  caso.gravado ? QStringList{QStringLiteral("novembro.pdf")} : QStringList());
        EXPECT_EQ(linhasLog(), caso.gravado ? 1 : 0);
    }
}

TEST_P(ServidorEmissao, APasswordInTheArgumentsIsUsedAndWarnedAboutOnceInEitherForm) {
    const QUrl url(banco->target());
    const QString senha = url.password();
    ASSERT_FALSE(senha.isEmpty()) << "the test server's URL has no password";
    QUrl semSenha = url;
    semSenha.setPassword(QString());
    const QString chaveValor = QStringLiteral("host=%1 port=%2 user=%3 dbname=%4")
                                   .arg(url.host())
                                   .arg(url.port(5432))
                                   .arg(url.userName(), url.path().mid(1));
    const QString aviso = QStringLiteral("aviso: a senha escrita na linha de comando fica visível");
    const struct {
        QString banco;
        bool avisa;
    } casos[] = {
        {banco->target(), true},
        {chaveValor + QStringLiteral(" password='%1'").arg(senha), true},
        {semSenha.toString(), false},
        {chaveValor, false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.banco.toStdString());
        // Without one in the arguments, the password comes from the environment.
        const Variavel ambiente("PGPASSWORD", senha.toUtf8());
        const Execucao e = support::executaComoEscrito({QStringLiteral("emissoes"), caso.banco});
        EXPECT_EQ(e.codigo, 0) << e.erros.toStdString();
        EXPECT_EQ(e.erros.count(aviso), caso.avisa ? 1 : 0) << e.erros.toStdString();
        EXPECT_FALSE(e.erros.contains(senha) || e.saida.contains(senha));
    }
    // A database the server lacks, named in the key/value form: the message hides its password.
    const Execucao e = support::executaComoEscrito(
        {QStringLiteral("emissoes"),
         QStringLiteral("host=%1 port=%2 user=%3 password=%4 dbname=nenhum")
             .arg(url.host())
             .arg(url.port(5432))
             .arg(url.userName(), senha)});
    EXPECT_EQ(e.codigo, 1);
    EXPECT_TRUE(e.erros.contains(QStringLiteral("Não foi possível abrir o banco de dados host=%1 "
                                                "port=%2 user=%3 dbname=nenhum")
                                     .arg(url.host())
                                     .arg(url.port(5432))
                                     .arg(url.userName())))
        << e.erros.toStdString();
    EXPECT_FALSE(e.erros.contains(senha)) << e.erros.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Servidor, ServidorEmissao, ::testing::Values(support::Engine::Postgresql),
                         support::engineName);

} // namespace
