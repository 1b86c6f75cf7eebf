#include "com/halvora/platform/host/SoundFile.h"

#include <sndfile.h>

#include <algorithm>
#include <array>
#include <vector>

#include "com/halvora/platform/host/AudioOutput.h"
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

}  // namespace

std::unique_ptr<SoundFile> SoundFile::open(const std::string& path) {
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
