#include "com/halvora/platform/host/SoundFile.h"

#include <sndfile.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <string_view>
#include <vector>

#include "com/halvora/platform/host/AudioOutput.h"
#include "com/halvora/platform/host/Files.h"
#include "com/halvora/platform/host/Sdl.h"

namespace com::halvora::platform::host {
namespace {

using Decoder = Owned<SNDFILE, sf_close>;
using Converter = Owned<SDL_AudioStream, SDL_FreeAudioStream>;

constexpr int MIN_RATE = 4000;
constexpr int MAX_RATE = 192000;

/// Frames of silence that push out what the resampler still holds at the end; it keeps back about 512.
constexpr int TAIL_FRAMES = 2048;
constexpr int BYTES_PER_FRAME = AUDIO_CHANNELS * sizeof(std::int16_t);

/// Decodes to floats, which lossy formats may overshoot; the converter clips them as it resamples.
class DecodedSoundFile final : public SoundFile {
public:
    DecodedSoundFile(Decoder decoder, Converter converter, const SF_INFO& info)
        : _decoder(std::move(decoder)), _converter(std::move(converter)), _info(info) {}

    std::size_t read(std::span<std::int16_t> samples, int& repeats) override {
        const int wanted = static_cast<int>(samples.size_bytes());
        while (!_ended && SDL_AudioStreamAvailable(_converter.get()) < wanted) {
            if (decodeBlock() || startOver(repeats)) continue;
            pushOutTheTail();
            _ended = true;
        }
        // After the end, the silence that pushed the tail out is not part of the sound.
        const std::int64_t left = _ended ? (_passes * frameCount() - _framesGiven) * BYTES_PER_FRAME : wanted;
        const int stored = SDL_AudioStreamGet(_converter.get(), samples.data(),
                                              static_cast<int>(std::clamp<std::int64_t>(left, 0, wanted)));
        if (stored <= 0) return 0;
        _framesGiven += stored / BYTES_PER_FRAME;
        return stored / sizeof(std::int16_t);
    }

    void rewind() override {
        SDL_AudioStreamClear(_converter.get());
        _ended = sf_seek(_decoder.get(), 0, SEEK_SET) != 0;
        _passes = 1;
        _framesGiven = 0;
    }

    std::int64_t frameCount() const override {
        return _info.frames * AUDIO_FRAMES_PER_SECOND / _info.samplerate;
    }

private:
    bool decodeBlock() {
        std::array<float, 2048> block{};
        const int bytes =
            static_cast<int>(sf_read_float(_decoder.get(), block.data(), block.size()) * sizeof(float));
        return bytes > 0 && SDL_AudioStreamPut(_converter.get(), block.data(), bytes) == 0;
    }

    bool startOver(int& repeats) {
        if (repeats == 0) return false;
        if (repeats > 0) --repeats;
        ++_passes;
        return sf_seek(_decoder.get(), 0, SEEK_SET) == 0 && decodeBlock();
    }

    /// The converter's flush alone leaves the last few hundred frames of a resampled sound inside it.
    void pushOutTheTail() {
        const std::vector<float> silence(static_cast<std::size_t>(TAIL_FRAMES) * _info.channels);
        SDL_AudioStreamPut(_converter.get(), silence.data(),
                           static_cast<int>(silence.size() * sizeof(float)));
        SDL_AudioStreamFlush(_converter.get());
    }

    Decoder _decoder;
    Converter _converter;
    SF_INFO _info;
    bool _ended = false;
    std::int64_t _passes = 1;       ///< begun since the last rewind
    std::int64_t _framesGiven = 0;  ///< since the last rewind
};

constexpr std::string_view RIFF_TAG = "RIFF";
constexpr std::string_view OGG_PAGE_TAG = "OggS";

/// Each file says where it ends: a RIFF file by the length in its header, an Ogg file by the flag on its
/// last page. Decoders play what there is of a cut file without a word, so the ends are checked here.
class FileEnds {
public:
    static bool isCutShort(const std::string& path) {
        std::ifstream file(path, std::ios::binary | std::ios::ate);
        const std::streamoff size = file.tellg();
        if (size < 0) return false;

        std::array<char, RIFF_HEADER_SIZE> header{};
        file.seekg(0).read(header.data(), header.size());
        const std::string_view start(header.data(), static_cast<std::size_t>(file.gcount()));
        if (start.starts_with(RIFF_TAG)) return isRiffCutShort(start, size);
        if (start.starts_with(OGG_PAGE_TAG)) return !endsWithLastPage(file, size);
        // What is left of a file that was cut within its first tag.
        return start.size() < RIFF_TAG.size() &&
               (RIFF_TAG.starts_with(start) || OGG_PAGE_TAG.starts_with(start));
    }

private:
    static constexpr std::size_t RIFF_HEADER_SIZE = 12;  ///< tag, length of the rest, form type
    static constexpr std::size_t RIFF_LENGTH_AT = 4;
    static constexpr std::size_t RIFF_LENGTH_SIZE = 4;  ///< little-endian
    static constexpr std::size_t RIFF_LENGTH_COVERS_FROM = 8;

    static constexpr std::size_t PAGE_HEADER_SIZE = 27;
    static constexpr std::size_t PAGE_FLAGS_AT = 5;
    static constexpr std::size_t PAGE_SEGMENT_COUNT_AT = 26;
    static constexpr unsigned char LAST_PAGE_FLAG = 0x04;
    static constexpr std::streamoff LONGEST_PAGE = PAGE_HEADER_SIZE + 255 + 255 * 255;

    static bool isRiffCutShort(std::string_view header, std::streamoff size) {
        if (header.size() < RIFF_HEADER_SIZE) return true;
        std::uint32_t length = 0;
        for (std::size_t i = RIFF_LENGTH_SIZE; i-- > 0;)
            length = length << 8 | static_cast<unsigned char>(header[RIFF_LENGTH_AT + i]);
        return size < static_cast<std::streamoff>(RIFF_LENGTH_COVERS_FROM + length);
    }

    /// The last page starts within the last LONGEST_PAGE bytes, is whole, and carries the flag.
    static bool endsWithLastPage(std::ifstream& file, std::streamoff size) {
        const std::streamoff tailSize = std::min(size, LONGEST_PAGE);
        std::vector<unsigned char> tail(static_cast<std::size_t>(tailSize));
        file.clear();
        if (!file.seekg(size - tailSize).read(reinterpret_cast<char*>(tail.data()), tailSize)) return false;

        const std::string_view text(reinterpret_cast<const char*>(tail.data()), tail.size());
        const std::size_t page = text.rfind(OGG_PAGE_TAG);
        if (page == std::string_view::npos || tail.size() - page < PAGE_HEADER_SIZE) return false;

        const std::size_t segments = tail[page + PAGE_SEGMENT_COUNT_AT];
        const std::size_t table = page + PAGE_HEADER_SIZE;
        if (tail.size() - table < segments) return false;
        std::size_t end = table + segments;
        for (std::size_t i = 0; i < segments; ++i) end += tail[table + i];
        return end == tail.size() && (tail[page + PAGE_FLAGS_AT] & LAST_PAGE_FLAG) != 0;
    }
};

}  // namespace

const char* SoundFile::faultOf(const std::string& path) {
    if (!Files::exists(path)) return "missing";
    if (FileEnds::isCutShort(path)) return "cut short";
    return "not a sound that can be played";
}

std::unique_ptr<SoundFile> SoundFile::open(const std::string& path) {
    if (FileEnds::isCutShort(path)) return nullptr;

    SF_INFO info{};
    Decoder decoder(sf_open(path.c_str(), SFM_READ, &info));
    if (!decoder || info.channels > AUDIO_CHANNELS || info.samplerate < MIN_RATE ||
        info.samplerate > MAX_RATE) {
        return nullptr;
    }
    // A file that was cut short has no frames, or no known number of them.
    if (info.frames <= 0 || info.frames == SF_COUNT_MAX) return nullptr;

    Converter converter(SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(info.channels), info.samplerate,
                                           AUDIO_S16SYS, AUDIO_CHANNELS, AUDIO_FRAMES_PER_SECOND));
    if (!converter) return nullptr;
    return std::make_unique<DecodedSoundFile>(std::move(decoder), std::move(converter), info);
}

}  // namespace com::halvora::platform::host
