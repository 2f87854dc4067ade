#include "registers/apuracao_valores.h"

#include "platform/format/cents.h"

#include <algorithm>
#include <cmath>

namespace livros {

Centavos centavos(double valor) {
    return std::llround(valor * 100.0);
}

double reais(Centavos valor) {
    return double(valor) / 100.0;
}

LinhaCfop& LinhaCfop::operator+=(const LinhaCfop& outra) {
    contabil = platform::format::addCents(contabil, outra.contabil);
    base = platform::format::addCents(base, outra.base);
    imposto = platform::format::addCents(imposto, outra.imposto);
    isentas = platform::format::addCents(isentas, outra.isentas);
    outras = platform::format::addCents(outras, outra.outras);
    substituicao = platform::format::addCents(substituicao, outra.substituicao);
    return *this;
}

LinhaCfop somaCfop(const QList<LinhaCfop>& linhas, int digito) {
    LinhaCfop soma;
    soma.cfop = digito * 1000;
    for (const LinhaCfop& linha : linhas)
        if (digito == 0 || linha.cfop / 1000 == digito)
            soma += linha;
    return soma;
}

ItensApuracao apura(Centavos debitos, Centavos creditos, Centavos saldoAnterior,
                    const QList<AjusteApuracao>& ajustes) {
    ItensApuracao a;
    for (const AjusteApuracao& ajuste : ajustes)
        a.item.at(size_t(ajuste.item.toInt())) =
            platform::format::addCents(a[ajuste.item.toInt()], centavos(ajuste.valor));
    a.item[1] = debitos;
    a.item[4] = platform::format::addCents(platform::format::addCents(a[1], a[2]), a[3]);
    a.item[5] = creditos;
    a.item[8] = platform::format::addCents(platform::format::addCents(a[5], a[6]), a[7]);
    a.item[9] = saldoAnterior;
    a.item[10] = platform::format::addCents(a[8], a[9]);
    a.item[11] = std::max<Centavos>(a[4] - a[10], 0);
    a.item[13] = std::max<Centavos>(a[11] - a[12], 0);
    a.item[14] = std::max<Centavos>(a[10] - a[4], 0);
    return a;
}

} // namespace livros
