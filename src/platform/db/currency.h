#pragma once

#include <QMetaType>
#include <QtGlobal>

namespace platform::db {

// A fixed-point amount with four decimals, as the host's currency values are kept.
struct Currency {
    qint64 scaled = 0; // the amount times 10,000

    double toDouble() const { return double(scaled) / 10000.0; }
};

} // namespace platform::db

Q_DECLARE_METATYPE(platform::db::Currency)
