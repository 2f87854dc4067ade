#pragma once

#include "properties/mes_gerado.h"

#include <QMap>
#include <array>
#include <compare>
#include <string>

namespace propriedades {

// What the books of a generated month must print, worked out here from the generated rows and
// the rules of the books and of the law, never from the product's statements.

// One tax line as a register prints it: ICMS or IPI, base, rate (in hundredths of a percent),
// tax, exempt, other; amounts in cents, a blank cell as 0.
struct LinhaImposto {
    std::string tipo;
    qint64 base = 0;
    qint64 aliquota = 0;
    qint64 imposto = 0;
    qint64 isentas = 0;
    qint64 outras = 0;
    auto operator<=>(const LinhaImposto&) const = default;
};

void showValue(const LinhaImposto& linha, std::ostream& os);

// Accounting value, ICMS base, tax, exempt and other, IPI and substitution ICMS.
using Somas = std::array<qint64, 7>;

// Every tax line of the register (exits when `saida`) of the group's month: per document, one
// ICMS line per CFOP and rate, one IPI line per CFOP and IPI rate where the document has IPI;
// consumer receipts are not in the exit register.
std::vector<LinhaImposto> linhasRegistro(const MesGerado& mes, bool saida);
// The sums of the register's documents (an exit exempt from accounting value counts none), as
// the totals box's ICMS row prints the first five.
Somas totaisRegistro(const MesGerado& mes, bool saida);
// A summary by the participant's state or by CFOP, its total under the empty key (always
// there, zero when nothing is summed): the
// entries' documents, cancelled and denied ones too; the exits' without cancelled, denied and
// exempt-from-accounting-value documents.
enum class Resumo { Uf, Cfop };
QMap<QString, Somas> resumo(const MesGerado& mes, bool saida, Resumo por);

// Items 001 to 014 of the ICMS assessment by the law: 001 the ICMS of every valid exit
// (consumer receipts and exits exempt from accounting value too) but transfers of a balance
// owed (5605), and of entries receiving one (1605); 005 the ICMS of every valid entry but
// 1605, and of 5605 exits; 002, 003, 006, 007 and 012 the adjustments; 009 the balance given;
// 011 the balance owed, 013 what it leaves after the deductions, 014 the balance carried with
// the deductions that passed the balance owed.
std::array<qint64, 15> itensApuracao(const MesGerado& mes);

} // namespace propriedades
