/*
 * Turns the assessment's amounts into the flat rows its pages print. Each public method opens a
 * new box by raising m_quadro, then appends rows through linha, which fixes the eleven columns
 * that campos names. Rows therefore follow the order of the calls, and that order is the printing
 * order.
 */
#include "registers/apuracao_quadros.h"

#include "platform/format/float_format.h"

namespace livros {

namespace {

QVariant valor(Centavos centavos) {
    return reais(centavos);
}

// The items of the three boxes, in order: code, caption, and whether adjustments go under it.
struct Item {
    int numero;
    const char* descricao;
    // Chooses the row style only, 'S' when set and 'L' otherwise; adjustments are listed under any
    // item whose code matches, whatever this flag says.
    bool total;
};

} // namespace

// A negative amount takes the second section's leading minus; cents become reais first.
QString formataValor(Centavos valor) {
    return platform::format::formatFloat(u",0.00;-,0.00", reais(valor));
}

// Must match the order in which linha fills a row: six descriptive columns, then V1 to V5.
QStringList QuadrosApuracao::campos() {
    return {QStringLiteral("QUADRO"), QStringLiteral("TITULO"), QStringLiteral("FORMA"),
            QStringLiteral("ESTILO"), QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"),
            QStringLiteral("V1"),     QStringLiteral("V2"),     QStringLiteral("V3"),
            QStringLiteral("V4"),     QStringLiteral("V5")};
}

void QuadrosApuracao::linha(const QString& titulo, char forma, char estilo, const QString& codigo,
                            const QString& descricao, const QList<QVariant>& valores) {
    QVariantList linha{
        m_quadro, titulo,   QString(QChar::fromLatin1(forma)), QString(QChar::fromLatin1(estilo)),
        codigo,   descricao};
    // valores.value(i) yields a null QVariant past the end, so every row has exactly five amounts,
    // and any given beyond the fifth are dropped.
    for (int i = 0; i < 5; ++i)
        linha.append(valores.value(i));
    m_linhas.push_back(std::move(linha));
}

void QuadrosApuracao::operacoes(const QString& titulo, const QList<LinhaCfop>& linhas,
                                const QList<std::pair<int, QString>>& subtotais) {
    ++m_quadro;
    const auto valores = [](const LinhaCfop& l) {
        return QList<QVariant>{valor(l.contabil), valor(l.base), valor(l.imposto), valor(l.isentas),
                               valor(l.outras)};
    };
    QList<int> digitos;
    // Example: with subtotal digit 5, CFOP 5102 (5102 / 1000 = 5) prints in that group, before its
    // "5.000" subtotal; lines keep the order of `linhas`.
    for (const auto& [digito, nome] : subtotais) {
        digitos.append(digito);
        for (const LinhaCfop& l : linhas)
            if (l.cfop / 1000 == digito)
                linha(titulo, 'O', 'L', QString::number(l.cfop), QString(), valores(l));
        linha(titulo, 'O', 'S', QStringLiteral("%1.000 – %2").arg(QString::number(digito), nome),
              QString(), valores(somaCfop(linhas, digito)));
    }
    // A CFOP of no origin the book knows still counts in the total.
    for (const LinhaCfop& l : linhas)
        if (!digitos.contains(l.cfop / 1000))
            linha(titulo, 'O', 'L', QString::number(l.cfop), QString(), valores(l));
    // The total sums all lines, including those of no listed digit, which get no subtotal of their
    // own.
    linha(titulo, 'O', 'S', QStringLiteral("Totais"), QString(), valores(somaCfop(linhas)));
}

void QuadrosApuracao::itens(const QString& prefixo, const ItensApuracao& itens,
                            const QList<AjusteApuracao>& ajustes) {
    static const QList<std::pair<const char*, QList<Item>>> quadros = {
        {"DÉBITO DO IMPOSTO",
         {{1, "Por saídas/prestações com débito do imposto", false},
          {2, "Outros débitos", false},
          {3, "Estornos de créditos", false},
          {4, "Subtotal", true}}},
        {"CRÉDITO DO IMPOSTO",
         {{5, "Por entradas/aquisições com crédito do imposto", false},
          {6, "Outros créditos", false},
          {7, "Estornos de débitos", false},
          {8, "Subtotal", true},
          {9, "Saldo credor do período anterior", false},
          {10, "Total", true}}},
        {"APURAÇÃO DOS SALDOS",
         {{11, "Saldo devedor (débito menos crédito)", true},
          {12, "Deduções", false},
          {13, "Imposto a recolher", true},
          {14, "Saldo credor (crédito menos débito) a transportar para o período seguinte",
           true}}}};
    for (const auto& [caption, lista] : quadros) {
        ++m_quadro;
        const QString titulo = prefixo + QString::fromUtf8(caption);
        for (const Item& item : lista) {
            // Zero-padded to three digits, so 9 becomes "009", the form AjusteApuracao::item is
            // compared with.
            const QString codigo = QStringLiteral("%1").arg(item.numero, 3, 10, QChar(u'0'));
            // The item's amount goes in V2 with V1 null; an adjustment row puts its amount in V1,
            // the auxiliary column, so adjustments print beside the item sums.
            linha(titulo, 'A', item.total ? 'S' : 'L', codigo, QString::fromUtf8(item.descricao),
                  {QVariant(), valor(itens[item.numero])});
            for (const AjusteApuracao& a : ajustes)
                if (a.item == codigo)
                    linha(titulo, 'A', 'D', QString(), a.descricao, {valor(centavos(a.valor))});
        }
    }
}

void QuadrosApuracao::valores(const QString& titulo,
                              const QList<std::pair<QString, Centavos>>& linhas) {
    ++m_quadro;
    for (const auto& [descricao, v] : linhas)
        linha(titulo, 'A', 'L', QString(), descricao, {QVariant(), valor(v)});
}

void QuadrosApuracao::texto(const QString& titulo, const QStringList& paragrafos) {
    ++m_quadro;
    for (const QString& paragrafo : paragrafos)
        linha(titulo, 'T', 'L', QString(), paragrafo, {});
}

} // namespace livros
