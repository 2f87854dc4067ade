/*
 * Converts database amounts into exact cents and builds one box of the assessment from them. Text
 * values and binary values both go through the same decimal-digit parser. CFOP lines are summed
 * field by field with addCents. debitosDasOperacoes and creditosDasOperacoes give `apura` its 001
 * and 005, from which it derives 004 to 014.
 */
#include "registers/apuracao_valores.h"

#include "platform/format/cents.h"

#include <QMap>
#include <algorithm>
#include <cmath>
#include <optional>

namespace livros {

namespace {

// The cents of a decimal text ("-1.005", "1.00500000000000e+00"), or nothing when it is not
// one: its digits shifted to cents, the first digit left out deciding the rounding away from
// zero.
std::optional<Centavos> centavosDoTexto(QStringView texto) {
    texto = texto.trimmed();
    bool negativo = false;
    // Only one leading sign is read. The magnitude is rounded first and the sign applied at the
    // end, which makes the rounding half away from zero: "-1.005" gives -101.
    if (!texto.isEmpty() && (texto.front() == u'-' || texto.front() == u'+')) {
        negativo = texto.front() == u'-';
        texto = texto.mid(1);
    }
    QString digitos;
    int expoente = 0;
    bool ponto = false;
    qsizetype i = 0;
    // Reads digits and at most one point, and each digit after the point lowers the exponent, so
    // "1.005" gives digits 1005 and exponent -3; any other character ends the loop.
    for (; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c.isDigit()) {
            digitos.append(c);
            if (ponto)
                --expoente;
        } else if (c == u'.' && !ponto) {
            ponto = true;
        } else {
            break;
        }
    }
    if (digitos.isEmpty())
        return std::nullopt;
    // Whatever follows the number may only be an exponent: "e+00" adds 0, while "1e" or "12abc" is
    // not a number.
    if (i < texto.size()) {
        if (texto[i] != u'e' && texto[i] != u'E')
            return std::nullopt;
        bool ok = false;
        const int e = texto.mid(i + 1).toInt(&ok);
        if (!ok)
            return std::nullopt;
        expoente += e;
    }
    // value = digitos x 10^expoente; cents = digitos x 10^(expoente + 2).
    const int deslocamento = expoente + 2;
    // inteiros counts the digits that make whole cents. For "1.005" it is 4 + (-1) = 3, giving 100
    // with a 5 next, so 101. For "12", two appended zeros give 1200 with nothing left to round.
    qsizetype inteiros = digitos.size() + deslocamento;
    if (deslocamento > 0)
        digitos.append(QString(deslocamento, u'0'));
    const bool arredondaParaCima =
        inteiros >= 0 && inteiros < digitos.size() && digitos[inteiros] >= u'5';
    // A negative count, as in "1e-5", leaves no whole cents and no digit to round, so the result
    // is 0.
    inteiros = std::max<qsizetype>(inteiros, 0);
    const QStringView parteInteira = QStringView(digitos).left(inteiros);
    // More than 18 digits could overflow qint64, so such a value is not a number.
    if (parteInteira.size() > 18)
        return std::nullopt;
    Centavos valor = parteInteira.isEmpty() ? 0 : parteInteira.toLongLong();
    if (arredondaParaCima)
        ++valor;
    return negativo ? -valor : valor;
}

} // namespace

Centavos centavos(double valor) {
    if (!std::isfinite(valor) || valor == 0.0)
        return 0;
    // Fourteen decimals in scientific form give 15 significant digits, so 1.005 prints as
    // "1.00500000000000e+00" and rounds to 101 whatever its binary approximation; an unreadable
    // result counts as 0.
    const Centavos c = centavosDoTexto(QString::number(std::fabs(valor), 'e', 14)).value_or(0);
    return valor < 0 ? -c : c;
}

Centavos centavos(const QVariant& valor) {
    if (valor.isNull())
        return 0;
    if (valor.typeId() == QMetaType::QString || valor.typeId() == QMetaType::QByteArray)
        return centavosDoTexto(valor.toString()).value_or(0);
    return centavos(valor.toDouble());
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

bool LinhaCfop::temValores() const {
    // substituicao is left out, so a line carrying only substitution tax counts as empty.
    return contabil || base || imposto || isentas || outras;
}

LinhaCfop somaCfop(const QList<LinhaCfop>& linhas, int digito) {
    LinhaCfop soma;
    // The subtotal's CFOP is the digit's thousand (1 gives 1000); a line belongs to digit 5 when
    // cfop / 1000 is 5, as for 5102.
    soma.cfop = digito * 1000;
    for (const LinhaCfop& linha : linhas)
        if (digito == 0 || linha.cfop / 1000 == digito)
            soma += linha;
    return soma;
}

LinhaCfop linhaDoCfop(const QList<LinhaCfop>& linhas, int cfop) {
    LinhaCfop soma;
    soma.cfop = cfop;
    for (const LinhaCfop& linha : linhas)
        if (linha.cfop == cfop)
            soma += linha;
    return soma;
}

QList<LinhaCfop> juntaCfops(const QList<LinhaCfop>& linhas, const QList<LinhaCfop>& outras) {
    // Keyed by CFOP, so repeats within either list merge too; QMap::values returns them in
    // ascending CFOP order.
    QMap<int, LinhaCfop> porCfop;
    for (const QList<LinhaCfop>* lista : {&linhas, &outras})
        for (const LinhaCfop& linha : *lista) {
            LinhaCfop& soma = porCfop[linha.cfop];
            soma.cfop = linha.cfop;
            soma += linha;
        }
    return porCfop.values();
}

// Example: the exits carry 1000 of tax, 200 of it under 5605, and the entries carry 50 under 1605,
// so the debits are 1000 - 200 + 50 = 850, and the credits gain the 200 instead.
Centavos debitosDasOperacoes(const QList<LinhaCfop>& entradas, const QList<LinhaCfop>& saidas) {
    return somaCfop(saidas).imposto - linhaDoCfop(saidas, cfopSaldoCredorTransferido).imposto +
           linhaDoCfop(entradas, cfopSaldoDevedorRecebido).imposto;
}

Centavos creditosDasOperacoes(const QList<LinhaCfop>& entradas, const QList<LinhaCfop>& saidas) {
    return somaCfop(entradas).imposto - linhaDoCfop(entradas, cfopSaldoDevedorRecebido).imposto +
           linhaDoCfop(saidas, cfopSaldoCredorTransferido).imposto;
}

ItensApuracao apura(Centavos debitos, Centavos creditos, Centavos saldoAnterior,
                    const QList<AjusteApuracao>& ajustes, DeducoesExcedentes deducoes) {
    ItensApuracao a;
    // Adjustments go in first, at the item their code names (at() throws for a number outside 0 to
    // 14). The assignments below replace whatever was adjusted under the items they compute, so
    // only 002, 003, 006, 007 and 012 keep theirs.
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
    a.deducoesExcedentes = std::max<Centavos>(a[12] - a[11], 0);
    if (deducoes == DeducoesExcedentes::Limitadas)
        a.item[12] -= a.deducoesExcedentes;
    a.item[13] = std::max<Centavos>(a[11] - a[12], 0);
    // Example: 004 = 1000, 010 = 300 and 012 = 900 give 011 = 700 and an excess of 200. Carried,
    // 013 = 0 and 014 = 0 + 200 = 200. Limited, 012 drops to 700 and 014 = 0.
    a.item[14] = platform::format::addCents(std::max<Centavos>(a[10] - a[4], 0),
                                            std::max<Centavos>(a[12] - a[11], 0));
    return a;
}

} // namespace livros
