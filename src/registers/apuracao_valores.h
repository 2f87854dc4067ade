#pragma once

#include "registers/apuracao_ajustes.h"

#include <QList>
#include <QVariant>
#include <array>

namespace livros {

// The figures of a company group's ICMS assessment for a month, as the book prints them. Every
// amount is kept in cents, so that sums and differences are exact.
using Centavos = qint64;
// An amount in cents, rounded once, half away from zero, from its decimal digits: those of a
// decimal text as the database wrote it, or those a binary value prints with (15 significant
// digits, as the registers print their amounts), never from the binary value itself; so the
// book and the registers give the same cents for the same sum (1,005 is 1,01). A null or
// non-numeric value is 0.
Centavos centavos(double valor);
Centavos centavos(const QVariant& valor);
double reais(Centavos valor);

// The operations of one CFOP, or a subtotal or total of them: accounting value, base, tax,
// exempt or untaxed, other, and the substitution tax (not printed in the quadrant).
struct LinhaCfop {
    int cfop = 0;
    Centavos contabil = 0;
    Centavos base = 0;
    Centavos imposto = 0;
    Centavos isentas = 0;
    Centavos outras = 0;
    Centavos substituicao = 0;

    LinhaCfop& operator+=(const LinhaCfop& outra);
    // Whether any amount of the quadrant is other than zero.
    bool temValores() const;
};

// The sum of the lines whose CFOP starts with `digito` (1 for 1.000 "do Estado", ...); every
// line when `digito` is 0.
LinhaCfop somaCfop(const QList<LinhaCfop>& linhas, int digito = 0);
// The line of one CFOP (zeros when there is none).
LinhaCfop linhaDoCfop(const QList<LinhaCfop>& linhas, int cfop);
// The lines of both lists, the amounts of a CFOP in both added up, in CFOP order.
QList<LinhaCfop> juntaCfops(const QList<LinhaCfop>& linhas, const QList<LinhaCfop>& outras);

// The transfers of balance between establishments of the same company: a debit balance
// received comes in under 1605 and is a debit of the receiver; a credit balance passed on goes
// out under 5605 and is a credit of the one that passes it.
constexpr int cfopSaldoDevedorRecebido = 1605;
constexpr int cfopSaldoCredorTransferido = 5605;

// Item 001: the tax of the exits, but 5605's, and that of the entries under 1605.
Centavos debitosDasOperacoes(const QList<LinhaCfop>& entradas, const QList<LinhaCfop>& saidas);
// Item 005: the tax of the entries, but 1605's, and that of the exits under 5605.
Centavos creditosDasOperacoes(const QList<LinhaCfop>& entradas, const QList<LinhaCfop>& saidas);

// The items 001 to 014 of one box of the assessment (the ICMS, or the substitution), by number,
// and the deductions of the month beyond the balance owed (012 as given less 011, when
// positive), which 014 carries or, where the state forbids it, 012 leaves out.
struct ItensApuracao {
    std::array<Centavos, 15> item{};
    Centavos deducoesExcedentes = 0;
    Centavos operator[](int numero) const { return item.at(size_t(numero)); }
};

// Where the state's law puts the deductions beyond the balance owed: carried with the credit
// balance to the next period, or limited to the balance owed.
enum class DeducoesExcedentes { Transportadas, Limitadas };

// Works out the box: 001 the debits of the operations, 005 their credits, 009 the balance
// carried from the period before, and the adjustments under 002, 003, 006, 007 and 012.
// 004 = 001 + 002 + 003; 008 = 005 + 006 + 007; 010 = 008 + 009; 011 = 004 - 010 when
// positive; 013 = 011 - 012 when positive; 014 = 010 - 004 when positive, plus the deductions
// beyond 011. Where they are limited, 012 is at most 011 and 014 carries no deduction.
ItensApuracao apura(Centavos debitos, Centavos creditos, Centavos saldoAnterior,
                    const QList<AjusteApuracao>& ajustes = {},
                    DeducoesExcedentes deducoes = DeducoesExcedentes::Transportadas);

} // namespace livros
