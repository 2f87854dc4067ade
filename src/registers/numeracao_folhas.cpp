/*
 * Numbers a register's pages. N and P are read from the configuration, and NumeracaoFolhas turns
 * each absolute page number into a book and folio counted from the typed ones. aplicaLimite
 * changes the book and the folio offset as it goes, so pages must be asked for in order after
 * inicia.
 */
#include "registers/numeracao_folhas.h"

#include "platform/error.h"
#include "platform/format/float_format.h"
#include "registers/validacao_registro.h"
#include "session/consultas.h"

namespace livros {
namespace {

double valorConfiguracao(const platform::db::SqlText& coluna) {
    const QVariant valor = BuscaConfiguracao(coluna);
    bool numero = false;
    const double convertido = valor.toDouble(&numero);
    // A null value, or one that does not convert to a number, is refused with an error naming the
    // column.
    if (valor.isNull() || !numero)
        throw platform::Error(
            QStringLiteral("A configuração da numeração de folhas (%1 em CONFIG_VORDA) não foi "
                           "informada.")
                .arg(coluna.toString()));
    return convertido;
}

} // namespace

ConfiguracaoFolhas leConfiguracaoFolhas() {
    return {valorConfiguracao("numero_pagina_livro_entrada"),
            valorConfiguracao("pagina_inicial_livro_entrada")};
}

NumeracaoFolhas::NumeracaoFolhas(double livroDigitado, double folhaDigitada)
    : livro_rel(livroDigitado), folha_digitada(folhaDigitada) {
    // A zeroed configuration means N = 0, so no limit applies until inicia is given the real
    // values.
    inicia({});
}

void NumeracaoFolhas::inicia(const ConfiguracaoFolhas& config) {
    m_config = config;
    folha_inicio_rel = folha_digitada;
    livro = 0;
    folha = 0;
}

void NumeracaoFolhas::aplicaLimite() {
    const double N = m_config.numero_pagina_livro_entrada;
    const double P = m_config.pagina_inicial_livro_entrada;
    if (folha > N && N != 0 && P == 2)
        livro = livro + 1;
    // With N = 100, P = 2, book 5 and typed folio 1, page 101 gives folio 101. The book becomes 6,
    // the folio 2 and the offset 2 - 100 - 1 + 1 = -98, so page 102 gives 3. With P above 2 the
    // jump happens only while the folio is still below P.
    if (folha > N && N != 0 && (P == 2 || (folha < P && P > 2))) {
        folha = P;
        folha_inicio_rel = P - N - 1 + folha_inicio_rel;
    }
}

FolhaLivro NumeracaoFolhas::pagina(int pagina) {
    if (livro == 0)
        livro = livro_rel;
    folha = (pagina - 1) + folha_inicio_rel;
    aplicaLimite();
    // Checked after the limit, so the book that a closed book moves on to is checked as well.
    if (livro > maiorNumeroLivro || folha > maiorNumeroFolha)
        throw ParametrosRecusados(
            {QStringLiteral("O cabeçalho imprime até o livro 9.999 e a folha 99.999: a emissão "
                            "que começa na folha %1 do livro %2 precisaria da folha %3 do livro "
                            "%4 em diante.")
                 .arg(QString::number(qint64(folha_digitada)), formataNumeroLivro(livro_rel),
                      QString::number(qint64(folha)), formataNumeroLivro(livro)),
             QStringLiteral("NumLivro")});
    return {livro, folha};
}

FolhaLivro NumeracaoFolhas::paginaUnica() {
    if (livro == 0)
        livro = livro_rel;
    // No range check here, unlike pagina.
    folha = folha_inicio_rel;
    aplicaLimite();
    return {livro, folha};
}

QString formataNumeroLivro(double numero) {
    return platform::format::formatFloat(u"###,000", numero);
}

} // namespace livros
