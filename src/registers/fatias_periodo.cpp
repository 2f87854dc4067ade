/*
 * Cuts a register's period into day ranges by view row counts. The counts are first summed per day
 * in a map ordered by date, then walked once, closing a range before the day that would take it
 * past the limit.
 */
#include "registers/fatias_periodo.h"

#include <map>

namespace livros {

namespace {

QVariantMap fatia(const QDate& inicial, const QDate& final) {
    return {{QStringLiteral("DATA_INICIAL"), inicial}, {QStringLiteral("DATA_FINAL"), final}};
}

} // namespace

std::vector<QVariantMap> fatiasPeriodo(const QDate& inicial, const QDate& final,
                                       const std::vector<LinhasDia>& linhasPorDia, qint64 limite) {
    std::map<QDate, qint64> porDia;
    for (const auto& [dia, linhas] : linhasPorDia)
        porDia[dia] += linhas;
    std::vector<QVariantMap> fatias;
    QDate inicio = inicial;
    qint64 linhas = 0;
    for (const auto& [dia, linhasDia] : porDia) {
        // The linhas > 0 test means an oversized day never closes an empty range. With limite 100
        // and days of 40, 80 and 150 rows, the ranges are inicial to the day before day 2, day 2
        // to the day before day 3, and day 3 to final.
        if (linhas > 0 && linhas + linhasDia > limite) {
            fatias.push_back(fatia(inicio, dia.addDays(-1)));
            inicio = dia;
            linhas = 0;
        }
        linhas += linhasDia;
    }
    // The last range is always added, so an empty row list yields one range for the whole period.
    fatias.push_back(fatia(inicio, final));
    return fatias;
}

} // namespace livros
