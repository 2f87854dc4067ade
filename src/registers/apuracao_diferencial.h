#pragma once

#include "registers/apuracao_valores.h"

#include <optional>

namespace livros {

// The ICMS of the differential rate of a month's entries (their DIFERENCIAL, cancelled and
// denied ones left out), which the book debits only through an adjustment.

// Whether an adjustment carries the differential rate: a debit (002) or credit (006) of its
// amount, or one whose description names it.
bool lancaDiferencial(const AjusteApuracao& ajuste, Centavos diferencial);
// Whether none of `ajustes` carries the month's differential-rate ICMS, when it has some.
bool diferencialSemAjuste(Centavos diferencial, const QList<AjusteApuracao>& ajustes);
// What the observations say of a month whose differential-rate ICMS no adjustment carries;
// empty when it has none or an adjustment carries it.
QString observacaoDiferencial(Centavos diferencial, const QList<AjusteApuracao>& ajustes);

// The adjustment to propose for the group's month (`mes`, a month's parameters with the group),
// when its entries have differential-rate ICMS that none of `ajustes` carries: a debit (002)
// of that amount, for the user to confirm or turn into a credit (006). Rewrites the session's
// IN-lists for the group, as the assessment does.
std::optional<AjusteApuracao> propostaDiferencial(const ParametrosRegistro& mes,
                                                  const QList<AjusteApuracao>& ajustes);

} // namespace livros
