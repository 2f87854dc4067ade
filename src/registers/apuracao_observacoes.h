#pragma once

#include "registers/apuracao_valores.h"

#include <QStringList>

namespace livros {

// What the ICMS assessment adds up otherwise than the registers of the same month, each kind by
// CFOP: the cancelled and denied documents of both registers (the registers count them, the
// assessment does not), the consumer receipts (the exit register never lists them, the
// assessment debits them), the exits without accounting value (the exit register's CFOP
// summary leaves them out, the assessment has them under their CFOP), and the heading's
// "Emissão parcial: ..." when the group is less than its establishment.
struct DiferencasRegistros {
    QList<LinhaCfop> entradasCanceladas;
    QList<LinhaCfop> saidasCanceladas;
    QList<LinhaCfop> cupons;
    QList<LinhaCfop> semValorContabil;
    QString emissaoParcial;
};

// The paragraphs of the observations that reconcile the book with the registers and explain
// its items: each difference above with its amounts, the transfers of balance under 1605 and
// 5605 that change sides, and the deductions beyond the balance owed (carried in 014, or left
// out of a 012 limited to 011).
QStringList observacoesApuracao(const DiferencasRegistros& diferencas,
                                const QList<LinhaCfop>& entradas, const QList<LinhaCfop>& saidas,
                                const ItensApuracao& icms, DeducoesExcedentes deducoes);

} // namespace livros
