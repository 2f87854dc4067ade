/*
 * Defines the entry register. Each statement getter forwards to the entrada namespace's SQL,
 * passing the engine profile only to the report, line and total statements. The remaining members
 * name the columns the rest of the code reads from a row: the document keys, the date columns and
 * the text file's fields.
 */
#include "registers/livro_entrada.h"

#include "registers/registro_entrada_sql.h"

namespace livros {

QString LivroEntrada::titulo() const {
    return QStringLiteral("Registro de Entradas");
}

platform::db::SqlLines LivroEntrada::sqlRelatorio(const platform::db::EngineProfile& e) const {
    return entrada::sqlRelatorio(e);
}

platform::db::SqlLines LivroEntrada::sqlLinhas(const platform::db::EngineProfile& e) const {
    return entrada::sqlLinhas(e);
}

platform::db::SqlLines LivroEntrada::sqlTotais(const platform::db::EngineProfile& e) const {
    return entrada::sqlTotais(e);
}

platform::db::SqlLines LivroEntrada::sqlLinhasDocumento() const {
    return entrada::sqlLinhasDocumento();
}

// A row's document is keyed by either a fiscal note id or a voided NF-e range id.
QStringList LivroEntrada::chavesDocumento() const {
    return {QStringLiteral("ID_NOTA_FISCAL"), QStringLiteral("ID_INUTILIZACAO_NFE")};
}

platform::db::SqlLines LivroEntrada::sqlLinhasPorDia() const {
    return entrada::sqlLinhasPorDia();
}

platform::db::SqlLines LivroEntrada::sqlResumoUf() const {
    return entrada::sqlResumoUf();
}

platform::db::SqlLines LivroEntrada::sqlResumoCfop() const {
    return entrada::sqlResumoCfop();
}

platform::db::SqlLines LivroEntrada::sqlSubstituicao() const {
    return entrada::sqlSubstituicao();
}

platform::db::SqlLines LivroEntrada::sqlSemMovimentacao() const {
    return entrada::sqlSemMovimentacao();
}

// Both the issue date and the entry date are date columns.
QStringList LivroEntrada::colunasData() const {
    return {QStringLiteral("DATA_EMISSAO"), QStringLiteral("DATA_SAIDA_ENTRADA")};
}

// Only document-level values appear here, in this order: the accounting value and CFOP, with none
// of the tax-line amounts.
QStringList LivroEntrada::camposArquivoTexto() const {
    return {QStringLiteral("DATA_SAIDA_ENTRADA"),
            QStringLiteral("ESPECIE"),
            QStringLiteral("SERIE"),
            QStringLiteral("DOCUMENTO"),
            QStringLiteral("DATA_EMISSAO"),
            QStringLiteral("UF"),
            QStringLiteral("VALOR_CONTABIL"),
            QStringLiteral("RAZAO_SOCIAL_EMITENTE"),
            QStringLiteral("CHAVE_ACESSO"),
            QStringLiteral("CPF_CNPJ"),
            QStringLiteral("CFOP"),
            QStringLiteral("OBSERVACOES_LIVROS"),
            QStringLiteral("RG_INSCRICAO")};
}

} // namespace livros
