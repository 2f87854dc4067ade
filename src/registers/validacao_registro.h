#pragma once

#include "platform/error.h"
#include "registers/parametros_registro.h"

#include <optional>

namespace livros {

// Why the parameters cannot be used: the message for the user and the window control that
// gets the focus to correct them.
struct FalhaValidacao {
    QString mensagem;
    QString controle;
};

// Checks the parameters in the order the user reads the window; the first failure is returned.
// The last check asks the database whether the session may use the group's company.
std::optional<FalhaValidacao> validaParametros(const ParametrosRegistro& parametros);
// The checks of the book number and of the company group, which the book terms make too.
std::optional<FalhaValidacao> validaNumeroLivro(const std::optional<double>& numeroLivro);
std::optional<FalhaValidacao> validaGrupo(const std::optional<GrupoEmpresa>& grupo);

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
