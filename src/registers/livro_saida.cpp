/*
 * Answers the exit register's questions. Each statement method forwards, with the engine profile
 * where it takes one, to the matching function in saida. The column methods return fixed lists.
 */
#include "registers/livro_saida.h"

#include "registers/registro_saida_sql.h"

namespace livros {

QString LivroSaida::titulo() const {
    return QStringLiteral("Registro de Saídas");
}

// Only the register, lines and totals statements take the engine profile; the others are built
// without it.
platform::db::SqlLines LivroSaida::sqlRelatorio(const platform::db::EngineProfile& e) const {
    return saida::sqlRelatorio(e);
}

platform::db::SqlLines LivroSaida::sqlLinhas(const platform::db::EngineProfile& e) const {
    return saida::sqlLinhas(e);
}

platform::db::SqlLines LivroSaida::sqlTotais(const platform::db::EngineProfile& e) const {
    return saida::sqlTotais(e);
}

platform::db::SqlLines LivroSaida::sqlLinhasDocumento() const {
    return saida::sqlLinhasDocumento();
}

// Three key columns, returned in this fixed order as a new list on each call.
QStringList LivroSaida::chavesDocumento() const {
    return {QStringLiteral("ID_NOTA_FISCAL"), QStringLiteral("ID_INUTILIZACAO_NFE"),
            QStringLiteral("ID_NFCE_INUTILIZACAO")};
}

platform::db::SqlLines LivroSaida::sqlLinhasPorDia() const {
    return saida::sqlLinhasPorDia();
}

platform::db::SqlLines LivroSaida::sqlResumoUf() const {
    return saida::sqlResumoUf();
}

platform::db::SqlLines LivroSaida::sqlResumoCfop() const {
    return saida::sqlResumoCfop();
}

platform::db::SqlLines LivroSaida::sqlSubstituicao() const {
    return saida::sqlSubstituicao();
}

platform::db::SqlLines LivroSaida::sqlSemMovimentacao() const {
    return saida::sqlSemMovimentacao();
}

QStringList LivroSaida::colunasData() const {
    return {QStringLiteral("DATA_EMISSAO")};
}

// The exit register has no text-file record.
QStringList LivroSaida::camposArquivoTexto() const {
    return {};
}

} // namespace livros
