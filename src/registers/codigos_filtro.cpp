/*
 * Checks the CFOP and category codes a register is filtered by. It returns the first code that
 * fails as a FalhaValidacao with the matching field's name, or nothing when every code passes.
 * Each category check looks its code up in the host database.
 */
#include "registers/codigos_filtro.h"

#include "session/consultas.h"

#include <QRegularExpression>

namespace livros {

namespace {

FalhaValidacao falhaCfop(const QString& motivo) {
    return FalhaValidacao{motivo, QStringLiteral("MemoCfop")};
}

// A category counts as registered when looking up its description by that code gives a non-null
// value. Entries use the entry notes' table; any other book uses the orders' table.
bool categoriaCadastrada(Livro livro, int categoria) {
    if (livro == Livro::Entrada)
        return !BuscaValor("categoria_nota_entrada", "descricao", "sequencial_categoria_entrada",
                           "", categoria)
                    .isNull();
    return !BuscaValor("categoria_pedido", "descricao", "sequencial_categoria_pedido", "",
                       categoria)
                .isNull();
}

} // namespace

std::optional<FalhaValidacao> validaCodigosCfop(Livro livro, const QStringList& codigos) {
    // A lone "0" means every CFOP; an empty list also passes, since the loop then finds nothing.
    if (codigos.size() == 1 && codigos.first().trimmed() == u"0")
        return std::nullopt;
    static const QRegularExpression quatroDigitos(QStringLiteral("^[0-9]{4}$"));
    const QString primeiros =
        livro == Livro::Entrada ? QStringLiteral("123") : QStringLiteral("567");
    for (const QString& codigo : codigos) {
        const QString cfop = codigo.trimmed();
        if (cfop == u"0")
            return falhaCfop(QStringLiteral("CFOP 0 (todos) vale só sozinho na lista."));
        if (!quatroDigitos.match(cfop).hasMatch())
            return falhaCfop(
                QStringLiteral("CFOP inválido: '%1' (um código de quatro dígitos).").arg(cfop));
        // The code has four digits here, so front() exists: "5102" passes for an exit and fails
        // for an entry.
        if (!primeiros.contains(cfop.front()))
            return falhaCfop(QStringLiteral("CFOP %1 não é do %2 (começa por %3).")
                                 .arg(cfop, nomeLivro(livro),
                                      livro == Livro::Entrada ? QStringLiteral("1, 2 ou 3")
                                                              : QStringLiteral("5, 6 ou 7")));
    }
    return std::nullopt;
}

std::optional<FalhaValidacao> validaCodigosCategoria(Livro livro, const QStringList& codigos) {
    for (const QString& codigo : codigos) {
        bool numero = false;
        const int categoria = codigo.trimmed().toInt(&numero);
        // Only numbers above zero cost a database lookup; "abc", "0" and "-3" fail without one.
        if (!numero || categoria <= 0 || !categoriaCadastrada(livro, categoria))
            return FalhaValidacao{
                QStringLiteral("Categoria inválida ou não cadastrada: '%1'.").arg(codigo.trimmed()),
                QStringLiteral("MemoCategorias")};
    }
    return std::nullopt;
}

} // namespace livros
