// Plays one note of an instrument.
#include <algorithm>
#include <numbers>
#include <random>

#include "tools/bundle/sound/Instrument.h"

namespace bundle::sound {
namespace {

constexpr double TURN = 2 * std::numbers::pi;

/// Pitch and cutoff move slowly, and are worked out once in this many samples.
constexpr std::size_t CONTROL_INTERVAL = 16;

/// Anything nearer to half the sample rate would fold back as a stray tone.
constexpr double HIGHEST_HERTZ = 0.4 * SAMPLE_RATE;

class Oscillator {
public:
    explicit Oscillator(const Layer& layer) : _layer(layer) {}

    void tune(double hertz, double time) {
        const double vibrato = _layer.vibratoDepth * std::sin(TURN * _layer.vibratoHertz * time);
        _step =
            std::min(hertz * std::exp2((_layer.bend.at(time) + vibrato) / 12), HIGHEST_HERTZ) / SAMPLE_RATE;
        _modulation = _layer.modulation.at(time) / TURN;
    }

    double next() {
        _turns += _step;
        const double pushed = _modulation == 0
                                  ? _turns
                                  : _turns + _modulation * std::sin(TURN * _turns * _layer.modulatorRatio);

        switch (_layer.wave) {
            case Layer::Wave::SINE: return std::sin(TURN * pushed);
            case Layer::Wave::TRIANGLE: return 1 - 4 * std::abs(phaseOf(pushed + 0.25) - 0.5);
            case Layer::Wave::SAW: return saw(phaseOf(pushed));
            case Layer::Wave::SQUARE: return saw(phaseOf(pushed)) - saw(phaseOf(pushed + 0.5));
            case Layer::Wave::NOISE: return 2.0 * _noise() / _noise.max() - 1;
        }
        return 0;
    }

private:
    static double phaseOf(double turns) { return turns - std::floor(turns); }

    /// Its drop is rounded off over two samples, which keeps most overtones from folding back.
    double saw(double phase) const {
        const double after = std::max(0.0, 1 - phase / _step);
        const double before = std::max(0.0, 1 - (1 - phase) / _step);
        return 2 * phase - 1 + after * after - before * before;
    }

    const Layer& _layer;
    double _turns = 0;
    double _step = 0;
    double _modulation = 0;
    std::minstd_rand _noise;
};

/// A two-pole state-variable filter, which stays stable while its cutoff moves.
class Filter {
public:
    explicit Filter(const Layer& layer)
        : _layer(layer), _damping(std::numbers::sqrt2 * (1 - layer.resonance)) {}

    void tune(double time) {
        const double hertz = std::min(_layer.cutoff * std::exp2(_layer.opening.at(time)), HIGHEST_HERTZ);
        _gain = std::tan(std::numbers::pi * hertz / SAMPLE_RATE);
        _scale = 1 / (1 + _gain * (_gain + _damping));
    }

    double pass(double input) {
        if (_layer.filter == Layer::Filter::NONE) return input;

        const double high = (input - (_damping + _gain) * _bandState - _lowState) * _scale;
        const double band = _gain * high + _bandState;
        const double low = _gain * band + _lowState;
        _bandState = band + _gain * high;
        _lowState = low + _gain * band;
        return _layer.filter == Layer::Filter::LOW ? low : _layer.filter == Layer::Filter::BAND ? band : high;
    }

private:
    const Layer& _layer;
    double _damping;
    double _gain = 0;
    double _scale = 0;
    double _bandState = 0;
    double _lowState = 0;
};

/// Starts at 0, and is back at 0 when the release is over.
double envelope(const Layer& layer, double time, double held) {
    const double risen = std::min(1.0, time / layer.attack);
    const double decayed = layer.sustain + (1 - layer.sustain) * std::exp(-time / layer.decay);
    const double left = std::clamp(1 - (time - held) / layer.release, 0.0, 1.0);
    return risen * decayed * left * left;
}

void addLayer(Signal& note, const Layer& layer, double hertz, double held) {
    const std::size_t length = samplesIn(held + layer.release);
    note.resize(std::max(note.size(), length));

    Oscillator oscillator(layer);
    Filter filter(layer);
    for (std::size_t index = 0; index < length; ++index) {
        const double time = double(index) / SAMPLE_RATE;
        if (index % CONTROL_INTERVAL == 0) {
            oscillator.tune(layer.hertz > 0 ? layer.hertz : hertz * layer.ratio, time);
            filter.tune(time);
        }
        note[index] += float(layer.level * envelope(layer, time, held) * filter.pass(oscillator.next()));
    }
}

/// The root mean square of the loudest twentieth of a second, which is about what the ear goes by.
double loudnessOf(const Signal& note) {
    constexpr std::size_t WINDOW = SAMPLE_RATE / 20;

    double energy = 0;
    double most = 0;
    for (std::size_t index = 0; index < note.size(); ++index) {
        energy += note[index] * note[index];
        if (index >= WINDOW) energy -= note[index - WINDOW] * note[index - WINDOW];
        most = std::max(most, energy);
    }
    return std::sqrt(most / WINDOW);
}

}  // namespace

Signal playNote(const Instrument& instrument, int pitch, double seconds) {
    constexpr int CONCERT_A = 69;
    const double hertz = 440 * std::exp2((pitch - CONCERT_A) / 12.0);

    Signal note;
    for (const Layer& layer : instrument) addLayer(note, layer, hertz, seconds);

    const float loudness = float(loudnessOf(note));
    for (float& sample : note) sample /= loudness;
    return note;
}

}  // namespace bundle::sound
