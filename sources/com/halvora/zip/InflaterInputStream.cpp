#include "com/halvora/zip/InflaterInputStream.h"

#include <zlib.h>

namespace com::halvora::zip {

InflaterInputStream::InflaterInputStream(memory::Reference<InputStream> source, bool raw)
    : _source(std::move(source)), _inflater(std::make_unique<z_stream>()) {
    _ended = inflateInit2(_inflater.get(), raw ? -MAX_WBITS : MAX_WBITS) != Z_OK;
}

InflaterInputStream::~InflaterInputStream() {
    inflateEnd(_inflater.get());
}

int InflaterInputStream::readInto(std::span<char> bytes) {
    _inflater->next_out = reinterpret_cast<Bytef*>(bytes.data());
    _inflater->avail_out = static_cast<uInt>(bytes.size());

    while (!_ended && _inflater->avail_out > 0) {
        if (_inflater->avail_in == 0) refill();
        _ended = inflate(_inflater.get(), Z_NO_FLUSH) != Z_OK;
    }
    return static_cast<int>(bytes.size() - _inflater->avail_out);
}

void InflaterInputStream::refill() {
    _inflater->next_in = reinterpret_cast<Bytef*>(_input.data());
    _inflater->avail_in = _source->readInto(_input);
}

}  // namespace com::halvora::zip
