#pragma once

#include "platform/error.h"
#include "registers/numeracao_folhas.h"
#include "registers/parametros_registro.h"

#include <optional>

namespace livros {

// Why the parameters cannot be used: the message for the user and the window control that
// gets the focus to correct them.
struct FalhaValidacao {
    QString mensagem;
    QString controle;
};

// The largest book and folio the registers print in their heading ("9.999", "Folha: 99.999").
constexpr int maiorNumeroLivro = 9999;
constexpr int maiorNumeroFolha = 99999;

// The days a book may cover: from the first day of 2000 to one year after today; a register's
// period is at most one year long.
QDate primeiraDataLivro();
QDate ultimaDataLivro();

// The date and month fields, as their messages name them.
enum class CampoData { Inicial, Final, Termos, MesApuracao };
// The message of a field whose text is not a date or month: "Data inicial inválida:
// 31/02/2026", "Mês da apuração inválido: 13/2026".
QString mensagemDataInvalida(CampoData campo, const QString& texto);
// A date of the field outside the days a book may cover.
std::optional<FalhaValidacao> validaDataLivro(CampoData campo, QDate dia);

// Checks the parameters in the order the user reads the window; the first failure is returned.
// The last check asks the database whether the session may use the group's company.
std::optional<FalhaValidacao> validaParametros(const ParametrosRegistro& parametros);
// The checks of the book number and of the company group, which the book terms make too.
std::optional<FalhaValidacao> validaNumeroLivro(const std::optional<double>& numeroLivro);
std::optional<FalhaValidacao> validaGrupo(const std::optional<GrupoEmpresa>& grupo);
// The first folio inside a book of N folios (any folio when N is 0).
std::optional<FalhaValidacao> validaFolhaNoLivro(double folha, const ConfiguracaoFolhas& config);

// Parameters refused by the validation, as the job reports them.
class ParametrosRecusados : public platform::Error {
public:
    explicit ParametrosRecusados(FalhaValidacao falha)
        : platform::Error(falha.mensagem), m_falha(std::move(falha)) {}
    const FalhaValidacao& falha() const { return m_falha; }

private:
    FalhaValidacao m_falha;
};

} // namespace livros
