/*
 * Declares the entry register as a DefinicaoLivro: its title, its engine-dependent report, line
 * and total statements, the per-document, per-day, summary and no-movement statements, and the two
 * builders of its pages, which live in livro_entrada_layout.cpp.
 */
#pragma once

#include "registers/definicao_livro.h"

namespace livros {

// The entry register, "Registro de Entradas".
class LivroEntrada : public DefinicaoLivro {
public:
    QString titulo() const override;
    platform::db::SqlLines sqlRelatorio(const platform::db::EngineProfile& engine) const override;
    platform::db::SqlLines sqlLinhas(const platform::db::EngineProfile& engine) const override;
    platform::db::SqlLines sqlTotais(const platform::db::EngineProfile& engine) const override;
    platform::db::SqlLines sqlLinhasDocumento() const override;
    QStringList chavesDocumento() const override;
    platform::db::SqlLines sqlLinhasPorDia() const override;
    platform::db::SqlLines sqlResumoUf() const override;
    platform::db::SqlLines sqlResumoCfop() const override;
    platform::db::SqlLines sqlSubstituicao() const override;
    platform::db::SqlLines sqlSemMovimentacao() const override;
    QStringList colunasData() const override;
    // Builds the pages of a period that has documents.
    void montaRegistro(MontagemRegistro& montagem) const override;
    // Builds the single page of a period without documents, fed by the company's pipeline.
    void montaSemMovimentacao(MontagemRegistro& montagem,
                              platform::report::Pipeline& empresa) const override;
    QStringList camposArquivoTexto() const override;
};

} // namespace livros
