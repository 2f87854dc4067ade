#include "platform/report/live_temporaries.h"

#include <array>
#include <atomic>
#include <climits>
#include <cstring>
#include <unistd.h>

namespace platform::report {

namespace {

// A slot is free, being filled (its name not yet whole) or live. The state is a lock-free
// atomic, which a signal handler may read.
enum SlotState : int { freeSlot, fillingSlot, liveSlot };

struct Slot {
    std::atomic<int> state{freeSlot};
    char path[PATH_MAX];
};

static_assert(std::atomic<int>::is_always_lock_free);

std::array<Slot, 32> liveSlots;

// `path` followed by `suffix` into `out`, when it fits; no library call.
bool joinName(char* out, std::size_t size, const char* path, const char* suffix) {
    std::size_t at = 0;
    for (const char* part : {path, suffix})
        for (const char* c = part; *c; ++c) {
            if (at + 1 >= size)
                return false;
            out[at++] = *c;
        }
    out[at] = '\0';
    return true;
}

} // namespace

LiveTemporary::LiveTemporary(const QByteArray& path) {
    if (path.size() >= PATH_MAX)
        return;
    for (int i = 0; i < int(liveSlots.size()); ++i) {
        int expected = freeSlot;
        if (!liveSlots[i].state.compare_exchange_strong(expected, fillingSlot))
            continue;
        std::memcpy(liveSlots[i].path, path.constData(), std::size_t(path.size()) + 1);
        liveSlots[i].state.store(liveSlot);
        m_slot = i;
        return;
    }
}

void LiveTemporary::release() {
    if (m_slot >= 0)
        liveSlots[m_slot].state.store(freeSlot);
    m_slot = -1;
}

bool isLiveTemporary(const QByteArray& path) {
    for (const Slot& slot : liveSlots)
        if (slot.state.load() == liveSlot && path == slot.path)
            return true;
    return false;
}

void removeLiveTemporaries() noexcept {
    for (Slot& slot : liveSlots) {
        if (slot.state.load() != liveSlot)
            continue;
        ::unlink(slot.path);
        for (const char* suffix : companionSuffixes) {
            char companion[PATH_MAX + 16];
            if (joinName(companion, sizeof companion, slot.path, suffix))
                ::unlink(companion);
        }
    }
}

} // namespace platform::report
