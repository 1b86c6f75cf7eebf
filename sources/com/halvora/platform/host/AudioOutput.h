// Where mixed sound goes.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "com/halvora/platform/host/Clock.h"

namespace com::halvora::platform::host {

/// All sound is mixed as pairs of 16-bit samples, left then right, at this rate.
constexpr int AUDIO_FRAMES_PER_SECOND = 44100;
constexpr int AUDIO_CHANNELS = 2;

class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    /// Sound is about to start after a time without any.
    virtual void wake() {}

    /// How many frames should be written now to keep the output fed.
    virtual int framesWanted() = 0;
    virtual void write(std::span<const std::int16_t> samples) = 0;
};

/// Plays nothing, but takes frames at the pace of the clock, so that sounds still end on time.
class SilentAudioOutput : public AudioOutput {
public:
    explicit SilentAudioOutput(const Clock& clock) : _clock(clock), _wakeTime(clock.now()) {}

    void wake() override;
    int framesWanted() override;
    void write(std::span<const std::int16_t> samples) override;

private:
    const Clock& _clock;
    Microseconds _wakeTime;
    std::int64_t _framesWritten = 0;
};

/// The default audio device, or a silent output when there is none.
std::unique_ptr<AudioOutput> openAudioOutput(const Clock& clock);

}  // namespace com::halvora::platform::host
