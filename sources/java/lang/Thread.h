// The shape of a worker thread. All work is done on the main run loop, so none ever runs.
#pragma once

#include <cstdint>

#include "java/lang/Runnable.h"

namespace java::lang {

class Thread final : public Object {
public:
    /// The work is not kept: it would never run, and holding it could keep its owner alive for ever.
    explicit Thread(const Reference<Runnable>& /*work*/) {}

    void start() {}
    static void sleep(std::int64_t /*milliseconds*/) {}
};

}  // namespace java::lang
