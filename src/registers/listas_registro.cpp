/*
 * Fills the session's IN-clause lists from the register parameters, clearing each key before
 * refilling it; codes are parsed line by line.
 */
#include "registers/listas_registro.h"

#include "platform/error.h"
#include "registers/grupos_empresa.h"
#include "session/clausula_in.h"

namespace livros {
namespace {

// toInt rejects text such as "12a" or "1.5"; the caller has already trimmed the spaces.
int numeroInteiro(const QString& linha) {
    bool valido = false;
    const int numero = linha.toInt(&valido);
    if (!valido)
        throw platform::Error(QStringLiteral("'%1' não é um número inteiro válido.").arg(linha));
    return numero;
}

void gravaLinhas(int chave, const QStringList& linhas) {
    LimpaClausulaIn(chave);
    bool algum = false;
    for (const QString& linha : linhas) {
        const QString codigo = linha.trimmed();
        if (codigo.isEmpty())
            continue;
        InsereClausulaIn(chave, numeroInteiro(codigo));
        algum = true;
    }
    // A list of only blank lines still gets one row, 0.
    if (!algum)
        InsereClausulaIn(chave, 0);
}

} // namespace

void gravaListasRegistro(const ParametrosRegistro& parametros) {
    gravaLinhas(2, parametros.linhasCategorias);
    gravaLinhas(1, parametros.linhasCfop);
    // Key 9 is cleared even without a group, and then stays empty.
    LimpaClausulaIn(9);
    if (parametros.grupo)
        for (const int codigo : codigosDoGrupo(*parametros.grupo))
            InsereClausulaIn(9, codigo);
}

} // namespace livros
