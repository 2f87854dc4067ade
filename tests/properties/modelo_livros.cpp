/*
 * Works out, from a generated month alone, what the books must print, so that tests can compare an
 * issued register or assessment against these figures. Each public function walks `mes.notas` and
 * keeps only the documents that the predicates in the unnamed namespace admit. `linhasRegistro`
 * groups tax lines within each document. `totaisRegistro` and `resumo` add `Somas` arrays column
 * by column. `itensApuracao` builds the assessment items from ICMS debits and credits, the
 * adjustments and the balance given. Calls share no state: each reads the month and, in `resumo`,
 * the demo's participants.
 */
#include "properties/modelo_livros.h"

#include "demo_data.h"

#include <algorithm>
#include <ostream>

namespace propriedades {
namespace {

// Both ends are inclusive, so documents generated on the days just outside November are never
// counted.
bool doGrupoNoMes(const NotaGerada& n) {
    return empresasGrupo.contains(n.empresa) && n.dia >= inicioMes && n.dia <= fimMes;
}

// Only situations "C" and "G" are excluded; "A" and any other situation counts as valid.
bool valida(const NotaGerada& n) {
    return n.situacao != u"C" && n.situacao != u"G";
}

// Cancelled and denied documents stay in, because the registers list them; consumer receipts are
// kept out of both registers, even though the assessment counts their ICMS.
bool noRegistro(const NotaGerada& n, bool saida) {
    return n.saida == saida && doGrupoNoMes(n) && !n.cupom;
}

// The tax is recomputed from base and rate through `host::imposto`, so the model rounds exactly as
// that function does.
qint64 icms(const host::ItemNota& i) {
    return host::imposto(i.baseIcms, i.aliquotaIcms);
}

qint64 ipi(const host::ItemNota& i) {
    return host::imposto(i.baseIpi, i.aliquotaIpi);
}

// The order follows `Somas`: accounting value, ICMS base, tax, exempt, other, IPI, substitution
// ICMS. A false `contabil` zeroes only the first cell.
Somas somasItem(const host::ItemNota& i, bool contabil) {
    return {contabil ? i.valorContabil : 0,
            i.baseIcms,
            icms(i),
            i.isentasIcms,
            i.outrasIcms,
            ipi(i),
            i.icmsSt};
}

void soma(Somas& a, const Somas& b) {
    for (size_t c = 0; c < a.size(); ++c)
        a[c] += b[c];
}

} // namespace

void showValue(const LinhaImposto& l, std::ostream& os) {
    os << l.tipo << " base " << l.base << " alíquota " << l.aliquota << " imposto " << l.imposto
       << " isentas " << l.isentas << " outras " << l.outras;
}

// The maps live per document, so two lines of one document with the same CFOP and rate fold into
// one printed line, while the same pair in two documents gives two lines.
std::vector<LinhaImposto> linhasRegistro(const MesGerado& mes, bool saida) {
    std::vector<LinhaImposto> linhas;
    for (const NotaGerada& n : mes.notas) {
        if (!noRegistro(n, saida))
            continue;
        QMap<std::pair<int, int>, LinhaImposto> porIcms;
        QMap<std::pair<int, int>, LinhaImposto> porIpi;
        for (const host::ItemNota& i : n.itens) {
            // On first use, `operator[]` creates a zeroed line, and each later item of that key
            // adds into it.
            LinhaImposto& l = porIcms[{i.cfop, i.aliquotaIcms}];
            l.tipo = "ICMS";
            // Turns the rate into hundredths of a percent, as the book prints it: a rate of 18
            // becomes 1800.
            l.aliquota = i.aliquotaIcms * 100;
            l.base += i.baseIcms;
            l.imposto += icms(i);
            l.isentas += i.isentasIcms;
            l.outras += i.outrasIcms;
            // An IPI line appears only when some IPI amount is positive; a base alone never
            // creates one.
            if (ipi(i) + i.isentasIpi + i.outrasIpi > 0) {
                LinhaImposto& p = porIpi[{i.cfop, i.aliquotaIpi}];
                p.tipo = "IPI";
                p.aliquota = i.aliquotaIpi * 100;
                p.base += i.baseIpi;
                p.imposto += ipi(i);
                p.isentas += i.isentasIpi;
                p.outras += i.outrasIpi;
            }
        }
        for (const auto* grupo : {&porIcms, &porIpi})
            for (const LinhaImposto& l : *grupo)
                linhas.push_back(l);
    }
    // Sorting by the defaulted `<=>` (type, then base, rate, ...) makes the result independent of
    // document and line order.
    std::sort(linhas.begin(), linhas.end());
    return linhas;
}

Somas totaisRegistro(const MesGerado& mes, bool saida) {
    Somas total{};
    for (const NotaGerada& n : mes.notas)
        if (noRegistro(n, saida))
            for (const host::ItemNota& i : n.itens)
                soma(total, somasItem(i, !n.isentaValorContabil));
    return total;
}

// Participant codes map to their state taken from the demo registry.
QMap<QString, Somas> resumo(const MesGerado& mes, bool saida, Resumo por) {
    QMap<int, QString> ufs;
    for (const host::Participante& p : host::demoCadastros().participantes)
        ufs.insert(p.codigo, p.uf);
    // The total row even when no document is summed.
    QMap<QString, Somas> linhas{{QString(), Somas{}}};
    for (const NotaGerada& n : mes.notas)
        if (noRegistro(n, saida) && (!saida || (valida(n) && !n.isentaValorContabil)))
            for (const host::ItemNota& i : n.itens) {
                const Somas s = somasItem(i, true);
                soma(
                    linhas[por == Resumo::Uf ? ufs.value(n.participante) : QString::number(i.cfop)],
                    s);
                soma(linhas[QString()], s);
            }
    return linhas;
}

// The array is indexed by item number, so index 0 stays 0.
std::array<qint64, 15> itensApuracao(const MesGerado& mes) {
    std::array<qint64, 15> item{};
    for (const NotaGerada& n : mes.notas) {
        if (!doGrupoNoMes(n) || !valida(n))
            continue;
        for (const host::ItemNota& i : n.itens) {
            const bool transferenciaSaldo = i.cfop == (n.saida ? 5605 : 1605);
            // An exit is a debit unless it is a 5605 transfer, and an entry is a credit unless it
            // is a 1605 transfer. For example, an entry under 1605 gives false != true, which is a
            // debit.
            const bool debito = n.saida != transferenciaSaldo;
            item[debito ? 1 : 5] += icms(i);
        }
    }
    for (const AjusteGerado& a : mes.ajustes)
        item[size_t(a.item)] += a.valor;
    item[4] = item[1] + item[2] + item[3];
    item[8] = item[5] + item[6] + item[7];
    item[9] = mes.saldoAnterior;
    item[10] = item[8] + item[9];
    // Example: with 004 = 1000, 010 = 300 and 012 = 900, item 011 is 700, item 013 is max(700 -
    // 900, 0) = 0, and item 014 is 0 + 200 = 200.
    item[11] = std::max<qint64>(item[4] - item[10], 0);
    item[13] = std::max<qint64>(item[11] - item[12], 0);
    item[14] = std::max<qint64>(item[10] - item[4], 0) + std::max<qint64>(item[12] - item[11], 0);
    return item;
}

} // namespace propriedades
