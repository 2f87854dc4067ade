#pragma once

#include "fiscal_data.h"

namespace host {

// Everyday documents, the same for the same seed: documentos entries and as many exits of the
// demo's companies and participants, dated in order between two days, with one to four tax
// lines each at the usual rates (CFOPs by the participant's state), some with IPI or tax
// substitution, a few cancelled. Ids start at firstId.
FiscalData syntheticData(int documentos, quint32 semente, int firstId, const QDate& from,
                         const QDate& to);

} // namespace host
