#pragma once

#include "platform/report/band_layout.h"

#include <optional>

namespace platform::report {

// Cuts a block taller than the room left on a page. The block keeps its first part, at most
// `room` high, with its running sums and record; the rest is returned, headed by the block's
// continuation. The cut goes at the lowest of the block's breaks that fits (with `anywhere`,
// at `room` itself when none does and something would be drawn below it); a text it would go
// through goes on with the rest. Rules and boxes it crosses are drawn in
// both parts. Nothing when there is no cut that leaves something on this page.
std::optional<BandBlock> cutBlock(BandBlock& block, double room, const FontTable& fonts,
                                  bool anywhere);

} // namespace platform::report
