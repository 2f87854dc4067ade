/*
 * Generates repeatable fiscal documents from one seeded std::mt19937: every random choice goes
 * through a single Gerador, so the same seed and arguments give the same FiscalData. For each
 * document index, syntheticData draws one entry note and one exit note for the same company and
 * day, choosing participants, CFOPs and ICMS rates by the states involved. Gerador::item fills in
 * each tax line's ICMS columns and its IPI and substitution amounts. Amounts are whole cents.
 */
#include "synthetic_data.h"

#include <random>

namespace host {
namespace {

struct Parte {
    int codigo;
    const char* uf;
};

// The demo's participants that trade goods (the consumer and the foreign buyer apart).
const Parte fornecedores[] = {{10, "MS"}, {11, "SP"}, {12, "PR"}, {13, "MS"},
                              {14, "MG"}, {15, "SP"}, {17, "EX"}, {18, "MS"}};
const Parte clientes[] = {{10, "MS"}, {14, "MG"}, {15, "SP"}, {16, "MS"}, {18, "MS"}, {19, "SP"}};

class Gerador {
public:
    explicit Gerador(quint32 semente) : m_random(semente) {}

    // Returns a value in [0, n); n must be positive, since zero would be a division by zero.
    int ate(int n) { return int(m_random() % quint32(n)); }
    bool chance(int percent) { return ate(100) < percent; }
    // The array's size N comes from its type, so a braced list such as the three IPI rates can be
    // passed directly.
    template <typename T, std::size_t N> const T& um(const T (&lista)[N]) { return lista[ate(N)]; }

    // Seven lines in ten are taxed in full, two have 60% of the value as ICMS base and the rest as
    // other, and one is exempt; e.g. base 10000 in the second form gives baseIcms 6000 and
    // outrasIcms 4000. IPI and ST are added both to valorContabil and to outrasIcms, so base,
    // other and exempt always add up to the accounting value.
    ItemNota item(int cfop, int aliquota, bool comIpi, bool comSt) {
        const qint64 base = 5000 + qint64(ate(2000000)); // R$ 50,00 to R$ 20.050,00
        ItemNota item{.cfop = cfop, .valorContabil = base};
        const int forma = ate(10);
        if (forma < 7) {
            item.baseIcms = base;
            item.aliquotaIcms = aliquota;
        } else if (forma < 9) {
            item.baseIcms = base * 6 / 10;
            item.aliquotaIcms = aliquota;
            item.outrasIcms = base - item.baseIcms;
        } else {
            item.isentasIcms = base;
        }
        if (comIpi) {
            item.baseIpi = base;
            item.aliquotaIpi = um({5, 10, 15});
            const qint64 ipi = imposto(base, item.aliquotaIpi);
            item.valorContabil += ipi;
            item.outrasIcms += ipi;
        }
        // An exempt line has no ICMS base and so gets no substitution. The ST base is 140% of the
        // ICMS base (10000 gives 14000), and the ST amount is the tax at 17% on it less the line's
        // own ICMS, floored at zero.
        if (comSt && item.baseIcms > 0) {
            item.baseIcmsSt = item.baseIcms * 14 / 10;
            item.icmsSt =
                qMax<qint64>(0, imposto(item.baseIcmsSt, 17) - imposto(item.baseIcms, aliquota));
            item.valorContabil += item.icmsSt;
            item.outrasIcms += item.icmsSt;
        }
        return item;
    }

private:
    std::mt19937 m_random;
};

// 4 for imported goods, 17 inside one state, 7 from SP, PR or MG into MS and 12 for any other
// pair; e.g. MS to SP gives 12, SP to SP gives 17.
int aliquotaEntre(const QString& origem, const QString& destino, bool importado) {
    if (importado)
        return 4;
    if (origem == destino)
        return 17;
    return (origem == u"SP" || origem == u"PR" || origem == u"MG") && destino == u"MS" ? 7 : 12;
}

} // namespace

FiscalData syntheticData(int documentos, quint32 semente, int firstId, const QDate& from,
                         const QDate& to) {
    Gerador g(semente);
    FiscalData data;
    // Both end days count, so from equal to to gives one day.
    const qint64 dias = from.daysTo(to) + 1;
    int numeroEntrada = 10000;
    int numeroSaida = 1000;
    for (int n = 0; n < documentos; ++n) {
        // Dates are spread evenly and never go back: 10 documents over 5 days give offsets
        // 0,0,1,1,2,2,3,3,4,4. With no documents the loop never runs, so nothing is divided by
        // zero.
        const QDate dia = from.addDays(dias * n / documentos);
        // About 85% of documents go to companies 1 to 3, which are in MS; the rest go to company
        // 4, which is in SP.
        const int empresa = g.chance(85) ? 1 + g.ate(3) : 4;
        const QString ufEmpresa = empresa == 4 ? QStringLiteral("SP") : QStringLiteral("MS");

        const Parte& fornecedor = g.um(fornecedores);
        const QString ufFornecedor = QString::fromLatin1(fornecedor.uf);
        const bool importado = ufFornecedor == u"EX";
        // The CFOP's first digit follows the supplier: 1 inside the company's state, 2 from
        // another state, 3 from abroad.
        const int prefixo = importado ? 3 : ufFornecedor == ufEmpresa ? 1 : 2;
        // Entry numbers rise by 1 to 40 from 10000 and exit numbers by one from 1000; the entry's
        // issue date is zero to two days before its entry date.
        Nota e{.id = firstId + n,
               .empresa = empresa,
               .participante = fornecedor.codigo,
               .emissao = dia.addDays(-g.ate(3)),
               .entrada = dia,
               .especie = QStringLiteral("NFe"),
               .modelo = 55,
               .serie = 1,
               .documento = numeroEntrada += 1 + g.ate(40),
               .categoria = importado ? 5 : 1 + g.ate(3)};
        const bool stEntrada = !importado && g.chance(10);
        const int itensEntrada = 1 + g.ate(4);
        for (int i = 0; i < itensEntrada; ++i) {
            // With substitution every line ends in 403; otherwise the fourth line ends in 556 and
            // the others in 101 or 102, e.g. 2101 or 2102 for an SP supplier of an MS company.
            const int cfop = prefixo * 1000 + (stEntrada ? 403 : i == 3 ? 556 : 101 + g.ate(2));
            // IPI is drawn for 15% of lines, and only for domestic suppliers.
            e.itens << g.item(cfop, aliquotaEntre(ufFornecedor, ufEmpresa, importado),
                              !importado && g.chance(15), stEntrada);
        }
        // About one note in fifty is marked cancelled with situacao C.
        if (g.chance(2))
            e.situacao = QStringLiteral("C");
        data.entradas << e;

        const Parte& cliente = g.um(clientes);
        const QString ufCliente = QString::fromLatin1(cliente.uf);
        const bool interno = ufCliente == ufEmpresa;
        Nota s{.id = firstId + n,
               .empresa = empresa,
               .participante = cliente.codigo,
               .emissao = dia,
               .especie = QStringLiteral("NFe"),
               .modelo = 55,
               .serie = 1,
               .documento = ++numeroSaida,
               .categoria = 1 + g.ate(2)};
        // Substitution on exits is drawn only for sales inside the company's state.
        const bool stSaida = interno && g.chance(10);
        const int itensSaida = 1 + g.ate(4);
        for (int i = 0; i < itensSaida; ++i) {
            const int cfop = (interno ? 5000 : 6000) + (stSaida ? 403 : 101 + g.ate(2));
            // Exits take the company's state as origin and are never rated as imported; IPI is
            // drawn only for companies other than 4.
            s.itens << g.item(cfop, aliquotaEntre(ufEmpresa, ufCliente, false),
                              empresa != 4 && g.chance(20), stSaida);
        }
        if (g.chance(2))
            s.situacao = QStringLiteral("C");
        data.saidas << s;
    }
    return data;
}

} // namespace host
