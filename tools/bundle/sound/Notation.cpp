#include "tools/bundle/sound/Notation.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <sstream>

namespace bundle::sound {
namespace {

constexpr int OCTAVE = 12;
constexpr int DRUM_PITCH = 60;
constexpr double SOFT_HIT = 0.5;

const std::map<std::string, Chord, std::less<>> CHORD_KINDS = {
    {"", {0, 4, 7}},         {"m", {0, 3, 7}},    {"7", {0, 4, 7, 10}}, {"m7", {0, 3, 7, 10}},
    {"maj7", {0, 4, 7, 11}}, {"6", {0, 4, 7, 9}}, {"dim", {0, 3, 6}},   {"sus", {0, 5, 7}},
};

using Bar = std::vector<std::string>;

/// A bar ends at "|" or with its line.
std::vector<Bar> barsOf(const Field& field) {
    std::string text = field.text();
    std::ranges::replace(text, '|', '\n');

    std::vector<Bar> bars;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        Bar bar(std::istream_iterator<std::string>(words), {});
        if (!bar.empty()) bars.push_back(std::move(bar));
    }
    if (bars.empty()) field.fail("is empty");
    return bars;
}

/// Takes a letter and its sharp or flat off the front of a word, and gives its semitones above C.
std::optional<int> takeLetter(std::string_view& word) {
    const std::size_t natural = word.empty() ? word.npos : std::string_view("C D EF G A B").find(word[0]);
    if (natural == word.npos) return std::nullopt;
    word.remove_prefix(1);

    const int accidental = word.starts_with('#') - word.starts_with('b');
    word.remove_prefix(accidental != 0);
    return int(natural) + accidental;
}

std::optional<int> pitchOf(std::string_view word) {
    const std::optional<int> letter = takeLetter(word);
    if (!letter || word.size() != 1 || word[0] < '0' || word[0] > '8') return std::nullopt;
    return *letter + OCTAVE * (word[0] - '0' + 1);
}

/// The first pitch from `lowest` up that has the same letter as `tone`.
int fold(int tone, int lowest) {
    return lowest + ((tone - lowest) % OCTAVE + OCTAVE) % OCTAVE;
}

/// "1", "3", "5" or "7", an octave higher for each "'" and lower for each ",". A triad's 7 is its octave.
std::optional<int> chordToneOf(std::string_view word, const Chord& chord, int lowest) {
    const std::size_t degree = std::string_view("1357").find(word[0]);
    if (degree == word.npos || word.find_first_not_of("',", 1) != word.npos) return std::nullopt;

    const int interval = degree < chord.size() ? chord[degree] - chord[0] : OCTAVE;
    const int octaves = int(std::ranges::count(word, '\'') - std::ranges::count(word, ','));
    return fold(chord[0], lowest) + interval + OCTAVE * octaves;
}

/// Empty for a word that means nothing.
std::vector<int> pitchesOf(const std::string& word, const Chord& chord, int lowest) {
    if (word == "x" || word == "o") return {DRUM_PITCH};
    if (const std::optional<int> pitch = pitchOf(word)) return {*pitch};
    if (chord.empty()) return {};
    if (const std::optional<int> pitch = chordToneOf(word, chord, lowest)) return {*pitch};

    std::vector<int> pitches;
    if (word == "*") {
        for (const int tone : chord) pitches.push_back(fold(tone, lowest));
    }
    return pitches;
}

Chord chordAt(const Harmony& harmony, int bar, std::size_t step, std::size_t stepCount) {
    return harmony.empty() ? Chord() : harmony[bar][step * harmony[bar].size() / stepCount];
}

}  // namespace

Harmony readHarmony(const Field& chords) {
    Harmony harmony;
    for (const Bar& bar : barsOf(chords)) {
        harmony.emplace_back();
        for (const std::string& word : bar) {
            std::string_view kind = word;
            const std::optional<int> root = takeLetter(kind);
            const auto intervals = CHORD_KINDS.find(kind);
            if (!root || intervals == CHORD_KINDS.end()) chords.fail('"' + word + "\" is no chord");

            for (int& tone : harmony.back().emplace_back(intervals->second)) tone += *root;
        }
    }
    return harmony;
}

int readPitch(const Field& name) {
    const std::optional<int> pitch = pitchOf(name.text());
    if (!pitch) name.fail('"' + name.text() + "\" is no note");
    return *pitch;
}

std::vector<Note> readNotes(const Field& line, const Passage& passage, const Harmony& harmony) {
    const std::vector<Bar> bars = barsOf(line);
    if (passage.barCount % bars.size() != 0) {
        line.fail("its " + std::to_string(bars.size()) + " bars do not fill " +
                  std::to_string(passage.barCount));
    }

    std::vector<Note> notes;
    std::size_t firstSounding = 0;
    for (int bar = passage.firstBar; bar < passage.firstBar + passage.barCount; ++bar) {
        const Bar& words = bars[(bar - passage.firstBar) % bars.size()];
        const double stepLength = 1.0 / double(words.size());

        for (std::size_t step = 0; step < words.size(); ++step) {
            const std::string& word = words[step];
            if (word == "-") {
                for (std::size_t held = firstSounding; held < notes.size(); ++held)
                    notes[held].length += stepLength;
                continue;
            }
            firstSounding = notes.size();
            if (word == ".") continue;

            const std::vector<int> pitches =
                pitchesOf(word, chordAt(harmony, bar, step, words.size()), passage.lowestPitch);
            if (pitches.empty())
                line.fail("bar " + std::to_string(bar + 1) + ": \"" + word + "\" is no note");

            const double strength = (word == "o" ? SOFT_HIT : 1) / std::sqrt(pitches.size());
            for (const int pitch : pitches)
                notes.push_back({bar + double(step) * stepLength, stepLength, pitch, strength});
        }
    }
    return notes;
}

}  // namespace bundle::sound
