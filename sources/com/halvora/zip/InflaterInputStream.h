// A stream that decodes DEFLATE data as it is read.
#pragma once

#include <array>
#include <memory>

#include "java/io/InputStream.h"

struct z_stream_s;

namespace com::halvora::zip {

/// Damaged data ends the stream early.
class InflaterInputStream final : public java::io::InputStream {
public:
    /// `raw` data has neither the zlib header nor its checksum.
    InflaterInputStream(memory::Reference<InputStream> source, bool raw);
    ~InflaterInputStream() override;

    int readInto(std::span<char> bytes) override;

private:
    void refill();

    memory::Reference<InputStream> _source;
    std::unique_ptr<z_stream_s> _inflater;
    std::array<char, 4096> _input{};
    bool _ended = false;
};

}  // namespace com::halvora::zip
