#include "tools/bundle/sound/Mixer.h"

#include <algorithm>
#include <array>
#include <numbers>

namespace bundle::sound {
namespace {

constexpr int LEFT = 0;
constexpr int RIGHT = 1;

/// Long enough for any release, echo and reverberation to die away.
constexpr double MUSIC_TAIL_SECONDS = 4;
constexpr double EFFECT_TAIL_SECONDS = 1;

// Root mean squares.
constexpr double MUSIC_LOUDNESS = 0.1;
constexpr double EFFECT_LOUDNESS = 0.14;

void add(Signal& mix, const Signal& signal, double gain, std::size_t start = 0) {
    const std::size_t count = std::min(signal.size(), mix.size() - start);
    for (std::size_t index = 0; index < count; ++index) mix[start + index] += float(gain) * signal[index];
}

Signal playVoice(const Voice& voice, const Score& score, std::size_t length) {
    std::map<std::pair<int, long>, Signal> played;  // by pitch and milliseconds; tunes repeat themselves

    Signal signal(length);
    for (const Note& note : voice.notes) {
        const double start = score.secondsAt(note.start);
        const long milliseconds = std::lround(1000 * (score.secondsAt(note.start + note.length) - start));

        Signal& sound = played[{note.pitch, milliseconds}];
        if (sound.empty()) sound = playNote(voice.instrument, note.pitch, double(milliseconds) / 1000);
        add(signal, sound, voice.level * note.strength, samplesIn(start));
    }
    return signal;
}

/// Repeats that take turns on the two sides, each duller and softer than the last.
void addEcho(Channels& mix, Signal signal, std::size_t delay) {
    constexpr int REPEATS = 5;
    constexpr float FEEDBACK = 0.45f;
    constexpr float BRIGHTNESS = 0.4f;

    for (std::size_t repeat = 1; repeat <= REPEATS && repeat * delay < signal.size(); ++repeat) {
        add(mix[repeat % mix.size()], signal, 1, repeat * delay);

        float smoothed = 0;
        for (float& sample : signal) sample = FEEDBACK * (smoothed += BRIGHTNESS * (sample - smoothed));
    }
}

/// Damped echoes of unrelated lengths side by side, smeared by two all-pass filters.
Signal reverberation(const Signal& dry, std::size_t spread) {
    constexpr std::array<std::size_t, 6> ECHO_DELAYS = {1321, 1499, 1693, 1867, 2053, 2269};
    constexpr std::array<std::size_t, 2> SMEAR_DELAYS = {241, 587};
    constexpr float FEEDBACK = 0.8f;
    constexpr float BRIGHTNESS = 0.55f;
    constexpr float SMEAR = 0.6f;

    Signal wet(dry.size());
    for (const std::size_t delay : ECHO_DELAYS) {
        Signal line(delay + spread);
        float smoothed = 0;
        for (std::size_t index = 0; index < dry.size(); ++index) {
            float& stored = line[index % line.size()];
            wet[index] += stored / ECHO_DELAYS.size();
            smoothed += BRIGHTNESS * (stored - smoothed);
            stored = dry[index] + FEEDBACK * smoothed;
        }
    }
    for (const std::size_t delay : SMEAR_DELAYS) {
        Signal line(delay + spread);
        for (std::size_t index = 0; index < wet.size(); ++index) {
            float& stored = line[index % line.size()];
            const float fed = wet[index] + SMEAR * stored;
            wet[index] = stored - SMEAR * fed;
            stored = fed;
        }
    }
    return wet;
}

/// The signal without what lies below `hertz`.
Signal highPass(Signal signal, double hertz) {
    const float pull = float(2 * std::numbers::pi * hertz / SAMPLE_RATE);
    float low = 0;
    for (float& sample : signal) sample -= low += pull * (sample - low);
    return signal;
}

void addRoom(Channels& mix, double room) {
    constexpr double LOWEST_HERTZ = 300;  // a reverberating bass is mud
    constexpr std::size_t STEREO_SPREAD = 37;

    for (std::size_t side = 0; side < mix.size(); ++side) {
        add(mix[side], reverberation(highPass(mix[side], LOWEST_HERTZ), side * STEREO_SPREAD), room);
    }
}

Channels mixVoices(const Score& score, std::size_t length) {
    constexpr double ECHO_BEATS = 0.75;

    Channels mix(score.isMusic ? 2 : 1, Signal(length));
    Signal echoed(length);
    for (const Voice& voice : score.voices) {
        const Signal signal = playVoice(voice, score, length);
        const double angle = (voice.pan + 1) * std::numbers::pi / 4;
        add(mix[LEFT], signal, std::cos(angle));
        if (score.isMusic) add(mix[RIGHT], signal, std::sin(angle));
        add(echoed, signal, voice.echo);
    }

    addEcho(mix, std::move(echoed), samplesIn(ECHO_BEATS * score.barSeconds / score.beatsInBar));
    if (score.room > 0) addRoom(mix, score.room);
    return mix;
}

float peakOf(const Channels& channels) {
    float peak = 0;
    for (const Signal& signal : channels) {
        for (const float sample : signal) peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

void wrapTail(Channels& channels, std::size_t length) {
    for (Signal& signal : channels) {
        for (std::size_t index = length; index < signal.size(); ++index)
            signal[index % length] += signal[index];
        signal.resize(length);
    }
}

/// Cuts off the end where it has fallen 60 dB, and fades the last of it out.
void trimTail(Channels& channels) {
    constexpr std::size_t FADE = SAMPLE_RATE / 200;
    const float audible = peakOf(channels) / 1000;

    std::size_t length = FADE;
    for (const Signal& signal : channels) {
        const auto last = std::find_if(signal.rbegin(), signal.rend(),
                                       [=](float sample) { return std::abs(sample) > audible; });
        length = std::max(length, std::size_t(signal.rend() - last));
    }
    for (Signal& signal : channels) {
        signal.resize(length);
        for (std::size_t left = 0; left < FADE; ++left) signal[length - 1 - left] *= float(left) / FADE;
    }
}

/// As loud as asked, unless that would take it through the ceiling.
void setLevel(Channels& channels, double loudness, double level) {
    double power = 0;
    for (const Signal& signal : channels) {
        for (const float sample : signal) power += sample * sample / double(signal.size() * channels.size());
    }

    const float gain =
        float(level * std::min(loudness / std::sqrt(power), double(CEILING / peakOf(channels))));
    for (Signal& signal : channels) {
        for (float& sample : signal) sample *= gain;
    }
}

}  // namespace

Channels perform(const Score& score) {
    const std::size_t length = samplesIn(score.secondsAt(score.barCount));
    Channels mix =
        mixVoices(score, length + samplesIn(score.isMusic ? MUSIC_TAIL_SECONDS : EFFECT_TAIL_SECONDS));

    if (score.isLooped) {
        wrapTail(mix, length);
    } else {
        trimTail(mix);
    }
    setLevel(mix, score.isMusic ? MUSIC_LOUDNESS : EFFECT_LOUDNESS, score.level);
    return mix;
}

}  // namespace bundle::sound
