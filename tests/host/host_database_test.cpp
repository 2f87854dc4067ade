/*
 * Tests the demo host database on the engines the fixture is run with. The fiscal views add up,
 * CFOPs and access keys are valid, and the demo covers the cases the registers print. Permissions
 * and the SQL helper functions behave as expected. demo-db replaces a database only when asked and
 * leaves the old one as it was when it fails. Other fixtures check that opening or replacing
 * refuses what is not a host database without touching it, that connections to a silent server
 * fail, and that synthetic data repeats for a seed and yields the requested count.
 */
#include "demo_data.h"
#include "demo_database.h"
#include "fiscal_numbers.h"
#include "platform/db/database.h"
#include "platform/db/database_error.h"
#include "support/servidor_mudo.h"
#include "support/test_database.h"
#include "synthetic_data.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

class HostDatabaseTest : public support::HostTest {
protected:
    // Every test here starts from a database that holds the demo content.
    HostDatabaseTest() : HostTest(support::TestHostDatabase::Content::Demo) {}

    // Prepares the statement, binds the values to its placeholders in order and runs it. If it
    // does not run, the test fails with the statement and the driver's error. The function returns
    // the first column of the first row, or a null QVariant when there is no row.
    QVariant value(const QString& statement, const QVariantList& values = {}) {
        QSqlQuery query(database->host().connection());
        query.prepare(statement);
        for (const QVariant& v : values)
            query.addBindValue(v);
        EXPECT_TRUE(query.exec()) << statement.toStdString() << ": "
                                  << query.lastError().text().toStdString();
        return query.next() ? query.value(0) : QVariant();
    }
    // Company 1's name, read on a connection of its own.
    QString companyName() const {
        // Opens a HostDatabase of its own on the same target, so the name is read apart from the
        // connection the test changes.
        host::HostDatabase banco(database->target(), QStringLiteral("check"));
        QSqlQuery query(banco.connection());
        query.exec(QStringLiteral("SELECT razao_social FROM empresa WHERE codigo_empresa = 1"));
        return query.next() ? query.value(0).toString() : QString();
    }
    // The files in the SQLite database's folder.
    QStringList filesBesideTheDatabase() const {
        // Hidden files are listed too, so nothing left beside the database escapes the comparison.
        return QFileInfo(database->target()).dir().entryList(QDir::Files | QDir::Hidden);
    }
};

// While it lives, a file may not grow beyond a size: a write past it fails (EFBIG) instead of
// ending the process.
class FileSizeLimit {
public:
    // SIGXFSZ is ignored before the limit is set, so a write past the limit fails with EFBIG
    // instead of ending the process; the previous handler is kept so it can be restored.
    explicit FileSizeLimit(rlim_t bytes) : m_handler(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        rlimit limited = m_previous;
        // Only the soft limit is lowered, and the hard limit stays as it was, so the destructor
        // can raise the soft limit back.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    // Restores the limit first and the signal handler second, the reverse of the order in which
    // the constructor set them.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_handler);
    }
    // Copying is deleted because each copy's destructor would restore the limit and the handler
    // again.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_previous{};
    void (*m_handler)(int);
};

TEST_P(HostDatabaseTest, EveryTaxLineAddsUpToItsAccountingValue) {
    for (const char* view : {"v_nota_entrada_icms", "v_nota_saida_icms"}) {
        // Selects rows where the base, exempt and other amounts differ from the accounting value
        // by more than half a cent.
        const QString rows =
            QStringLiteral("FROM %1 WHERE ABS(base_calculo_icms + valor_icms_isentas "
                           "+ valor_icms_outras - valor_contabil) > 0.005")
                .arg(QLatin1String(view));
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) ") + rows).toInt(), 0) << view;
        // Requiring more than 100 documents in each view keeps the first check from passing on an
        // empty view.
        EXPECT_GT(value(QStringLiteral("SELECT COUNT(DISTINCT id_nota_fiscal) FROM %1")
                            .arg(QLatin1String(view)))
                      .toInt(),
                  100)
            << view;
    }
}

TEST_P(HostDatabaseTest, CfopsAreEntriesOrExitsAsTheirBookAndKeysAreValid) {
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM v_nota_entrada_icms WHERE cfop >= 4000"))
                  .toInt(),
              0);
    EXPECT_EQ(
        value(QStringLiteral("SELECT COUNT(*) FROM v_nota_saida_icms WHERE cfop < 5000")).toInt(),
        0);
    // NOT EXISTS counts the entry CFOPs that have no natureza_operacao row marked 'E'.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM v_nota_entrada_icms v WHERE NOT EXISTS "
                                   "(SELECT 1 FROM natureza_operacao n WHERE "
                                   "n.codigo_natureza_operacao = v.cfop AND n.operacao = 'E')"))
                  .toInt(),
              0);
    QSqlQuery keys(database->host().connection());
    // UNION removes a key found in both tables, so each distinct key is checked once.
    ASSERT_TRUE(keys.exec(QStringLiteral("SELECT chave_acesso FROM nota_entrada WHERE chave_acesso "
                                         "IS NOT NULL UNION SELECT chave_acesso FROM nota_saida "
                                         "WHERE chave_acesso IS NOT NULL")));
    int checked = 0;
    while (keys.next()) {
        const QString key = keys.value(0).toString();
        ASSERT_EQ(key.size(), 44) << key.toStdString();
        // The library's check digit for the first 43 characters must equal the last character.
        EXPECT_EQ(host::accessKeyCheckDigit(key.left(43)), key.at(43).digitValue())
            << key.toStdString();
        ++checked;
    }
    // Requiring more than 200 keys keeps the loop from passing with few keys or none.
    EXPECT_GT(checked, 200);
}

TEST_P(HostDatabaseTest, TheDemoHasEveryCaseTheRegistersPrint) {
    // The group: three companies with one tax number and registration.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM empresa WHERE cgc = (SELECT cgc FROM "
                                   "empresa WHERE codigo_empresa = 1)"))
                  .toInt(),
              3);
    // Each statement counts the rows of one kind, and that count must be more than zero; the
    // 'several states' statement subtracts 3, so it passes only with more than three states.
    const struct {
        const char* what;
        const char* statement;
    } cases[] = {
        {"cancelled and denied entries", "SELECT COUNT(DISTINCT situacao_nfe) FROM "
                                         "v_nota_entrada_icms WHERE situacao_nfe IN ('C','G')"},
        {"two ICMS rates under one CFOP",
         "SELECT COUNT(*) FROM (SELECT id_nota_fiscal, cfop FROM v_nota_entrada_icms GROUP BY "
         "id_nota_fiscal, cfop HAVING COUNT(DISTINCT aliquota_icms) > 1) x"},
        {"IPI", "SELECT COUNT(*) FROM v_nota_entrada_icms WHERE vlr_ipi_item > 0"},
        {"tax substitution", "SELECT COUNT(*) FROM v_nota_saida_icms WHERE valor_icms_st > 0"},
        {"Fundersul", "SELECT COUNT(*) FROM v_nota_saida_icms WHERE valor_fundersul = 12.5"},
        {"consumer receipts", "SELECT COUNT(*) FROM v_nota_saida_icms WHERE cupom_fiscal = 1"},
        {"a reference to a previous document",
         "SELECT COUNT(*) FROM v_nota_saida_icms WHERE exibe_obs_nota_anterior = 1 AND "
         "documento = '880'"},
        {"no accounting value",
         "SELECT COUNT(*) FROM v_nota_saida_icms WHERE isenta_valor_contabil = 1"},
        {"voided NF-e ranges", "SELECT COUNT(*) FROM inutilizacao_nfe"},
        {"voided NFC-e ranges", "SELECT COUNT(*) FROM nfce_inutilizacao"},
        {"several states", "SELECT COUNT(DISTINCT uf) - 3 FROM v_nota_entrada_icms"},
    };
    for (const auto& c : cases)
        EXPECT_GT(value(QString::fromUtf8(c.statement)).toInt(), 0) << c.what;
}

TEST_P(HostDatabaseTest, TheUsersPermissionsRestrictTheCompanies) {
    // The default session sees four companies and is refused company 5.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM empresas_permitidas")).toInt(), 4);
    EXPECT_EQ(value(QStringLiteral("SELECT permissao_empresa(5)")).toInt(), 0);
    // After a session is opened as VISITANTE for company 1, no company is permitted.
    database->host().openSession(QStringLiteral("VISITANTE"), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM empresas_permitidas")).toInt(), 0);
}

TEST_P(HostDatabaseTest, TheHostFunctionsAnswerAlikeOnEveryEngine) {
    // Each statement has one expected text, so the same SQL must give the same string on every
    // engine; formata_cnpj given 11 digits formats them in the other pattern.
    const struct {
        const char* statement;
        const char* expected;
    } cases[] = {
        {"SELECT formata_cnpj('11222333000181')", "11.222.333/0001-81"},
        {"SELECT formata_cnpj('11144477735')", "111.444.777-35"},
        {"SELECT formata_rg_inscricao('283456781', 'J', 'MS')", "28.345.678-1"},
        {"SELECT formata_rg_inscricao('110042490114', 'J', 'SP')", "110.042.490.114"},
        {"SELECT formata_rg_inscricao('ISENTO', 'F', 'MS')", "ISENTO"},
        {"SELECT so_numero('NF 00123-A')", "00123"},
        {"SELECT pkg_erro_mensagem_erro('ERROR: duplicate key value violates unique constraint')",
         "Este registro já está cadastrado."},
        {"SELECT pkg_erro_mensagem_erro('algo inesperado')", "algo inesperado"},
        {"SELECT pkg_vorda_get_empresa()", "1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(value(QString::fromUtf8(c.statement)).toString(), QString::fromUtf8(c.expected))
            << c.statement;
    // A NULL message stays NULL instead of becoming an empty text.
    EXPECT_TRUE(value(QStringLiteral("SELECT pkg_erro_mensagem_erro(NULL)")).isNull());
}

TEST_P(HostDatabaseTest, RecordingAndClearingAccountingInconsistencies) {
    database->host().exec(QStringLiteral(
        "INSERT INTO inconsistencia_contabil_pendente (codigo_empresa, data, chave, especie, "
        "documento, descricao_erro) VALUES (1, '2026-11-05', 4512, 'NFe', '4512', 'Conta "
        "contábil não informada')"));
    // After grava, one row is recorded in inconsistencia_contabilizacao, and zera then leaves the
    // pending table empty.
    value(QStringLiteral("SELECT pkg_inconsistencia_contabil_grava_inconsistencia()"));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM inconsistencia_contabilizacao")).toInt(),
              1);
    value(QStringLiteral("SELECT pkg_inconsistencia_contabil_zera_inconsistencia()"));
    EXPECT_EQ(
        value(QStringLiteral("SELECT COUNT(*) FROM inconsistencia_contabil_pendente")).toInt(), 0);
}

TEST_P(HostDatabaseTest, DemoDbReplacesAHostDatabaseOnlyWhenAsked) {
    const QString target = database->target();
    // A marker name shows later whether the old data survived.
    database->host().exec(QStringLiteral("UPDATE empresa SET razao_social = 'Guardada'"));
    // Without substituir, an existing host database is refused with a message that gives its
    // display name.
    try {
        host::createDemoDatabase(target);
        ADD_FAILURE() << "replaced without being asked";
    } catch (const platform::Error& error) {
        EXPECT_EQ(error.message(),
                  QStringLiteral("O banco de dados %1 já existe; use --substituir para "
                                 "substituí-lo")
                      .arg(host::HostDatabase::displayName(target)));
    }
    EXPECT_EQ(companyName(), "Guardada");
    if (GetParam() == support::Engine::Sqlite) {
        // What SQLite would play back into the new file.
        for (const char* stale : {"-journal", "-wal"}) {
            QFile file(target + QLatin1String(stale));
            // The check after replacing requires these two files to be gone.
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("páginas do banco antigo");
        }
    }
    // With substituir set, the marked data is replaced: the company name becomes the demo's again
    // and the folder holds only the database file.
    host::createDemoDatabase(target, 0, 1, /*substituir=*/true);
    EXPECT_EQ(companyName(), "Frigorífico Pantanal Ltda - Matriz");
    if (GetParam() == support::Engine::Sqlite) {
        EXPECT_EQ(filesBesideTheDatabase(), QStringList{"host.sqlite"});
    }
}

TEST_P(HostDatabaseTest, DemoDbInterruptedPartWayLeavesTheOldDatabaseAsItWasAndNoFileBehind) {
    const QString target = database->target();
    database->host().exec(QStringLiteral("UPDATE empresa SET razao_social = 'Guardada'"));
    if (GetParam() == support::Engine::Sqlite) {
        // The new file stops growing at 1 MiB, part-way through 3,000 documents per book.
        const FileSizeLimit limit(1 << 20);
        // The limit lives only inside this block, so it is lifted before the checks below read the
        // database.
        EXPECT_THROW(host::createDemoDatabase(target, 3000, 1, true), platform::Error);
    } else {
        // The server refuses the library's log, made after the host's schemas.
        database->host().runScript(QStringLiteral(R"(
            CREATE FUNCTION public.recusa_livro_emissao() RETURNS event_trigger
            LANGUAGE plpgsql AS $$
            BEGIN
                IF EXISTS (SELECT 1 FROM pg_event_trigger_ddl_commands()
                            WHERE object_identity LIKE '%.livro_emissao') THEN
                    RAISE EXCEPTION 'livro_emissao recusada';
                END IF;
            END $$;
            CREATE EVENT TRIGGER recusa_livro_emissao ON ddl_command_end
                WHEN TAG IN ('CREATE TABLE') EXECUTE FUNCTION public.recusa_livro_emissao())"));
        EXPECT_THROW(host::createDemoDatabase(target, 0, 1, true), platform::Error);
    }
    EXPECT_EQ(companyName(), "Guardada");
    // The old configuration table still holds its six rows.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM livro_configuracao")).toInt(), 6);
    if (GetParam() == support::Engine::Sqlite) {
        EXPECT_EQ(filesBesideTheDatabase(), QStringList{"host.sqlite"});
    }
}

LIVROS_ON_BOTH_ENGINES(HostDatabaseTest);

// Opening a host database never makes one, and demo-db never replaces what is not one: a
// folder holding a letter, which stays as it was.
struct HostDatabaseOpening : ::testing::Test {
    // QTemporaryDir removes the folder and the letter in it when the fixture is destroyed.
    QTemporaryDir folder;
    const QString carta = folder.filePath(QStringLiteral("carta.txt"));
    // Writing a char pointer stops at its terminating NUL, so the file holds the text without the
    // NUL, and readAll must give the same text back.
    static constexpr char texto[] = "Prezado senhor,\nsegue o relatório.\n";

    void SetUp() override {
        QFile file(carta);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(texto);
    }
    // The letter is checked after every test, so a test that touched it fails even when its own
    // checks passed.
    void TearDown() override {
        QFile file(carta);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), texto);
    }
};

TEST_F(HostDatabaseOpening, WhatIsNotAnExistingHostDatabaseIsRefusedAndNothingIsCreated) {
    const QString vazio = folder.filePath(QStringLiteral("vazio.sqlite"));
    // Opening for writing creates an empty file, which is not a host database.
    ASSERT_TRUE(QFile(vazio).open(QIODevice::WriteOnly));
    const QString faltando = folder.filePath(QStringLiteral("faltando.sqlite"));
    const struct {
        QString target;
        QString message;
    } cases[] = {
        {faltando, QStringLiteral("O banco de dados %1 não existe").arg(faltando)},
        {folder.path(), QStringLiteral("%1 é uma pasta, não um banco de dados").arg(folder.path())},
        {QString(), QStringLiteral("Nenhum banco de dados informado (caminho vazio)")},
        {vazio, QStringLiteral("%1 não é um banco de dados do host").arg(vazio)},
        {carta, QStringLiteral("Não foi possível abrir o banco de dados %1").arg(carta)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        try {
            host::HostDatabase database(c.target);
            ADD_FAILURE() << "opened";
        } catch (const platform::Error& error) {
            // Messages are compared only by how they start, so whatever follows may vary.
            EXPECT_TRUE(error.message().startsWith(c.message)) << error.message().toStdString();
        }
    }
    // Trying to open the missing file did not create it.
    EXPECT_FALSE(QFile::exists(faltando));
}

TEST_F(HostDatabaseOpening, DemoDbNeverReplacesAFileThatIsNotAHostDatabase) {
    for (const bool substituir : {false, true}) {
        try {
            // Without substituir and with it, a file that is not a database is refused with the
            // same message.
            host::createDemoDatabase(carta, 0, 1, substituir);
            ADD_FAILURE() << "replaced";
        } catch (const platform::Error& error) {
            EXPECT_EQ(error.message(),
                      carta + QStringLiteral(" não é um banco de dados do host: não será "
                                             "substituído"));
        }
    }
    // An empty path is refused as well.
    EXPECT_THROW(host::createDemoDatabase(QString()), platform::Error);
}

// A server that takes the connection and never answers: the host's and the library's own
// connections fail after the connection timeout, with a message, instead of hanging.
TEST(SilentServer, ConnectionsFailAfterTheTimeoutInsteadOfHanging) {
    support::ServidorMudo servidor;
    ASSERT_NE(servidor.porta(), 0);
    // The variable is set before both connections and cleared after both, so its value applies to
    // both attempts.
    qputenv("LIVROS_FISCAIS_TEMPO_CONEXAO", "2");
    try {
        host::HostDatabase database(servidor.url(), QStringLiteral("mudo"));
        ADD_FAILURE() << "connected";
    } catch (const platform::Error& error) {
        EXPECT_TRUE(error.message().startsWith(QStringLiteral(
            "Não foi possível abrir o banco de dados postgresql://ninguem@127.0.0.1:")))
            << error.message().toStdString();
    }
    // The library's own Database, given the silent server's URL as its server name, must also
    // fail, with DatabaseError.
    platform::db::Database biblioteca(QStringLiteral("Data_Base"));
    biblioteca.setParams({QStringLiteral("SERVER NAME=") + servidor.url()});
    EXPECT_THROW(biblioteca.open(), platform::db::DatabaseError);
    qunsetenv("LIVROS_FISCAIS_TEMPO_CONEXAO");
}

TEST(SyntheticData, TheSameSeedGivesTheSameDocuments) {
    // The second argument is the seed: a and b both use 7, and c differs only in using 8.
    const auto a = host::syntheticData(50, 7, 1, QDate(2026, 1, 1), QDate(2026, 12, 31));
    const auto b = host::syntheticData(50, 7, 1, QDate(2026, 1, 1), QDate(2026, 12, 31));
    const auto c = host::syntheticData(50, 8, 1, QDate(2026, 1, 1), QDate(2026, 12, 31));
    ASSERT_EQ(a.entradas.size(), 50);
    ASSERT_EQ(a.saidas.size(), 50);
    // Joins each document's number and issue date, and each of its items' CFOP and accounting
    // value, entries first and then exits, into one string for comparison.
    const auto fingerprint = [](const host::FiscalData& d) {
        QStringList parts;
        for (const auto& n : d.entradas + d.saidas) {
            parts << QString::number(n.documento) << n.emissao.toString(Qt::ISODate);
            for (const auto& i : n.itens)
                parts << QString::number(i.cfop) << QString::number(i.valorContabil);
        }
        return parts.join(u',');
    };
    EXPECT_EQ(fingerprint(a), fingerprint(b));
    EXPECT_NE(fingerprint(a), fingerprint(c));
    // Even the last entry's date stays within the requested period.
    EXPECT_LE(a.entradas.last().entrada, QDate(2026, 12, 31));
}

TEST(SyntheticData, TheCommandsDatabaseHoldsThatManyDocumentsInEachView) {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("x.sqlite"));
    // Asks for 300 documents with seed 7, after which each view must hold exactly 300 distinct
    // documents.
    host::createDemoDatabase(file, 300, 7);
    host::HostDatabase database(file, QStringLiteral("check"));
    for (const char* view : {"v_nota_entrada_icms", "v_nota_saida_icms"}) {
        QSqlQuery query(database.connection());
        ASSERT_TRUE(query.exec(QStringLiteral("SELECT COUNT(DISTINCT id_nota_fiscal) FROM %1")
                                   .arg(QLatin1String(view))));
        query.next();
        EXPECT_EQ(query.value(0).toInt(), 300) << view;
    }
}

} // namespace
