/*
 * Turns a register's parameters into the first FalhaValidacao found, or into none. Each failure
 * pairs the user's message with the name of the control to focus. Date checks share the range from
 * primeiraDataLivro to ultimaDataLivro. Number checks reject an absent, non-positive, fractional
 * or too large value. validaParametros runs them in a fixed order and ends with the company group.
 */
#include "registers/validacao_registro.h"

#include "registers/grupos_empresa.h"

#include <cmath>

namespace livros {

namespace {

FalhaValidacao falha(const char* mensagem, const char* controle) {
    // The message is read as UTF-8 for its accented letters, while the control names are plain
    // ASCII.
    return FalhaValidacao{QString::fromUtf8(mensagem), QString::fromLatin1(controle)};
}

QString nomeCampo(CampoData campo) {
    switch (campo) {
    case CampoData::Inicial:
        return QStringLiteral("Data inicial");
    case CampoData::Final:
        return QStringLiteral("Data final");
    case CampoData::Termos:
        return QStringLiteral("Data dos termos");
    case CampoData::MesApuracao:
        return QStringLiteral("Mês da apuração");
    }
    // Reached only by a value outside the four enumerators, which gives an empty name.
    return {};
}

QString controleCampo(CampoData campo) {
    switch (campo) {
    case CampoData::Inicial:
        return QStringLiteral("dtedtInicial");
    case CampoData::Final:
        return QStringLiteral("dtedtFinal");
    case CampoData::Termos:
        // Termos has no control of its own, so its failures carry an empty control name.
        return QString();
    case CampoData::MesApuracao:
        return QStringLiteral("edtMes");
    }
    return {};
}

QString textoDia(QDate dia) {
    return dia.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

QDate primeiraDataLivro() {
    return QDate(2000, 1, 1);
}

QDate ultimaDataLivro() {
    // Worked out at each call, so the upper limit moves with the current date.
    return QDate::currentDate().addYears(1);
}

QString mensagemDataInvalida(CampoData campo, const QString& texto) {
    return QStringLiteral("%1 %2: %3")
        .arg(nomeCampo(campo),
             campo == CampoData::MesApuracao ? QStringLiteral("inválido")
                                             : QStringLiteral("inválida"),
             texto);
}

std::optional<FalhaValidacao> validaDataLivro(CampoData campo, QDate dia) {
    // Both ends are inclusive: 01/01/2000 and the day one year from today both pass.
    if (dia < primeiraDataLivro())
        return FalhaValidacao{
            QStringLiteral("%1 deve ser de %2 em diante: %3.")
                .arg(nomeCampo(campo), textoDia(primeiraDataLivro()), textoDia(dia)),
            controleCampo(campo)};
    if (dia > ultimaDataLivro())
        return FalhaValidacao{
            QStringLiteral("%1 deve ser até %2, um ano depois de hoje: %3.")
                .arg(nomeCampo(campo), textoDia(ultimaDataLivro()), textoDia(dia)),
            controleCampo(campo)};
    return std::nullopt;
}

std::optional<FalhaValidacao> validaNumeroLivro(const std::optional<double>& numeroLivro) {
    if (!numeroLivro)
        return falha("Número do livro deve ser informado.", "NumLivro");
    if (*numeroLivro <= 0)
        return falha("Número do Livro deve ser maior que 0.", "NumLivro");
    // 12.5 fails the whole-number test and 10000 fails the limit.
    if (*numeroLivro != std::trunc(*numeroLivro) || *numeroLivro > maiorNumeroLivro)
        return falha("Número do livro deve ser um número inteiro até 9.999.", "NumLivro");
    return std::nullopt;
}

std::optional<FalhaValidacao> validaGrupo(const std::optional<GrupoEmpresa>& grupo) {
    // An absent group and a company for which incideIpiEmpresa is false get the same message.
    if (!grupo || !incideIpiEmpresa(grupo->codigo_empresa))
        return falha("Empresa não cadastrada.", "Lkcb_Empresa");
    return std::nullopt;
}

std::optional<FalhaValidacao> validaParametros(const ParametrosRegistro& p) {
    if (!p.inicial.isValid())
        return falha("Data inicial deve ser informada.", "dtedtInicial");
    if (!p.final.isValid())
        return falha("Data final deve ser informada.", "dtedtFinal");
    // Equal dates are allowed, which gives a one-day period.
    if (p.final < p.inicial)
        return falha("Data inicial deve ser menor ou igual à data final.", "dtedtInicial");
    if (std::optional<FalhaValidacao> fora = validaDataLivro(CampoData::Inicial, p.inicial))
        return fora;
    if (std::optional<FalhaValidacao> fora = validaDataLivro(CampoData::Final, p.final))
        return fora;
    // The period must end before the same day a year later: 01/01/2025 to 31/12/2025 passes, while
    // 01/01/2025 to 01/01/2026 fails.
    if (p.final >= p.inicial.addYears(1))
        return FalhaValidacao{QStringLiteral("O período deve ter no máximo um ano: %1 a %2.")
                                  .arg(textoDia(p.inicial), textoDia(p.final)),
                              QStringLiteral("dtedtFinal")};
    if (std::optional<FalhaValidacao> livro = validaNumeroLivro(p.numeroLivro))
        return livro;
    if (!p.numeroFolha)
        return falha("Número da folha deve ser informado.", "NumFolha");
    // The first folio must be at least 2, so 1 is refused.
    if (*p.numeroFolha <= 1)
        return falha("Número da folha deve ser maior que 1.", "NumFolha");
    if (*p.numeroFolha != std::trunc(*p.numeroFolha) || *p.numeroFolha > maiorNumeroFolha)
        return falha("Número da folha deve ser um número inteiro até 99.999.", "NumFolha");
    return validaGrupo(p.grupo);
}

std::optional<FalhaValidacao> validaFolhaNoLivro(double folha, const ConfiguracaoFolhas& config) {
    const double folhas = config.numero_pagina_livro_entrada;
    // A book with zero or fewer folios sets no limit; otherwise the last folio itself still
    // passes. With 200 folios, 200 passes and 201 fails.
    if (folhas <= 0 || folha <= folhas)
        return std::nullopt;
    return FalhaValidacao{
        QStringLiteral("A folha inicial %1 passa do número de folhas do livro, %2.")
            .arg(qint64(folha))
            .arg(qint64(folhas)),
        QStringLiteral("NumFolha")};
}

} // namespace livros
