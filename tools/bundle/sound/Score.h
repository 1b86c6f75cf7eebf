// A tune or an effect: which instruments play what.
#pragma once

#include "tools/bundle/sound/Instrument.h"
#include "tools/bundle/sound/Notation.h"

namespace bundle::sound {

struct Voice {
    Instrument instrument;
    std::vector<Note> notes;
    double level = 1;
    double pan = 0;   ///< -1 is left and 1 right
    double echo = 0;  ///< the share that goes to the echo
};

struct Score {
    bool isMusic = false;
    bool isLooped = false;

    int barCount = 1;
    int beatsInBar = 4;
    double barSeconds = 0;
    double swing = 0;  ///< how late the off-beats come, in beats

    double level = 1;  ///< against the other tunes, or the other effects
    double room = 0;   ///< how much it reverberates
    std::vector<Voice> voices;

    /// Seconds from the start, for a time in bars.
    double secondsAt(double bars) const;
};

Score readTune(const Field& source, const Instruments& instruments);

/// An effect is one bar long.
Score readEffect(const Field& source, const Instruments& instruments);

}  // namespace bundle::sound
