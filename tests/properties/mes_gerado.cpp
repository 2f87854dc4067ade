/*
 * Generates random months of fiscal documents for the property tests, writes them into a host
 * database, names their shapes and prints them. mesGerado draws documents through notaGerada,
 * whose lines come from itemGerado, and adjustments through ajusteGerado; the FormasMes flags
 * switch on the optional shapes. dadosHost turns a month into host rows and gravaMes writes them;
 * formasDoMes names the shapes a month holds so a run can count them, and showValue prints a month
 * when a case fails. Amounts are integer cents throughout.
 */
#include "properties/mes_gerado.h"

#include "demo_data.h"
#include "host_database.h"

#include <algorithm>
#include <ostream>

namespace propriedades {
namespace {

using host::ItemNota;

// The largest amount of a line that a hundred lines of a month still add up within the
// largest a total holds (NUMERIC(15, 2)).
constexpr qint64 maiorValor = 9999999999999;

// The first digits, 1 to 3 for entries and 5 to 7 for exits, are the origins formasDoMes counts as
// "CFOP n.xxx".
const std::vector<int> cfopsEntrada{1101, 1102, 1202, 1401, 1403, 1411, 1556, 1603, 1653,
                                    2101, 2102, 2403, 2411, 2556, 2603, 3101, 3102};
const std::vector<int> cfopsSaida{5101, 5102, 5202, 5403, 5405, 5411, 5603,
                                  5949, 6102, 6108, 6403, 6411, 7101};

// Every branch that runs to the end keeps valorContabil equal to baseIcms + isentasIcms +
// outrasIcms, because IPI and substituted tax are added to both outrasIcms and the accounting
// value.
rc::Gen<ItemNota> itemGerado(bool saida, FormasMes formas) {
    return rc::gen::exec([saida, formas] {
        std::vector<int> cfops = saida ? cfopsSaida : cfopsEntrada;
        // Only with this flag on may a line draw 1605 or 5605, so default months never hold
        // balance transfers.
        if (formas.transferenciasSaldo)
            cfops.push_back(saida ? 5605 : 1605);
        ItemNota item{.cfop = *rc::gen::elementOf(cfops), .valorContabil = 0};
        const int aliquota = *rc::gen::element(4, 7, 12, 17, 18);
        // rapidcheck's inRange excludes its upper end, so this draws 1 to 4999999 cents; the same
        // holds for every inRange in this file.
        const qint64 valor = *rc::gen::inRange<qint64>(1, 5000000);
        // The weights total 14: full taxation comes 6 times in 14, the largest amount 1 time in
        // 14.
        switch (*rc::gen::weightedElement<int>({{6, 0}, {2, 1}, {2, 2}, {1, 3}, {2, 4}, {1, 5}})) {
        case 0: // taxed in full
            item.baseIcms = valor;
            item.aliquotaIcms = aliquota;
            break;
        case 1: // a reduced base, the rest under other amounts
            // Integer division: valor 1001 gives base 600 and other 401, which still sum to 1001.
            item.baseIcms = valor * 6 / 10;
            item.aliquotaIcms = aliquota;
            item.outrasIcms = valor - item.baseIcms;
            break;
        case 2: // exempt
            item.isentasIcms = valor;
            break;
        case 3: // a line of no value
            return item;
        case 4: // a tax that falls on half a cent: an odd rate on a base ending in 50 cents
            // valor 123456 gives base 123450; at 7% the product 864150 ends in 50, the case
            // formasDoMes counts as "meio centavo". Any base ending in 50, times any odd rate,
            // ends in 50.
            item.baseIcms = valor / 100 * 100 + 50;
            item.aliquotaIcms = *rc::gen::element(7, 17);
            break;
        default: // the largest amount, exempt
            // Returned before the IPI and substitution steps, so nothing is ever added to this
            // line beyond maiorValor.
            item.valorContabil = maiorValor;
            item.isentasIcms = maiorValor;
            return item;
        }
        item.valorContabil = item.baseIcms + item.isentasIcms + item.outrasIcms;
        // One line in five carries IPI on its whole accounting value.
        if (*rc::gen::weightedElement<bool>({{4, false}, {1, true}})) {
            item.baseIpi = item.valorContabil;
            item.aliquotaIpi = *rc::gen::element(5, 10);
            const qint64 ipi = host::imposto(item.baseIpi, item.aliquotaIpi);
            item.valorContabil += ipi;
            item.outrasIcms += ipi;
        }
        // Goods under tax substitution (CFOP x.4xx) carry the substituted tax now and then.
        if (item.cfop % 1000 / 100 == 4 && item.baseIcms > 0 &&
            *rc::gen::weightedElement<bool>({{1, false}, {1, true}})) {
            // The substitution base is 140% of the line's own base, so 1000 gives 1400; the
            // substituted tax is the 17% tax on it less the line's own tax, held at 0 when the own
            // rate is higher.
            item.baseIcmsSt = item.baseIcms * 14 / 10;
            item.icmsSt = std::max<qint64>(0, host::imposto(item.baseIcmsSt, 17) -
                                                  host::imposto(item.baseIcms, item.aliquotaIcms));
            item.valorContabil += item.icmsSt;
            item.outrasIcms += item.icmsSt;
        }
        return item;
    });
}

// The company draw favours 1 (5 times in 12) and reaches 4 and 5, which formasDoMes calls another
// establishment; participants run from 10 to 19.
rc::Gen<NotaGerada> notaGerada(FormasMes formas) {
    return rc::gen::exec([formas] {
        NotaGerada n;
        n.saida = *rc::gen::arbitrary<bool>();
        n.empresa = *rc::gen::weightedElement<int>({{5, 1}, {2, 2}, {2, 3}, {2, 4}, {1, 5}});
        n.participante = *rc::gen::inRange(10, 20);
        // The day before the month and the day after it, now and then.
        n.dia = inicioMes.addDays(
            *rc::gen::weightedElement<int>({{1, -1}, {1, 30}, {28, *rc::gen::inRange(0, 30)}}));
        // "A" comes four times in five; "C" and "G" are what nomeSituacao names cancelled and
        // denied.
        n.situacao = QString::fromLatin1(
            *rc::gen::weightedElement<const char*>({{16, "A"}, {2, "C"}, {2, "G"}}));
        // Consumer receipts and exits exempt from accounting value only occur on exits, each 1
        // time in 7 when its flag is on.
        if (n.saida && formas.cupons)
            n.cupom = *rc::gen::weightedElement<bool>({{6, false}, {1, true}});
        if (n.saida && formas.isentasValorContabil)
            n.isentaValorContabil = *rc::gen::weightedElement<bool>({{6, false}, {1, true}});
        // One exit in 9 refers to another document; dadosHost adds the reference only when the
        // document has lines.
        n.referencia = n.saida && *rc::gen::weightedElement<bool>({{8, false}, {1, true}});
        // Documents of a few lines, and now and then one taller than a page.
        const int linhas = *rc::gen::weightedElement<int>(
            {{12, *rc::gen::inRange(1, 5)}, {1, *rc::gen::inRange(30, 60)}});
        // A fixed count: 1 to 4 lines, or 30 to 59 for the tall document drawn 1 time in 13.
        n.itens = *rc::gen::container<std::vector<ItemNota>>(linhas, itemGerado(n.saida, formas));
        return n;
    });
}

// Item 12, which formasDoMes counts as a deduction, is drawn only with the deducoes flag; values
// run from 1 to 99999999 cents.
rc::Gen<AjusteGerado> ajusteGerado(FormasMes formas) {
    return rc::gen::exec([formas] {
        AjusteGerado a;
        a.item =
            formas.deducoes ? *rc::gen::element(2, 3, 6, 7, 12) : *rc::gen::element(2, 3, 6, 7);
        a.valor = *rc::gen::inRange<qint64>(1, 100000000);
        return a;
    });
}

// Any situation other than C or G prints as authorised.
QString nomeSituacao(const NotaGerada& n) {
    return n.situacao == u"C"   ? QStringLiteral("cancelada")
           : n.situacao == u"G" ? QStringLiteral("denegada")
                                : QStringLiteral("autorizada");
}

} // namespace

// Always of the book given, dated 0 to 14 days after inicioMes, with 40 to 79 lines drawn under
// FormasMes::nenhuma().
rc::Gen<NotaGerada> documentoAlto(bool saida) {
    return rc::gen::exec([saida] {
        NotaGerada n;
        n.saida = saida;
        n.dia = inicioMes.addDays(*rc::gen::inRange(0, 15));
        // Kept whole while a failing month shrinks: the month drops it or keeps it.
        n.itens = *rc::gen::noShrink(rc::gen::container<std::vector<ItemNota>>(
            *rc::gen::inRange(40, 80), itemGerado(saida, FormasMes::nenhuma())));
        return n;
    });
}

// Takes comma-separated names with empty parts skipped; "todas" turns on all four flags and
// unknown names are ignored. For example, "cupons,deducoes" gives transfers off, receipts on,
// exempt off and deductions on.
FormasMes FormasMes::daLista(const QString& lista) {
    const QStringList nomes = lista.split(u',', Qt::SkipEmptyParts);
    const auto tem = [&](const char* nome) {
        return nomes.contains(u"todas") || nomes.contains(QLatin1String(nome));
    };
    return {tem("transferencias"), tem("cupons"), tem("isentas"), tem("deducoes")};
}

rc::Gen<MesGerado> mesGerado(FormasMes formas) {
    return rc::gen::exec([formas] {
        MesGerado m;
        m.notas =
            *rc::gen::scale(0.4, rc::gen::container<std::vector<NotaGerada>>(notaGerada(formas)));
        m.ajustes = *rc::gen::scale(
            0.05, rc::gen::container<std::vector<AjusteGerado>>(ajusteGerado(formas)));
        m.saldoAnterior = *rc::gen::weightedElement<qint64>(
            {{2, 0}, {1, *rc::gen::inRange<qint64>(1, 10000000000)}});
        return m;
    });
}

// Starts from the demo registers and numbers documents from 1 in month order, with document number
// 1000 + id and reference number 500 + id, so the n-th document showValue prints is id n.
host::FiscalData dadosHost(const MesGerado& mes) {
    host::FiscalData dados = host::demoCadastros();
    int id = 1;
    for (const NotaGerada& n : mes.notas) {
        // Entries are issued the day before they enter; exits carry no entry date. Receipts become
        // model 65 of species NFC, all others model 55.
        host::Nota nota{.id = id,
                        .empresa = n.empresa,
                        .participante = n.participante,
                        .emissao = n.saida ? n.dia : n.dia.addDays(-1),
                        .entrada = n.saida ? QDate() : n.dia,
                        .especie = n.cupom ? QStringLiteral("NFC") : QStringLiteral("NFe"),
                        .modelo = n.cupom ? 65 : 55,
                        .serie = 1,
                        .documento = 1000 + id,
                        .situacao = n.situacao,
                        .categoria = 1,
                        .cupomFiscal = n.cupom ? 1 : 0,
                        .isentaValorContabil = n.isentaValorContabil ? 1 : 0};
        nota.itens = QList<host::ItemNota>(n.itens.begin(), n.itens.end());
        if (n.referencia && !n.itens.empty())
            nota.referencias = {{n.itens.front().cfop, 500 + id, QStringLiteral("1")}};
        (n.saida ? dados.saidas : dados.entradas).append(nota);
        ++id;
    }
    return dados;
}

// The reference data go in before the fiscal data, both inside one runInTransaction call.
void gravaMes(host::HostDatabase& banco, const MesGerado& mes) {
    banco.runInTransaction([&] {
        host::writeReferenceData(banco);
        host::writeFiscalData(banco, dadosHost(mes), host::demoUsuario);
    });
}

// tem adds a name when any document meets the condition; linha turns a line condition into a
// document condition that holds when any of its lines meets it. geraMes counts these names across
// a run.
QStringList formasDoMes(const MesGerado& mes) {
    QStringList formas;
    const auto tem = [&](const char* nome, const auto& condicao) {
        if (std::any_of(mes.notas.begin(), mes.notas.end(), condicao))
            formas << QString::fromUtf8(nome);
    };
    const auto linha = [](const auto& condicao) {
        return [condicao](const NotaGerada& n) {
            return std::any_of(n.itens.begin(), n.itens.end(), condicao);
        };
    };
    if (mes.notas.empty())
        formas << QStringLiteral("mês vazio");
    tem("documento alto", [](const NotaGerada& n) { return n.itens.size() >= 30; });
    tem("cancelado ou denegado", [](const NotaGerada& n) { return n.situacao != u"A"; });
    tem("fora do mês", [](const NotaGerada& n) { return n.dia < inicioMes || n.dia > fimMes; });
    tem("outro estabelecimento", [](const NotaGerada& n) { return n.empresa > 3; });
    tem("cupom", [](const NotaGerada& n) { return n.cupom; });
    tem("isenta de valor contábil", [](const NotaGerada& n) { return n.isentaValorContabil; });
    tem("referência", [](const NotaGerada& n) { return n.referencia; });
    tem("exterior", [](const NotaGerada& n) { return n.participante == 17; });
    tem("valor zero", linha([](const ItemNota& i) { return i.valorContabil == 0; }));
    tem("maior valor", linha([](const ItemNota& i) { return i.valorContabil >= maiorValor; }));
    tem("meio centavo",
        linha([](const ItemNota& i) { return i.baseIcms * i.aliquotaIcms % 100 == 50; }));
    tem("1605/5605", linha([](const ItemNota& i) { return i.cfop % 1000 == 605; }));
    tem("devolução 1.4xx/2.4xx",
        linha([](const ItemNota& i) { return i.cfop / 100 == 14 || i.cfop / 100 == 24; }));
    tem("ressarcimento 1603/2603", linha([](const ItemNota& i) { return i.cfop % 1000 == 603; }));
    tem("IPI", linha([](const ItemNota& i) { return i.baseIpi > 0; }));
    tem("substituição", linha([](const ItemNota& i) { return i.icmsSt > 0; }));
    // The origin is the CFOP's first digit, so 2403 / 1000 gives 2.
    for (int origem : {1, 2, 3, 5, 6, 7})
        if (std::any_of(mes.notas.begin(), mes.notas.end(),
                        linha([origem](const ItemNota& i) { return i.cfop / 1000 == origem; })))
            formas << QStringLiteral("CFOP %1.xxx").arg(origem);
    if (std::any_of(mes.ajustes.begin(), mes.ajustes.end(),
                    [](const AjusteGerado& a) { return a.item == 12; }))
        formas << QStringLiteral("dedução");
    return formas;
}

// rapidcheck prints a counterexample through this overload, found by argument lookup in this
// namespace. Documents are numbered from 1, as dadosHost numbers them.
void showValue(const MesGerado& mes, std::ostream& os) {
    os << "saldo anterior " << mes.saldoAnterior << " centavos; " << mes.notas.size()
       << " documentos\n";
    for (const AjusteGerado& a : mes.ajustes)
        os << "  ajuste item " << a.item << ": " << a.valor << " centavos\n";
    int id = 1;
    for (const NotaGerada& n : mes.notas) {
        os << "  " << id++ << ' ' << (n.saida ? "saída" : "entrada") << " empresa " << n.empresa
           << " participante " << n.participante << ' '
           << n.dia.toString(QStringLiteral("dd/MM/yyyy")).toStdString() << ' '
           << nomeSituacao(n).toStdString() << (n.cupom ? " cupom (modelo 65)" : "")
           << (n.isentaValorContabil ? " isenta de valor contábil" : "")
           << (n.referencia ? " com referência" : "") << '\n';
        for (const host::ItemNota& i : n.itens)
            os << "      CFOP " << i.cfop << " contábil " << i.valorContabil << " base "
               << i.baseIcms << " alíquota " << i.aliquotaIcms << " isentas " << i.isentasIcms
               << " outras " << i.outrasIcms << " base IPI " << i.baseIpi << " alíquota IPI "
               << i.aliquotaIpi << " ICMS ST " << i.icmsSt << '\n';
    }
}

} // namespace propriedades
