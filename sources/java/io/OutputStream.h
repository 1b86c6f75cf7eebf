// The base of every sink of bytes.
#pragma once

#include <span>

#include "com/halvora/memory/Array.h"

namespace java::io {

class OutputStream : public lang::Object {
public:
    virtual void write(std::span<const char> bytes) = 0;

    /// Whether everything that was written has arrived.
    virtual bool close() { return true; }
};

}  // namespace java::io
