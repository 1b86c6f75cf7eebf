// The runtime's time, and copying between arrays.
#pragma once

#include <cstdint>

#include "com/halvora/memory/Array.h"

namespace java::lang {

struct System {
    /// Milliseconds since the start of 2001.
    static std::int64_t currentTimeMillis();

    /// Copies from the lowest index upwards; a length of 0 or less copies nothing. Both ranges are checked.
    template <typename T>
    static void arraycopy(const ArrayReference<T>& source, int sourcePosition,
                          const ArrayReference<T>& destination, int destinationPosition, int length) {
        if (length <= 0) return;
        T* next = destination.span(destinationPosition, length).data();
        for (const T& element : source.span(sourcePosition, length)) *next++ = element;
    }

    /// Objects go as soon as their last handle does, so there is never anything to collect.
    static void gc() {}
};

}  // namespace java::lang
