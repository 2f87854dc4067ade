#pragma once

#include <QDate>
#include <QVariantMap>
#include <utility>
#include <vector>

namespace livros {

// The view rows of one day of the period.
using LinhasDia = std::pair<QDate, qint64>;

// A register's period cut into consecutive day ranges of about `limite` view rows each, for
// its statements to run one range at a time: the ranges cover the period from `inicial` to
// `final` without gap, a range closes before the day that would take it past the limit, and a
// day holding more rows than the limit is a range of its own. `linhasPorDia` in any order, days
// without rows left out, a day once per company or more. Each range is given as the values of
// the statements' DATA_INICIAL and DATA_FINAL.
std::vector<QVariantMap> fatiasPeriodo(const QDate& inicial, const QDate& final,
                                       const std::vector<LinhasDia>& linhasPorDia, qint64 limite);

} // namespace livros
