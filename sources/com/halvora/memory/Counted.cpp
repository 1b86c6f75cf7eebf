#include "com/halvora/memory/Counted.h"

#include "com/halvora/platform/host/Log.h"

namespace com::halvora::memory {

using platform::host::abortWith;

void Counted::destroy() const noexcept {
    delete this;
}

void stopOnNullHandle() {
    abortWith("a null handle was used");
}

void stopOnBadIndex(int index, int length) {
    abortWith("index %d is outside an array of %d", index, length);
}

void stopOnBadRange(int offset, int count, int length) {
    abortWith("%d elements from %d are outside an array of %d", count, offset, length);
}

}  // namespace com::halvora::memory
