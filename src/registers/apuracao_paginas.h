#pragma once

#include "registers/numeracao_folhas.h"

#include <QList>
#include <QString>

namespace platform::report {
class Pipeline;
class Report;
} // namespace platform::report

namespace livros {

// What the heading block of every page of the assessment shows besides its book and folio.
struct CabecalhoApuracao {
    QString razaoSocial;
    QString cgc;
    QString ie;
    QString periodo;
    // A partial book's "Emissão parcial: ..." (ProducaoLivro::emissaoParcial), on every page.
    QString emissaoParcial;
};

// The pages of the ICMS assessment, A4 portrait: on each page the registers' heading block
// with the page's book and folio; then the boxes of `quadros` (rows as QuadrosApuracao gives
// them), each framed under its caption and column headings and kept on one page when it fits.
// Each of `substituicoes` (a bar's caption and its boxes) follows on pages of its own under
// that bar, numbered on.
void montaPaginasApuracao(
    platform::report::Report& relatorio, platform::report::Pipeline& quadros,
    const QList<std::pair<QString, platform::report::Pipeline*>>& substituicoes,
    const CabecalhoApuracao& cabecalho, NumeracaoFolhas& folhas);

} // namespace livros
