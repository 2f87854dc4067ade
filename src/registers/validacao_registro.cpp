#include "registers/validacao_registro.h"

#include "registers/grupos_empresa.h"

namespace livros {

namespace {

FalhaValidacao falha(const char* mensagem, const char* controle) {
    return FalhaValidacao{QString::fromUtf8(mensagem), QString::fromLatin1(controle)};
}

} // namespace

std::optional<FalhaValidacao> validaNumeroLivro(const std::optional<double>& numeroLivro) {
    if (!numeroLivro)
        return falha("Número do livro deve ser informado.", "NumLivro");
    if (*numeroLivro <= 0)
        return falha("Número do Livro deve ser maior que 0.", "NumLivro");
    return std::nullopt;
}

std::optional<FalhaValidacao> validaGrupo(const std::optional<GrupoEmpresa>& grupo) {
    if (!grupo || !incideIpiEmpresa(grupo->codigo_empresa))
        return falha("Empresa não cadastrada.", "Lkcb_Empresa");
    return std::nullopt;
}

std::optional<FalhaValidacao> validaParametros(const ParametrosRegistro& p) {
    if (!p.inicial.isValid())
        return falha("Data inicial deve ser informada.", "dtedtInicial");
    if (!p.final.isValid())
        return falha("Data final deve ser informada.", "dtedtFinal");
    if (p.final < p.inicial)
        return falha("Data inicial deve ser menor ou igual a data final.", "dtedtInicial");
    if (std::optional<FalhaValidacao> livro = validaNumeroLivro(p.numeroLivro))
        return livro;
    if (!p.numeroFolha)
        return falha("Número da folha deve ser informado.", "NumFolha");
    if (*p.numeroFolha <= 1)
        return falha("Número da folha deve ser maior que 1.", "NumFolha");
    return validaGrupo(p.grupo);
}

} // namespace livros
