// The synthesiser: an instrument is a few layers, each an oscillator, a filter and an envelope.
#pragma once

#include "tools/bundle/Field.h"
#include "tools/bundle/sound/Signal.h"

namespace bundle::sound {

/// Something that starts at `amount` and dies away, to about a third in `seconds`.
struct Sweep {
    double amount = 0;
    double seconds = 1;

    double at(double time) const { return amount == 0 ? 0 : amount * std::exp(-time / seconds); }
};

struct Layer {
    enum class Wave { SINE, TRIANGLE, SAW, SQUARE, NOISE };
    enum class Filter { NONE, LOW, BAND, HIGH };

    Wave wave = Wave::SINE;
    double level = 1;

    double ratio = 1;  ///< of its frequency to the note's
    double hertz = 0;  ///< if not 0, it sounds this whatever the note
    Sweep bend;        ///< semitones
    double vibratoHertz = 0;
    double vibratoDepth = 0;  ///< semitones

    double modulatorRatio = 1;
    Sweep modulation;  ///< radians by which a sine at that ratio pushes the phase about

    Filter filter = Filter::NONE;
    double cutoff = 0;  ///< hertz
    Sweep opening;      ///< octaves above the cutoff
    double resonance = 0;

    // Seconds, but for `sustain`: the share of the level that the decay leaves.
    double attack = 0;
    double decay = 0;
    double sustain = 0;
    double release = 0;
};

using Instrument = std::vector<Layer>;
using Instruments = std::map<std::string, Instrument>;

Instruments readInstruments(const Field& source);

/// One note, held for `seconds` and then released. Middle C is pitch 60. All notes come out equally loud.
Signal playNote(const Instrument& instrument, int pitch, double seconds);

}  // namespace bundle::sound
