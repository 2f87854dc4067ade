/*
 * Builds the paragraphs of the assessment's observations from the register differences, the CFOP
 * lines and the computed items. Each difference list is summed with somaCfop and yields a
 * paragraph only when temValores holds for the sum. The two balance-transfer CFOPs yield one only
 * when their tax is non-zero. The deductions paragraph appears only when the excess is positive,
 * worded by the DeducoesExcedentes rule. Paragraphs come out in a fixed order.
 */
#include "registers/apuracao_observacoes.h"

#include "registers/apuracao_quadros.h"

namespace livros {

namespace {

// "valor contábil 1,00, base de cálculo 2,00, imposto debitado 3,00, ...".
QString valoresDe(const LinhaCfop& l, const QString& imposto) {
    // The tax label comes from the caller, so entries read "imposto creditado" and exits "imposto
    // debitado" around the same six figures.
    return QStringLiteral("valor contábil %1, base de cálculo %2, %3 %4, isentas ou não "
                          "tributadas %5, outras %6")
        .arg(formataValor(l.contabil), formataValor(l.base), imposto, formataValor(l.imposto),
             formataValor(l.isentas), formataValor(l.outras));
}

} // namespace

QStringList observacoesApuracao(const DiferencasRegistros& d, const QList<LinhaCfop>& entradas,
                                const QList<LinhaCfop>& saidas, const ItensApuracao& icms,
                                DeducoesExcedentes deducoes) {
    const QString creditado = QStringLiteral("imposto creditado");
    const QString debitado = QStringLiteral("imposto debitado");
    QStringList texto;
    // Empty text means the group covers its whole establishment, so there is no partial-issue
    // paragraph.
    if (!d.emissaoParcial.isEmpty())
        texto << QStringLiteral("%1: esta apuração, como os registros, soma só as empresas do "
                                "estabelecimento que o usuário pode ver, e não é a apuração do "
                                "estabelecimento inteiro.")
                     .arg(d.emissaoParcial);
    // Declaring the sum inside the if keeps it scoped to its own paragraph; temValores decides
    // whether the paragraph is written at all.
    if (const LinhaCfop c = somaCfop(d.entradasCanceladas); c.temValores())
        texto << QStringLiteral("O Registro de Entradas soma no resumo por CFOP e nos totais os "
                                "documentos de entrada cancelados ou denegados do mês, que esta "
                                "apuração não considera: %1.")
                     .arg(valoresDe(c, creditado));
    if (const LinhaCfop c = somaCfop(d.saidasCanceladas); c.temValores())
        texto << QStringLiteral("O Registro de Saídas lista e soma nos totais os documentos de "
                                "saída cancelados ou denegados do mês, que esta apuração e o "
                                "resumo por CFOP daquele livro não consideram: %1.")
                     .arg(valoresDe(c, debitado));
    if (const LinhaCfop c = somaCfop(d.cupons); c.temValores())
        texto << QStringLiteral("O Registro de Saídas não lista os cupons fiscais (NFC-e, modelo "
                                "65) do mês, que esta apuração soma nas linhas dos seus CFOP e "
                                "no item 001: %1.")
                     .arg(valoresDe(c, debitado));
    if (LinhaCfop c = somaCfop(d.semValorContabil); c.temValores()) {
        // Not const: the accounting value is zeroed so the figures quoted match these exits as
        // they stand in the assessment's lines, where leValores also sets it to 0.
        c.contabil = 0;
        texto << QStringLiteral("As saídas sem valor contábil do mês estão nas linhas dos seus "
                                "CFOP com valor contábil 0,00; o Registro de Saídas as lista e "
                                "soma nos totais, mas não no resumo por CFOP: %1.")
                     .arg(valoresDe(c, debitado));
    }
    // The paragraph is written only when that CFOP's line has a non-zero tax.
    if (const Centavos i = linhaDoCfop(entradas, cfopSaldoDevedorRecebido).imposto)
        texto << QStringLiteral("O imposto das entradas do CFOP %1 (saldo devedor recebido de "
                                "outro estabelecimento), %2, é débito: está no item 001, não no "
                                "005.")
                     .arg(QString::number(cfopSaldoDevedorRecebido), formataValor(i));
    if (const Centavos i = linhaDoCfop(saidas, cfopSaldoCredorTransferido).imposto)
        texto << QStringLiteral("O imposto das saídas do CFOP %1 (saldo credor transferido a "
                                "outro estabelecimento), %2, é crédito: está no item 005, não no "
                                "001.")
                     .arg(QString::number(cfopSaldoCredorTransferido), formataValor(i));
    if (icms.deducoesExcedentes > 0) {
        // Under Limitadas the computed item 012 is already cut down to item 011, so the excess is
        // added back to quote what was informed. If 012 shows 100,00 and the excess is 50,00, the
        // text cites 150,00. When the excess is transported, 012 itself is the informed amount.
        const Centavos informadas = deducoes == DeducoesExcedentes::Limitadas
                                        ? icms[12] + icms.deducoesExcedentes
                                        : icms[12];
        if (deducoes == DeducoesExcedentes::Limitadas)
            texto << QStringLiteral("As deduções informadas, de %1, passam do saldo devedor "
                                    "(item 011), de %2: a legislação do estado não permite "
                                    "transportar o excedente, e o item 012 fica limitado ao "
                                    "item 011, %3 a menos que o informado.")
                         .arg(formataValor(informadas), formataValor(icms[11]),
                              formataValor(icms.deducoesExcedentes));
        else
            texto << QStringLiteral("As deduções (item 012), de %1, passam do saldo devedor "
                                    "(item 011), de %2: o imposto a recolher é zero e o "
                                    "excedente, de %3, se transporta no item 014.")
                         .arg(formataValor(informadas), formataValor(icms[11]),
                              formataValor(icms.deducoesExcedentes));
    }
    return texto;
}

} // namespace livros
