// The way scores write notes and chords. docs/content.md explains it.
#pragma once

#include "tools/bundle/Field.h"

namespace bundle::sound {

/// Times are in bars.
struct Note {
    double start = 0;
    double length = 0;
    int pitch = 0;
    double strength = 1;
};

/// Semitones above C, from the root upwards.
using Chord = std::vector<int>;

/// For each bar, the chords that share it equally.
using Harmony = std::vector<std::vector<Chord>>;

Harmony readHarmony(const Field& chords);

/// The pitch of a name such as "F#4".
int readPitch(const Field& name);

/// Where and how a line of notes is played.
struct Passage {
    int firstBar = 0;
    int barCount = 0;     ///< the line is repeated to fill them
    int lowestPitch = 0;  ///< of the octave in which chords are laid out
};

std::vector<Note> readNotes(const Field& line, const Passage& passage, const Harmony& harmony);

}  // namespace bundle::sound
