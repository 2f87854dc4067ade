/*
 * Tests instalaObjetosBiblioteca, which adds the library's tables and columns to a host database
 * (and, on PostgreSQL, the session-user function) and answers the list of what it made. Each test
 * starts from a host without those objects, sometimes after building tables in an older shape. It
 * checks the list, that a second run makes nothing, that rows already there survive, and that the
 * issue log works afterwards. The command-line tests run "instalar" on the demo database and on
 * things that are not host databases, checking output, exit code and that nothing was written.
 */
#include "host_database.h"
#include "platform/error.h"
#include "registers/apuracao_saldos.h"
#include "registers/configuracao_livro.h"
#include "registers/emissoes_livro.h"
#include "registers/grupos_empresa.h"
#include "registers/instalacao_biblioteca.h"
#include "registers/registro_fixture.h"
#include "support/library_fixture.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

namespace {

using livros::instalaObjetosBiblioteca;
using livros::registroEmissoesInstalado;
using support::Execucao;

// The names the installer reports. In each expected list the order is configuracao, emissao,
// ajustes, valores, guias and then the volume tables.
const QString configuracao = QStringLiteral("tabela livro_configuracao");
const QString emissao = QStringLiteral("tabela livro_emissao");
const QString ajustes = QStringLiteral("tabela livro_apuracao_ajuste");
const QString valores = QStringLiteral("tabela livro_apuracao_valor");
// The bound volumes and the copies each holds.
const QStringList volumes = {QStringLiteral("tabela livro_volume"),
                             QStringLiteral("tabela livro_volume_emissao")};
// The columns of a pending issue's owner and of a void issue, added to a log made before them.
const QStringList colunasAcrescentadas = {QStringLiteral("coluna livro_emissao.dono_temporario"),
                                          QStringLiteral("coluna livro_emissao.dono_maquina"),
                                          QStringLiteral("coluna livro_emissao.dono_processo"),
                                          QStringLiteral("coluna livro_emissao.dono_sessao"),
                                          QStringLiteral("coluna livro_emissao.anulada_em"),
                                          QStringLiteral("coluna livro_emissao.anulada_por"),
                                          QStringLiteral("coluna livro_emissao.motivo_anulacao")};
const QString guias = QStringLiteral("tabela livro_apuracao_guia");

// The library bound to a demo host database that never installed the library.
class InstalacaoBiblioteca : public support::LibraryTest {
protected:
    // The fixture binds the library to a host created without the library's objects.
    InstalacaoBiblioteca() : LibraryTest(host::LibraryObjects::Absent) {}

    // Chooses the SQL that differs between the engines and skips the PostgreSQL-only tests.
    bool postgresql() const { return GetParam() == support::Engine::Postgresql; }
    host::HostDatabase& host() { return database->host(); }
    // A missing table gives an empty record, so a table exists when its record has fields.
    bool existe(const QString& tabela) { return !host().connection().record(tabela).isEmpty(); }
    QVariant valor(const QString& consulta) {
        QSqlQuery q(host().connection());
        EXPECT_TRUE(q.exec(consulta)) << consulta.toStdString();
        // Answers the first column of the first row, or an invalid QVariant when there is no row.
        // A failed query is reported but does not stop the test.
        return q.next() ? q.value(0) : QVariant();
    }
    livros::GrupoEmpresa grupo() const {
        // value() throws if company 1 is in no group.
        return livros::grupoDaEmpresa(livros::gruposEmpresa(), 1).value();
    }
    // Records an issue of the demo group's entry book and answers the user the log gave it.
    QString emite() {
        livros::EmissaoLivro e;
        e.cgc = grupo().cgc;
        e.ie = grupo().ie;
        e.codigo_empresa = grupo().codigo_empresa;
        e.inicial = QDate(2026, 11, 1);
        e.final = QDate(2026, 11, 30);
        e.folhas = livros::FaixaFolhas{{1, 2}, {1, 9}};
        // Folios 2 to 9 of book 1 are 8 pages.
        e.paginas = 8;
        e.destino = QStringLiteral("impressora");
        // The issue is recorded as pending and then concluded. No user is set on e, so the user
        // read back is the one the log filled in.
        livros::concluiEmissao(livros::registraPendente(e));
        return livros::emissoesLivro(grupo()).last().usuario;
    }
};

TEST_P(InstalacaoBiblioteca, OnAHostWithoutThemItMakesEachObjectOnceAndTheLogThenWorks) {
    EXPECT_FALSE(registroEmissoesInstalado());
    EXPECT_EQ(instalaObjetosBiblioteca(),
              QStringList({configuracao, emissao, ajustes, valores, guias}) + volumes);
    EXPECT_TRUE(registroEmissoesInstalado());
    // A second run on an installed host makes nothing.
    EXPECT_EQ(instalaObjetosBiblioteca(), QStringList());

    EXPECT_EQ(emite(), QStringLiteral("ADMIN"));
    EXPECT_EQ(valor(QStringLiteral("SELECT situacao FROM livro_emissao")).toString(), "E");
    // Installing adds no configuration for the group.
    EXPECT_TRUE(livros::configuracaoLivro(grupo()).isEmpty());
}

TEST_P(InstalacaoBiblioteca, AnOldLogGetsTheSituacaoColumnAndItsRowsStayIssued) {
    // The log as the library made it before it knew pending issues.
    host().exec(QStringLiteral(
        "CREATE TABLE livro_emissao (id_livro_emissao INTEGER PRIMARY KEY, tipo_livro CHAR(1) "
        "NOT NULL, cgc VARCHAR(22) NOT NULL, inscricao_estadual VARCHAR(30) NOT NULL, "
        "codigo_empresa INTEGER NOT NULL, data_inicial DATE NOT NULL, data_final DATE NOT NULL, "
        "livro_inicial INTEGER, folha_inicial INTEGER, livro_final INTEGER, folha_final INTEGER, "
        "paginas INTEGER NOT NULL, usuario VARCHAR(60) NOT NULL, emitido_em TIMESTAMP(0) NOT "
        "NULL, destino VARCHAR(500), sha256 CHAR(64))"));
    // Rows 1 and 2 cover folios 2 to 11 and 12 to 21 (id * 10 - 8 to id * 10 + 1).
    for (int id : {1, 2})
        host().exec(QStringLiteral("INSERT INTO livro_emissao VALUES (?, 'E', ?, ?, 1, "
                                   "'2026-10-01', '2026-10-31', 1, ?, 1, ?, 10, 'CONTADOR', "
                                   "'2026-11-02 10:00:00', 'impressora', NULL)"),
                    {id, grupo().cgc, grupo().ie, id * 10 - 8, id * 10 + 1});
    EXPECT_FALSE(registroEmissoesInstalado());

    // The old table has no CHECK on tipo_livro, so no change of book types is reported. Only
    // situacao and the seven owner and void columns are added to it.
    EXPECT_EQ(instalaObjetosBiblioteca(),
              QStringList({configuracao, QStringLiteral("coluna livro_emissao.situacao")}) +
                  colunasAcrescentadas + QStringList({ajustes, valores, guias}) + volumes);
    EXPECT_TRUE(registroEmissoesInstalado());
    EXPECT_EQ(livros::emissoesLivro(grupo()).size(), 2);
    EXPECT_EQ(
        valor(QStringLiteral("SELECT COUNT(*) FROM livro_emissao WHERE situacao = 'E'")).toInt(),
        2);
    // After install, situacao takes 'P' and 'E'. 'X' and NULL (the null QString variant) are
    // refused, and host().exec reports the refusal as platform::Error.
    const struct {
        QVariant situacao;
        bool aceita;
    } casos[] = {{QStringLiteral("P"), true},
                 {QStringLiteral("E"), true},
                 {QStringLiteral("X"), false},
                 {QVariant(QMetaType(QMetaType::QString)), false}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.situacao.toString().toStdString());
        const auto muda = [&] {
            host().exec(
                QStringLiteral("UPDATE livro_emissao SET situacao = ? WHERE id_livro_emissao = 1"),
                {caso.situacao});
        };
        if (caso.aceita)
            EXPECT_NO_THROW(muda());
        else
            EXPECT_THROW(muda(), platform::Error);
    }
}

// A log made when it held the two registers only takes the assessment's issues once installed,
// its issues and numbering kept.
TEST_P(InstalacaoBiblioteca, ALogOfTheTwoRegistersTakesTheAssessmentAndKeepsItsIssues) {
    // The auto-numbered key needs a different declaration on each engine.
    host().exec(QStringLiteral("CREATE TABLE livro_emissao (id_livro_emissao %1, tipo_livro "
                               "CHAR(1) NOT NULL CHECK (tipo_livro IN ('E', 'S')), cgc "
                               "VARCHAR(22) NOT NULL, inscricao_estadual VARCHAR(30) NOT NULL, "
                               "codigo_empresa INTEGER NOT NULL, data_inicial DATE NOT NULL, "
                               "data_final DATE NOT NULL, livro_inicial INTEGER, folha_inicial "
                               "INTEGER, livro_final INTEGER, folha_final INTEGER, paginas "
                               "INTEGER NOT NULL, usuario VARCHAR(60) NOT NULL, emitido_em "
                               "TIMESTAMP(0) NOT NULL, destino VARCHAR(500), sha256 CHAR(64), "
                               "situacao CHAR(1) NOT NULL DEFAULT 'E')")
                    .arg(postgresql() ? QStringLiteral("BIGINT GENERATED BY DEFAULT AS IDENTITY "
                                                       "PRIMARY KEY")
                                      : QStringLiteral("INTEGER PRIMARY KEY")));
    for (int folha : {2, 9})
        host().exec(QStringLiteral("INSERT INTO livro_emissao (tipo_livro, cgc, "
                                   "inscricao_estadual, codigo_empresa, data_inicial, data_final, "
                                   "livro_inicial, folha_inicial, livro_final, folha_final, "
                                   "paginas, usuario, emitido_em) VALUES ('S', ?, ?, 1, "
                                   "'2026-10-01', '2026-10-31', 1, ?, 1, ?, 1, 'CONTADOR', "
                                   "'2026-11-02 10:00:00')"),
                    {grupo().cgc, grupo().ie, folha, folha});
    // Before install, the old check still refuses a third book type.
    EXPECT_THROW(host().exec(QStringLiteral(
                     "UPDATE livro_emissao SET tipo_livro = 'A' WHERE id_livro_emissao = 1")),
                 platform::Error);

    // Made before pending issues named their owners and issues could be void, it gets those
    // columns too, empty.
    EXPECT_EQ(instalaObjetosBiblioteca(),
              QStringList{configuracao} + colunasAcrescentadas +
                  QStringList({QStringLiteral("tipos de livro de livro_emissao"), ajustes, valores,
                               guias}) +
                  volumes);
    EXPECT_EQ(instalaObjetosBiblioteca(), QStringList());
    const QList<livros::EmissaoLivro> antes = livros::emissoesLivro(grupo());
    ASSERT_EQ(antes.size(), 2);
    // The second issue read back is the one at folio 9, and its new owner and void columns come
    // back empty.
    EXPECT_EQ(antes[1].folhas->ultima.folha, 9);
    EXPECT_TRUE(antes[1].dono.maquina.isEmpty());
    EXPECT_EQ(antes[1].dono.processo, 0);
    EXPECT_FALSE(antes[1].anulacao);
    livros::EmissaoLivro e = antes[1];
    e.livro = livros::Livro::Apuracao;
    // Once the types are widened, the same folios are accepted for the assessment book. The new id
    // follows the old ones, so the numbering continues.
    const qint64 id = livros::registraPendente(e);
    EXPECT_GT(id, antes[1].id);
    EXPECT_EQ(livros::emissoesLivro(grupo(), livros::Livro::Apuracao).size(), 1);
    // The widened check still refuses an unknown type.
    EXPECT_THROW(host().exec(QStringLiteral(
                     "UPDATE livro_emissao SET tipo_livro = 'X' WHERE id_livro_emissao = 1")),
                 platform::Error);
}

// The assessment's tables as made before adjustment codes, substitution per state and guides:
// they get the columns, keep their rows, and the adjustments and items are read as before.
TEST_P(InstalacaoBiblioteca, AssessmentTablesMadeBeforeCodesAndStatesGetTheirColumnsAndKeepRows) {
    ASSERT_EQ(instalaObjetosBiblioteca(),
              QStringList({configuracao, emissao, ajustes, valores, guias}) + volumes);
    // The install above made every table. Dropping the three assessment tables and re-creating two
    // in their older shape, without codigo and uf, leaves guias missing.
    for (const char* tabela :
         {"livro_apuracao_ajuste", "livro_apuracao_valor", "livro_apuracao_guia"})
        host().exec(QStringLiteral("DROP TABLE %1").arg(QLatin1String(tabela)));
    host().exec(QStringLiteral(
        "CREATE TABLE livro_apuracao_ajuste (id_livro_apuracao_ajuste INTEGER PRIMARY KEY, cgc "
        "VARCHAR(22) NOT NULL, inscricao_estadual VARCHAR(30) NOT NULL, mes DATE NOT NULL, item "
        "CHAR(3) NOT NULL, descricao VARCHAR(200) NOT NULL, valor NUMERIC(15, 2) NOT NULL)"));
    host().exec(QStringLiteral(
        "CREATE TABLE livro_apuracao_valor (cgc VARCHAR(22) NOT NULL, inscricao_estadual "
        "VARCHAR(30) NOT NULL, mes DATE NOT NULL, id_livro_emissao INTEGER, quadro CHAR(1) NOT "
        "NULL, item CHAR(3) NOT NULL, valor NUMERIC(15, 2) NOT NULL)"));
    host().exec(QStringLiteral("INSERT INTO livro_apuracao_ajuste VALUES (1, ?, ?, '2026-11-01', "
                               "'006', 'Crédito antigo', 12.5)"),
                {grupo().cgc, grupo().ie});
    host().exec(QStringLiteral("INSERT INTO livro_apuracao_valor VALUES (?, ?, '2026-11-01', 7, "
                               "'S', '014', 33.25)"),
                {grupo().cgc, grupo().ie});

    EXPECT_EQ(instalaObjetosBiblioteca(),
              QStringList({QStringLiteral("coluna livro_apuracao_ajuste.codigo"),
                           QStringLiteral("coluna livro_apuracao_valor.uf"), guias}));
    EXPECT_EQ(instalaObjetosBiblioteca(), QStringList());
    const QList<livros::AjusteApuracao> lista =
        livros::ajustesApuracao(grupo(), QDate(2026, 11, 1));
    ASSERT_EQ(lista.size(), 1);
    // The old adjustment keeps its value and reads back with an empty code.
    EXPECT_EQ(lista[0].valor, 12.5);
    EXPECT_TRUE(lista[0].codigo.isEmpty());
    // A substitution box recorded without its state is the group's own.
    const auto substituicao = livros::substituicaoEmitida(7, grupo().uf);
    ASSERT_EQ(substituicao.keys(), QStringList{grupo().uf});
    // Issue 7's row, item '014' with 33.25, is answered under item 14 as 3325, in hundredths, and
    // under the group's state.
    EXPECT_EQ(substituicao.first()[14], 3325);
}

TEST_P(InstalacaoBiblioteca, AFailurePartWayLeavesTheDatabaseAsItWas) {
    // A table holding the name of the log's index: the index is made after both tables.
    host().exec(QStringLiteral("CREATE TABLE livro_emissao_livro (x INTEGER)"));
    // The index is created last. Its name clashes with the table made above, so the error comes
    // after both tables were made.
    EXPECT_THROW(instalaObjetosBiblioteca(), platform::Error);
    // Neither table survives, so the tables made before the failure were undone.
    EXPECT_FALSE(existe(QStringLiteral("livro_configuracao")));
    EXPECT_FALSE(existe(QStringLiteral("livro_emissao")));
    EXPECT_FALSE(registroEmissoesInstalado());
}

TEST_P(InstalacaoBiblioteca, TheSessionUsersFunctionIsMadeOnlyWhenTheHostHasNone) {
    if (!postgresql())
        GTEST_SKIP() << "a SQLite file keeps no functions: the host registers it on its connection";
    host().exec(QStringLiteral("DROP FUNCTION usuario_sessao()"));
    // Only when the function is missing is it made, and it is reported last.
    EXPECT_EQ(instalaObjetosBiblioteca(),
              QStringList({configuracao, emissao, ajustes, valores, guias}) + volumes +
                  QStringList{QStringLiteral("função usuario_sessao()")});
    EXPECT_TRUE(registroEmissoesInstalado());
    // The log records ADMIN, the session's user, through the function just made.
    EXPECT_EQ(emite(), QStringLiteral("ADMIN"));

    host().exec(QStringLiteral("CREATE OR REPLACE FUNCTION usuario_sessao() RETURNS TEXT "
                               "LANGUAGE sql AS 'SELECT current_setting(''vorda.usuario'') "
                               "/* a do host */'"));
    // An existing function is reported as nothing to make, and the host's own body, marked by its
    // comment, stays in place.
    EXPECT_EQ(instalaObjetosBiblioteca(), QStringList());
    EXPECT_TRUE(valor(QStringLiteral("SELECT prosrc FROM pg_proc WHERE proname = 'usuario_sessao'"))
                    .toString()
                    .contains(QStringLiteral("a do host")));
}

TEST_P(InstalacaoBiblioteca, TheLibrarysRoleMayUseWhatTheInstallerMade) {
    if (!postgresql())
        GTEST_SKIP() << "a SQLite file has no roles";
    host().exec(QStringLiteral("DROP FUNCTION usuario_sessao()"));
    instalaObjetosBiblioteca();
    // The tables were made by the connection's own role. Switching to vorda_user shows that role
    // can read the log, issue and read configuration.
    host().exec(QStringLiteral("SET ROLE vorda_user"));
    EXPECT_TRUE(registroEmissoesInstalado());
    EXPECT_EQ(emite(), QStringLiteral("ADMIN"));
    EXPECT_TRUE(livros::configuracaoLivro(grupo()).isEmpty());
    // The role is reset before the revoke, which needs the owner's rights.
    host().exec(QStringLiteral("RESET ROLE"));

    // A function the role may not call leaves the log unusable.
    host().exec(
        QStringLiteral("REVOKE EXECUTE ON FUNCTION usuario_sessao() FROM PUBLIC, vorda_user"));
    host().exec(QStringLiteral("SET ROLE vorda_user"));
    // Without execute rights on the function, the log is reported as not installed for that role.
    EXPECT_FALSE(registroEmissoesInstalado());
    host().exec(QStringLiteral("RESET ROLE"));
}

LIVROS_ON_BOTH_ENGINES(InstalacaoBiblioteca);

// livros-fiscais instalar, on a demo host database that never installed the library.
class InstalarLinhaComando : public support::LinhaComandoTest {
protected:
    InstalarLinhaComando() : LinhaComandoTest(host::LibraryObjects::Absent) {}
};

TEST_P(InstalarLinhaComando, MakesWhatIsMissingThenNothingAndRegistersAreLogged) {
    const QStringList instalar = {QStringLiteral("instalar"), banco->target()};
    Execucao e = support::executaLinhaComando(instalar);
    ASSERT_EQ(e.codigo, 0) << e.erros.toStdString();
    // The CLI prints one "criado:" line per object, in the order the library call answers them.
    EXPECT_EQ(e.saida, QStringLiteral("criado: tabela livro_configuracao\n"
                                      "criado: tabela livro_emissao\n"
                                      "criado: tabela livro_apuracao_ajuste\n"
                                      "criado: tabela livro_apuracao_valor\n"
                                      "criado: tabela livro_apuracao_guia\n"
                                      "criado: tabela livro_volume\n"
                                      "criado: tabela livro_volume_emissao\n"));
    e = support::executaLinhaComando(instalar);
    EXPECT_EQ(e.codigo, 0) << e.erros.toStdString();
    EXPECT_EQ(e.saida, QStringLiteral("nada a instalar: os objetos da biblioteca já existem\n"));

    // Issuing the entry register for company 1 in November, book 1 from folio 2, then listing the
    // log shows the command-line run was logged.
    e = support::executaLinhaComando(
        {QStringLiteral("entrada"), banco->target(), QStringLiteral("--empresa"),
         QStringLiteral("1"), QStringLiteral("--inicio"), QStringLiteral("01/11/2026"),
         QStringLiteral("--fim"), QStringLiteral("30/11/2026"), QStringLiteral("--livro"),
         QStringLiteral("1"), QStringLiteral("--folha"), QStringLiteral("2"),
         QStringLiteral("--pdf"), pasta.filePath(QStringLiteral("entradas.pdf"))});
    ASSERT_EQ(e.codigo, 0) << e.erros.toStdString();
    e = support::executaLinhaComando({QStringLiteral("emissoes"), banco->target()});
    EXPECT_EQ(e.codigo, 0) << e.erros.toStdString();
    EXPECT_TRUE(e.saida.endsWith(QStringLiteral("1 emissão\n"))) << e.saida.toStdString();
}

LIVROS_ON_BOTH_ENGINES(InstalarLinhaComando);

// What is no host database is refused with exit code 2, and nothing is made or changed.
TEST(InstalarLinhaComando, RefusesWhatIsNoHostDatabaseAndMakesNothing) {
    QTemporaryDir pasta;
    const QString faltando = pasta.filePath(QStringLiteral("faltando.sqlite"));
    const QString vazio = pasta.filePath(QStringLiteral("vazio.sqlite"));
    const QString carta = pasta.filePath(QStringLiteral("carta.txt"));
    ASSERT_TRUE(QFile(vazio).open(QIODevice::WriteOnly));
    QFile arquivo(carta);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write("Prezado senhor,\n");
    arquivo.close();
    struct Caso {
        QString banco;
        QString mensagem;
    };
    QList<Caso> casos = {
        {faltando, QStringLiteral("O banco de dados %1 não existe").arg(faltando)},
        {pasta.path(), QStringLiteral("%1 é uma pasta, não um banco de dados").arg(pasta.path())},
        {vazio, QStringLiteral("%1 não é um banco de dados do host").arg(vazio)},
        {carta, QStringLiteral("Não foi possível abrir o banco de dados %1").arg(carta)},
    };
    // The PostgreSQL case is added only when a server is configured.
    if (support::postgresqlAvailable()) {
        // The server's maintenance database, which has no host objects.
        const QString servidor = qEnvironmentVariable("LIVROS_TEST_PG");
        // The message names the server through displayName, not the raw target.
        casos.append({servidor, QStringLiteral("%1 não é um banco de dados do host")
                                    .arg(host::HostDatabase::displayName(servidor))});
    }
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.banco.toStdString());
        const Execucao e = support::executaLinhaComando({QStringLiteral("instalar"), caso.banco});
        // Each case exits with code 2, writes the prefixed message to the error stream and prints
        // nothing to standard output.
        EXPECT_EQ(e.codigo, 2);
        EXPECT_TRUE(e.erros.startsWith(QStringLiteral("livros-fiscais: ") + caso.mensagem))
            << e.erros.toStdString();
        EXPECT_TRUE(e.saida.isEmpty()) << e.saida.toStdString();
    }
    // The missing file was not created, and no other file appeared in the folder.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"carta.txt", "vazio.sqlite"}));
    // The empty file stays at 0 bytes, and the text file keeps its single line.
    EXPECT_EQ(QFileInfo(vazio).size(), 0);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(arquivo.readAll(), QByteArray("Prezado senhor,\n"));
    if (support::postgresqlAvailable()) {
        host::HostDatabase servidor(qEnvironmentVariable("LIVROS_TEST_PG"),
                                    QStringLiteral("servidor"), host::HostDatabase::Mode::Any);
        // The maintenance database still has no log table after the refusal.
        EXPECT_TRUE(servidor.connection().record(QStringLiteral("livro_emissao")).isEmpty());
    }
}

} // namespace
