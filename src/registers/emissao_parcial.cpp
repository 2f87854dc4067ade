/*
 * Turns a run's filters into the text that marks a partial book. codigosFiltrados normalises each
 * typed code list, emissaoParcialDe joins the parts that apply, and avisoEmissaoParcial wraps that
 * text in the warning shown before issuing.
 */
#include "registers/emissao_parcial.h"

#include "registers/grupos_empresa.h"

namespace livros {

namespace {

// The codes of a list as numbers, once each in the order typed; none when the list takes
// every code (empty, or with a 0).
QStringList codigosFiltrados(const QStringList& linhas) {
    // Codes are kept as toInt reads them, so "0102" and "102" both become "102" and the second is
    // dropped as a duplicate. A line toInt cannot read also yields 0 and, like a typed 0, empties
    // the whole list.
    QStringList codigos;
    for (const QString& linha : linhas) {
        const QString codigo = linha.trimmed();
        if (codigo.isEmpty())
            continue;
        const int numero = codigo.toInt();
        if (numero == 0)
            return {};
        codigos.append(QString::number(numero));
    }
    codigos.removeDuplicates();
    return codigos;
}

} // namespace

QString emissaoParcialDe(const ParametrosRegistro& p) {
    QStringList partes;
    if (const QStringList cfops = codigosFiltrados(p.linhasCfop); !cfops.isEmpty())
        partes << QStringLiteral("CFOP ") + cfops.join(QStringLiteral(", "));
    if (const QStringList categorias = codigosFiltrados(p.linhasCategorias); !categorias.isEmpty())
        partes << QStringLiteral("categoria ") + categorias.join(QStringLiteral(", "));
    if (!p.uf.trimmed().isEmpty())
        partes << QStringLiteral("UF ") + p.uf.trimmed();
    if (p.grupo && estabelecimentoIncompleto(*p.grupo))
        partes << QStringLiteral("empresas do estabelecimento não permitidas ao usuário");
    if (partes.isEmpty())
        return {};
    // Parts are joined with "; ", for example "Emissão parcial: CFOP 1102, 5102; UF SP".
    return QStringLiteral("Emissão parcial: ") + partes.join(QStringLiteral("; "));
}

QString avisoEmissaoParcial(const QString& emissaoParcial) {
    return QStringLiteral("%1. Este livro não é o livro completo do estabelecimento: ele é "
                          "impresso, mas não fica no registro de emissões, não toma as folhas "
                          "que imprime nem serve de continuação para a próxima emissão.")
        .arg(emissaoParcial);
}

} // namespace livros
