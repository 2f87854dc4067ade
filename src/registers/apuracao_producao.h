#pragma once

#include "registers/apuracao_guias.h"
#include "registers/apuracao_observacoes.h"
#include "registers/apuracao_saldos.h"
#include "registers/apuracao_substituicao.h"
#include "registers/producao_livro.h"
#include "registers/validacao_registro.h"

#include <memory>
#include <optional>
#include <vector>

namespace platform::report {
class MemoryPipeline;
}

namespace livros {

// What the user chose for one ICMS assessment, from the window or the command line: the
// group, the month (the period of `registro`, its first to its last day), the book and first
// folio, the substitution page (`registro.resumoSubstituicao`), and the balance carried from
// the period before the group's first assessment.
struct ParametrosApuracao {
    ParametrosRegistro registro;
    std::optional<double> saldoAnterior;
};

// The parameters of the month that holds `dia`, for the group, book and folio given.
ParametrosRegistro mesApuracao(QDate dia);

// The checks of the assessment, in the order the window shows its fields: the month
// (edtMes), the book and folio, the group, the folio within the book, the month before issued
// (and not to be issued again) where the group has an earlier issue; then the balance from the
// period before (NumSaldoAnterior): never negative, never given where an issued assessment
// carries it, and given (now or before) where none does.
std::optional<FalhaValidacao> validaApuracao(const ParametrosApuracao& parametros);

// Where the group's deductions beyond the balance owed go: the library's setting
// APURACAO_LIMITA_DEDUCOES (S for a state that forbids carrying them, so 012 is limited to 011;
// N or none carries them in 014); any other value is refused (ParametrosRecusados).
DeducoesExcedentes deducoesExcedentes(const GrupoEmpresa& grupo);

// The ICMS assessment of a company group for a month, without any window: validates the
// parameters (ParametrosRecusados), rewrites the session's IN-lists (every CFOP, category and
// state), reads the month's operations by CFOP from the registers' views, the adjustments, the
// guides and the balance carried, works out the items (and each state's substitution) and
// builds the pages. An issue records, with its log row, the items it worked out (and keeps a
// balance the user gave).
class ApuracaoIcms : public ProducaoLivro {
public:
    explicit ApuracaoIcms(const ParametrosApuracao& parametros);
    ~ApuracaoIcms() override;

    platform::report::Report& definicao() override { return *m_relatorio; }
    platform::report::ReportDocument& documento() override { return *m_documento; }
    void registraEmissao(qint64 id) override;
    QStringList avisosEmitido() const override;

    const QList<LinhaCfop>& entradas() const { return m_entradas; }
    const QList<LinhaCfop>& saidas() const { return m_saidas; }
    const ItensApuracao& icms() const { return m_icms; }
    // Each state's substitution, the group's own first.
    const QList<SubstituicaoUf>& substituicoes() const { return m_substituicoes; }
    // Whether a state has substitution amounts or a balance, and so its page when asked for.
    bool temSubstituicao() const { return !m_substituicoes.isEmpty(); }

private:
    void leValores();
    QStringList observacoes() const;
    void montaPaginas();

    std::optional<double> m_saldoInformado;
    QList<LinhaCfop> m_entradas;
    QList<LinhaCfop> m_saidas;
    DiferencasRegistros m_diferencas;
    DeducoesExcedentes m_deducoes = DeducoesExcedentes::Transportadas;
    Centavos m_diferencial = 0;
    QList<AjusteApuracao> m_ajustes;
    QList<GuiaRecolhimento> m_guias;
    std::optional<SaldoTransportado> m_transportado;
    ItensApuracao m_icms;
    QList<SubstituicaoUf> m_substituicoes;
    std::unique_ptr<NumeracaoFolhas> m_folhas;
    std::unique_ptr<platform::report::MemoryPipeline> m_quadros;
    std::vector<std::unique_ptr<platform::report::MemoryPipeline>> m_quadrosSubstituicao;
    std::unique_ptr<platform::report::Report> m_relatorio;
    std::unique_ptr<platform::report::ReportDocument> m_documento;
};

} // namespace livros
