/*
 * Tests the session query helpers on both engines. It covers the server clock, the session's
 * company, company names by code, a single-value lookup by key with an optional extra condition,
 * and configuration columns read from config_vorda.
 */
#include "datamodule/data_module_library.h"
#include "platform/db/database.h"
#include "platform/db/database_error.h"
#include "session/consultas.h"
#include "support/library_fixture.h"

#include <gtest/gtest.h>

namespace {

class Consultas : public support::LibraryTest {};

TEST_P(Consultas, TheServerClockAndTheSessionsCompany) {
    // The server time must be within five seconds of the local clock and carry no milliseconds.
    const QDateTime servidor = livros::DataHoraServidor();
    EXPECT_LE(qAbs(servidor.secsTo(QDateTime::currentDateTime())), 5);
    EXPECT_EQ(servidor.time().msec(), 0);
    EXPECT_EQ(livros::EmpresaSessao(), QVariant(1));
}

TEST_P(Consultas, CompanyNamesInCapitalsWithTheirAccents) {
    EXPECT_EQ(livros::NomeEmpresa(4), QStringLiteral("DISTRIBUIDORA PAULISTA DE ALIMENTOS S.A."));
    EXPECT_EQ(livros::NomeEmpresa(1), QStringLiteral("FRIGORÍFICO PANTANAL LTDA - MATRIZ"));
    EXPECT_EQ(livros::NomeEmpresa(2),
              QStringLiteral("FRIGORÍFICO PANTANAL LTDA - DEPÓSITO FECHADO"));
    EXPECT_EQ(livros::NomeEmpresa(999), QString());
}

TEST_P(Consultas, NoCompanyMeansAllWithoutAskingTheDatabase) {
    // With the database detached, codes of zero or below still give <Todas>, so NomeEmpresa
    // answers them without a query. A positive code needs the database and throws DatabaseError.
    livros::DataModule_Library->Database1->detach();
    EXPECT_EQ(livros::NomeEmpresa(0), QStringLiteral("<Todas>"));
    EXPECT_EQ(livros::NomeEmpresa(-5), QStringLiteral("<Todas>"));
    EXPECT_THROW(livros::NomeEmpresa(1), platform::db::DatabaseError);
}

TEST_P(Consultas, ValuesByKeyAreBoundAndAMissingRowIsNull) {
    EXPECT_EQ(livros::BuscaValor("estado", "nome", "uf", "", QStringLiteral("MS")).toString(),
              QStringLiteral("Mato Grosso do Sul"));
    EXPECT_TRUE(livros::BuscaValor("estado", "nome", "uf", "", QStringLiteral("XX")).isNull());
    // The key is bound as a parameter, so a value containing quotes is compared as plain text and
    // finds no row.
    EXPECT_TRUE(
        livros::BuscaValor("estado", "nome", "uf", "", QStringLiteral("MS' OR '1'='1")).isNull());
    // The extra condition must hold together with the key: MS fails nome LIKE 'S%' and gives null,
    // while SP passes.
    EXPECT_TRUE(livros::BuscaValor("estado", "nome", "uf", "nome LIKE 'S%'", QStringLiteral("MS"))
                    .isNull());
    EXPECT_EQ(livros::BuscaValor("estado", "nome", "uf", "nome LIKE 'S%'", QStringLiteral("SP"))
                  .toString(),
              QStringLiteral("São Paulo"));
}

TEST_P(Consultas, ConfigurationColumnsAndAnEmptyConfiguration) {
    EXPECT_EQ(livros::BuscaConfiguracao("numero_pagina_livro_entrada").toInt(), 500);
    EXPECT_EQ(livros::BuscaConfiguracao("pagina_inicial_livro_entrada").toInt(), 2);
    // Once the configuration table is emptied, a lookup gives null rather than throwing.
    database->host().exec(QStringLiteral("DELETE FROM config_vorda"));
    EXPECT_TRUE(livros::BuscaConfiguracao("numero_pagina_livro_entrada").isNull());
}

LIVROS_ON_BOTH_ENGINES(Consultas);

} // namespace
