// The bookkeeping of a pool: which records are in use, and the order in which they were created.
#pragma once

#include <cstdint>

#include "defaultpkg/base/Runtime.h"

namespace defaultpkg {

/// A view of a pool's statics. A `Record` has `clear()` and the links `next` and `prev`.
template <typename Record>
struct SlotList {
    static constexpr int NONE = -1;

    ArrayReference<Reference<Record>>& records;
    const ArrayReference<char>& inUse;
    int& first;
    int& last;
    int& count;

    /// Frees every slot. Only the first call allocates.
    void reset() const {
        if (!records) {
            records = makeArray<Reference<Record>>(inUse.length());
            for (Reference<Record>& record : records) record = makeReference<Record>();
        }

        for (int slot = 0; slot < inUse.length(); ++slot) zap(slot);
        first = last = NONE;
        count = 0;
    }

    /// Clears a slot and marks it free, without unlinking it.
    void zap(int slot) const {
        records[slot]->clear();
        inUse[slot] = 0;
    }

    /// Puts the lowest free slot, cleared, at the end of the list. `NONE` when the pool is full.
    int append() const {
        int slot = 0;
        while (slot < inUse.length() && inUse[slot]) ++slot;
        if (slot == inUse.length()) return NONE;

        zap(slot);
        inUse[slot] = 1;
        join(last, slot);
        last = slot;
        ++count;
        return slot;
    }

    void remove(int slot) const {
        join(records[slot]->prev, records[slot]->next);
        zap(slot);
        --count;
    }

private:
    void join(int earlier, int later) const {
        if (earlier == NONE)
            first = later;
        else
            records[earlier]->next = static_cast<std::int16_t>(later);

        if (later == NONE)
            last = earlier;
        else
            records[later]->prev = static_cast<std::int16_t>(earlier);
    }
};

}  // namespace defaultpkg
