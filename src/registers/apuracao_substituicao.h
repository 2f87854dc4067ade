#pragma once

#include "registers/apuracao_valores.h"

#include <QMap>

namespace livros {

// The ICMS retained by substitution, assessed per state: one box for each state with
// substitution operations in the month (the group's own and each state to which it retained
// tax) or with a balance carried from the month before. An operation belongs to the state of
// its participant.

// The kind of credit the substitution tax of an entry's CFOP gives: returns of goods (1410,
// 1411, 1414, 1415, 1660 to 1662 and the same of 2), refunds (1603, 2603), or other credits.
enum class CreditoSubstituicao { Devolucao, Ressarcimento, Outro };
CreditoSubstituicao creditoSubstituicao(int cfop);

// One state's substitution in the month: the tax the exits retained, the entries' credits by
// kind and the balance carried from the month before.
struct SubstituicaoUf {
    QString uf;
    Centavos retido = 0;
    Centavos devolucoes = 0;
    Centavos ressarcimentos = 0;
    Centavos outrosCreditos = 0;
    Centavos saldoAnterior = 0;

    // 001 the retained tax; 005 returns and refunds; 006 other credits; 009 the balance carried;
    // 004, 008, 010, 011, 013 and 014 as in the ICMS box (no adjustments nor deductions).
    ItensApuracao itens() const;
};

// The month's substitution per state, from the registers' views and filters over the session's
// IN-lists (already written for the group) for the period of `parametros`, with the balances
// each state carries (`saldos`, by state): every state with operations or a balance, the
// group's own state (`parametros.grupo`) first, then the others in alphabetical order.
QList<SubstituicaoUf> substituicaoPorUf(const ParametrosRegistro& parametros,
                                        const QMap<QString, Centavos>& saldos);

} // namespace livros
