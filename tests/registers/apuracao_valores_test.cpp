// The assessment's amounts in cents and the box's balances, without a database.
#include "registers/apuracao_valores.h"

#include <QVariant>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using livros::apura;
using livros::Centavos;
using livros::DeducoesExcedentes;

TEST(ApuracaoCentavos, RoundOnceHalfAwayFromZeroFromTheDecimalDigits) {
    // As a binary value: the digits it prints with (1,005 is 1.00499999... in binary).
    const std::pair<double, Centavos> binarios[] = {
        {1.005, 101},
        {1.0049, 100},
        {-1.005, -101},
        {-0.004, 0},
        {0.005, 1},
        {2.675, 268},
        {0.1 + 0.2, 30},
        {9999999999999.99, 999999999999999},
        {9999999999999.994, 999999999999999},
        {0.0, 0},
        {std::nan(""), 0},
        {HUGE_VAL, 0},
    };
    for (const auto& [valor, esperado] : binarios)
        EXPECT_EQ(livros::centavos(valor), esperado) << valor;
    // As the database wrote it: the text's own digits, however many.
    const std::pair<const char*, Centavos> textos[] = {
        {"1.005", 101},
        {"1.00499999999999999999", 100},
        {"-1.005", -101},
        {"+12.5", 1250},
        {"12", 1200},
        {".5", 50},
        {"1.5e2", 15000},
        {"1.005E0", 101},
        {"0.000005", 0},
        {"9999999999999.99", 999999999999999},
        {"9999999999999.995", 1000000000000000},
        {"", 0},
        {"abc", 0},
        {"1,5", 0},
        {"1.2.3", 0},
    };
    for (const auto& [texto, esperado] : textos)
        EXPECT_EQ(livros::centavos(QVariant(QString::fromLatin1(texto))), esperado) << texto;
    EXPECT_EQ(livros::centavos(QVariant()), 0);
    EXPECT_EQ(livros::centavos(QVariant(qint64(7))), 700);
}

// 001 raised by an adjustment to 1.000,00 owed (011); the deductions just below, at and past
// it, carried or limited.
TEST(ApuracaoCentavos, DeductionsBelowAtAndPastTheBalanceOwed) {
    struct Caso {
        double deducoes;
        DeducoesExcedentes regra;
        Centavos i012, i013, i014, excedentes;
    };
    const Caso casos[] = {
        {999.99, DeducoesExcedentes::Transportadas, 99999, 1, 0, 0},
        {1000.00, DeducoesExcedentes::Transportadas, 100000, 0, 0, 0},
        {1000.01, DeducoesExcedentes::Transportadas, 100001, 0, 1, 1},
        {999.99, DeducoesExcedentes::Limitadas, 99999, 1, 0, 0},
        {1000.00, DeducoesExcedentes::Limitadas, 100000, 0, 0, 0},
        {1000.01, DeducoesExcedentes::Limitadas, 100000, 0, 0, 1},
    };
    for (const Caso& c : casos) {
        const livros::ItensApuracao a =
            apura(150000, 50000, 0, {{0, QStringLiteral("012"), QStringLiteral("D"), c.deducoes}},
                  c.regra);
        EXPECT_EQ(a[11], 100000);
        EXPECT_EQ(a[12], c.i012) << c.deducoes;
        EXPECT_EQ(a[13], c.i013) << c.deducoes;
        EXPECT_EQ(a[14], c.i014) << c.deducoes;
        EXPECT_EQ(a.deducoesExcedentes, c.excedentes) << c.deducoes;
    }
    // A month that carries a credit: every deduction is beyond the balance owed.
    const livros::ItensApuracao credor =
        apura(50000, 150000, 0, {{0, QStringLiteral("012"), QStringLiteral("D"), 1.0}});
    EXPECT_EQ(credor[14], 100000 + 100);
    EXPECT_EQ(apura(50000, 150000, 0, {{0, QStringLiteral("012"), QStringLiteral("D"), 1.0}},
                    DeducoesExcedentes::Limitadas)[14],
              100000);
}

// A transfer of balance counts on the other side, never on its own.
TEST(ApuracaoCentavos, TransfersOfBalanceChangeSides) {
    const QList<livros::LinhaCfop> entradas = {{1102, 0, 0, 1000}, {1605, 0, 0, 70}};
    const QList<livros::LinhaCfop> saidas = {{5102, 0, 0, 3000}, {5605, 0, 0, 200}};
    EXPECT_EQ(livros::debitosDasOperacoes(entradas, saidas), 3000 + 70);
    EXPECT_EQ(livros::creditosDasOperacoes(entradas, saidas), 1000 + 200);
}

} // namespace
