#include "com/halvora/platform/host/AudioOutput.h"

#include <algorithm>

#include "com/halvora/platform/host/Sdl.h"

namespace com::halvora::platform::host {
namespace {

class DeviceAudioOutput final : public AudioOutput {
public:
    DeviceAudioOutput() {
        if (!_audio.isRunning()) return;

        SDL_AudioSpec format{};
        format.freq = AUDIO_FRAMES_PER_SECOND;
        format.format = AUDIO_S16SYS;
        format.channels = AUDIO_CHANNELS;
        format.samples = 1024;
        _device = SDL_OpenAudioDevice(nullptr, 0, &format, nullptr, 0);
        SDL_PauseAudioDevice(_device, 0);
    }

    ~DeviceAudioOutput() override { SDL_CloseAudioDevice(_device); }

    bool isOpen() const { return _device != 0; }

    int framesWanted() override {
        const int queued = static_cast<int>(SDL_GetQueuedAudioSize(_device) / FRAME_BYTES);
        return std::max(0, FRAMES_AHEAD - queued);
    }

    void write(std::span<const std::int16_t> samples) override {
        SDL_QueueAudio(_device, samples.data(), static_cast<Uint32>(samples.size_bytes()));
    }

private:
    /// Enough to play on through a tick that takes its whole 60 ms.
    static constexpr int FRAMES_AHEAD = AUDIO_FRAMES_PER_SECOND / 10;
    static constexpr int FRAME_BYTES = AUDIO_CHANNELS * sizeof(std::int16_t);

    SdlSubsystem _audio{SDL_INIT_AUDIO};
    SDL_AudioDeviceID _device = 0;
};

}  // namespace

void SilentAudioOutput::wake() {
    _wakeTime = _clock.now();
    _framesWritten = 0;
}

int SilentAudioOutput::framesWanted() {
    const std::int64_t framesDue = (_clock.now() - _wakeTime) * AUDIO_FRAMES_PER_SECOND / SECOND;
    return static_cast<int>(std::min<std::int64_t>(framesDue - _framesWritten, AUDIO_FRAMES_PER_SECOND));
}

void SilentAudioOutput::write(std::span<const std::int16_t> samples) {
    _framesWritten += std::ssize(samples) / AUDIO_CHANNELS;
}

std::unique_ptr<AudioOutput> openAudioOutput(const Clock& clock) {
    auto device = std::make_unique<DeviceAudioOutput>();
    if (device->isOpen()) return device;
    return std::make_unique<SilentAudioOutput>(clock);
}

}  // namespace com::halvora::platform::host
