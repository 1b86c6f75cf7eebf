#include "tools/bundle/sound/Encoding.h"

#include <sndfile.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <numeric>
#include <span>

namespace bundle::sound {
namespace {

/// What libsndfile writes to in place of a file.
struct MemoryFile {
    Bytes bytes;
    sf_count_t position = 0;

    static MemoryFile& of(void* self) { return *static_cast<MemoryFile*>(self); }

    static sf_count_t length(void* self) { return std::ssize(of(self).bytes); }
    static sf_count_t tell(void* self) { return of(self).position; }
    static sf_count_t read(void*, sf_count_t, void*) { return 0; }

    static sf_count_t seek(sf_count_t offset, int origin, void* self) {
        return of(self).position = offset + (origin == SEEK_SET   ? 0
                                             : origin == SEEK_CUR ? tell(self)
                                                                  : length(self));
    }

    static sf_count_t write(const void* data, sf_count_t count, void* self) {
        MemoryFile& file = of(self);
        file.bytes.resize(std::max(length(self), file.position + count));
        std::copy_n(static_cast<const std::uint8_t*>(data), count, file.bytes.begin() + file.position);
        file.position += count;
        return count;
    }
};

using Encoder = std::unique_ptr<SNDFILE, int (*)(SNDFILE*)>;

Encoder openEncoder(MemoryFile& file, int format, int channelCount) {
    static SF_VIRTUAL_IO access{MemoryFile::length, MemoryFile::seek, MemoryFile::read, MemoryFile::write,
                                MemoryFile::tell};
    static std::mutex opening;  // the library keeps the outcome in a global
    const std::lock_guard lock(opening);

    SF_INFO info{};
    info.samplerate = SAMPLE_RATE;
    info.channels = channelCount;
    info.format = format;
    Encoder encoder(sf_open_virtual(&access, SFM_WRITE, &info, &file), sf_close);
    if (!encoder) throw std::runtime_error(std::string("a sound cannot be encoded: ") + sf_strerror(nullptr));
    return encoder;
}

Bytes encode(const Channels& channels, int format) {
    constexpr std::size_t BLOCK = 4096;  // the Vorbis encoder puts a whole block on the stack

    MemoryFile file;
    Encoder encoder = openEncoder(file, format, int(channels.size()));
    for (std::size_t start = 0; start < channels[0].size(); start += BLOCK) {
        Signal interleaved;
        for (std::size_t index = start; index < std::min(start + BLOCK, channels[0].size()); ++index) {
            for (const Signal& signal : channels) interleaved.push_back(signal[index]);
        }
        if (sf_write_float(encoder.get(), interleaved.data(), std::ssize(interleaved)) !=
            std::ssize(interleaved)) {
            throw std::runtime_error(std::string("a sound cannot be encoded: ") + sf_strerror(encoder.get()));
        }
    }
    encoder.reset();
    return std::move(file.bytes);
}

std::uint32_t oggChecksum(std::span<const std::uint8_t> page) {
    constexpr std::uint32_t POLYNOMIAL = 0x04C11DB7;

    std::uint32_t sum = 0;
    for (const std::uint32_t byte : page) {
        sum ^= byte << 24;
        for (int bit = 0; bit < 8; ++bit) sum = sum << 1 ^ (sum >> 31) * POLYNOMIAL;
    }
    return sum;
}

void putLittleEndian(std::span<std::uint8_t> bytes, std::uint32_t value) {
    for (int byte = 0; byte < 4; ++byte) bytes[byte] = std::uint8_t(value >> 8 * byte);
}

/// The encoder draws the stream's serial number at random, and every page repeats it.
void fixSerialNumber(std::span<std::uint8_t> pages) {
    constexpr std::size_t SERIAL_AT = 14;
    constexpr std::size_t CHECKSUM_AT = 22;
    constexpr std::size_t SEGMENT_COUNT_AT = 26;

    while (!pages.empty()) {
        const auto segments = pages.subspan(SEGMENT_COUNT_AT + 1, pages[SEGMENT_COUNT_AT]);
        const auto page = pages.first(
            std::accumulate(segments.begin(), segments.end(), SEGMENT_COUNT_AT + 1 + segments.size()));

        putLittleEndian(page.subspan(SERIAL_AT), 1);
        putLittleEndian(page.subspan(CHECKSUM_AT), 0);
        putLittleEndian(page.subspan(CHECKSUM_AT), oggChecksum(page));
        pages = pages.subspan(page.size());
    }
}

}  // namespace

Bytes wavFile(const Channels& channels) {
    return encode(channels, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
}

Bytes oggFile(const Channels& channels) {
    Bytes file = encode(channels, SF_FORMAT_OGG | SF_FORMAT_VORBIS);
    fixSerialNumber(file);
    return file;
}

}  // namespace bundle::sound
