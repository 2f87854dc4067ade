#include "registers/apuracao_valores.h"

#include "platform/error.h"
#include "platform/options/amount.h"
#include "registers/apuracao_quadros.h"

#include <algorithm>
#include <cmath>

namespace livros {

Centavos centavos(double valor) {
    return std::llround(valor * 100.0);
}

double reais(Centavos valor) {
    return double(valor) / 100.0;
}

Centavos somaCentavos(Centavos a, Centavos b) {
    Centavos soma = 0;
    if (__builtin_add_overflow(a, b, &soma) || soma > platform::options::largestAmount ||
        soma < -platform::options::largestAmount)
        throw platform::Error(QStringLiteral("Uma soma do livro passa de 9.999.999.999.999,99, o "
                                             "maior valor que ele imprime e guarda: %1 + %2.")
                                  .arg(formataValor(a), formataValor(b)));
    return soma;
}

LinhaCfop& LinhaCfop::operator+=(const LinhaCfop& outra) {
    contabil = somaCentavos(contabil, outra.contabil);
    base = somaCentavos(base, outra.base);
    imposto = somaCentavos(imposto, outra.imposto);
    isentas = somaCentavos(isentas, outra.isentas);
    outras = somaCentavos(outras, outra.outras);
    substituicao = somaCentavos(substituicao, outra.substituicao);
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
            somaCentavos(a[ajuste.item.toInt()], centavos(ajuste.valor));
    a.item[1] = debitos;
    a.item[4] = somaCentavos(somaCentavos(a[1], a[2]), a[3]);
    a.item[5] = creditos;
    a.item[8] = somaCentavos(somaCentavos(a[5], a[6]), a[7]);
    a.item[9] = saldoAnterior;
    a.item[10] = somaCentavos(a[8], a[9]);
    a.item[11] = std::max<Centavos>(a[4] - a[10], 0);
    a.item[13] = std::max<Centavos>(a[11] - a[12], 0);
    a.item[14] = std::max<Centavos>(a[10] - a[4], 0);
    return a;
}

} // namespace livros
