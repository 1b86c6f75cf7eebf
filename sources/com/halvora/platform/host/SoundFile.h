// Decodes a sound file into the mixer's sample format.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace com::halvora::platform::host {

class SoundFile {
public:
    /// Null when the file is missing, cut short or cannot be decoded.
    static std::unique_ptr<SoundFile> open(const std::string& path);

    /// Why `open` gave null, for the log: "missing", "cut short" or "not a sound that can be played".
    static const char* faultOf(const std::string& path);

    virtual ~SoundFile() = default;

    /// Answers how many samples were stored: fewer than asked for only at the end. While `repeats` is not 0
    /// the end leads seamlessly back to the start; each time it does, a positive `repeats` is counted down.
    virtual std::size_t read(std::span<std::int16_t> samples, int& repeats) = 0;

    virtual void rewind() = 0;

    /// The length of one pass, in frames of the mixer.
    virtual std::int64_t frameCount() const = 0;
};

}  // namespace com::halvora::platform::host
