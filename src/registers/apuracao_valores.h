#pragma once

#include "registers/apuracao_ajustes.h"

#include <QList>
#include <array>

namespace livros {

// The figures of a company group's ICMS assessment for a month, as the book prints them. Every
// amount is kept in cents, so that sums and differences are exact.
using Centavos = qint64;
Centavos centavos(double valor);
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
};

// The sum of the lines whose CFOP starts with `digito` (1 for 1.000 "do Estado", ...); every
// line when `digito` is 0.
LinhaCfop somaCfop(const QList<LinhaCfop>& linhas, int digito = 0);

// The items 001 to 014 of one box of the assessment (the ICMS, or the substitution), by number.
struct ItensApuracao {
    std::array<Centavos, 15> item{};
    Centavos operator[](int numero) const { return item.at(size_t(numero)); }
};

// Works out the box: 001 the debits of the exits, 005 the credits of the entries, 009 the
// balance carried from the period before, and the adjustments under 002, 003, 006, 007 and 012.
// 004 = 001 + 002 + 003; 008 = 005 + 006 + 007; 010 = 008 + 009; 011 = 004 - 010 when
// positive; 013 = 011 - 012, nothing when the deductions take all of 011; 014 = 010 - 004
// when positive.
ItensApuracao apura(Centavos debitos, Centavos creditos, Centavos saldoAnterior,
                    const QList<AjusteApuracao>& ajustes = {});

} // namespace livros
