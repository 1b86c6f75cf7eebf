#include "tools/bundle/sound/Score.h"

namespace bundle::sound {
namespace {

constexpr int MIDDLE_C = 60;

/// A load waits for the last effect to end.
constexpr double LONGEST_EFFECT_SECONDS = 1.5;

Passage readPassage(const Field& voice, int barCount) {
    Passage passage{0, barCount, voice["from"].exists() ? readPitch(voice["from"]) : MIDDLE_C};
    if (voice["bars"].exists()) {
        const std::vector<Field> range = voice["bars"].list(2);
        passage.firstBar = range[0].integer(1, barCount) - 1;
        passage.barCount = range[1].integer(passage.firstBar + 1, barCount) - passage.firstBar;
    }
    return passage;
}

void readVoices(const Field& voices, const Instruments& instruments, const Harmony& harmony, Score& score) {
    for (const Field& voice : voices.list()) {
        voice.allowOnly({"play", "notes", "bars", "from", "level", "pan", "echo"});
        const auto instrument = instruments.find(voice["play"].text());
        if (instrument == instruments.end())
            voice["play"].fail('"' + voice["play"].text() + "\" is no instrument");

        score.voices.push_back({
            .instrument = instrument->second,
            .notes = readNotes(voice["notes"], readPassage(voice, score.barCount), harmony),
            .level = voice["level"].numberOr(1, 0.01, 2),
            .pan = voice["pan"].numberOr(0, -1, 1),
            .echo = voice["echo"].numberOr(0, 0, 1),
        });
        if (score.voices.back().notes.empty()) voice["notes"].fail("are all rests");
    }
    if (score.voices.empty()) voices.fail("is missing");
}

}  // namespace

double Score::secondsAt(double bars) const {
    const double beats = bars * beatsInBar;
    const double fromNearestBeat = std::abs(beats - std::round(beats));
    return (beats + 2 * fromNearestBeat * swing) * barSeconds / beatsInBar;
}

Score readTune(const Field& source, const Instruments& instruments) {
    source.allowOnly({"id", "tempo", "beats", "swing", "once", "level", "room", "chords", "voices"});
    const Harmony harmony = readHarmony(source["chords"]);

    Score score;
    score.isMusic = true;
    score.isLooped = !source["once"].flag();
    score.barCount = int(harmony.size());
    score.beatsInBar = source["beats"].integerOr(4, 2, 12);
    score.barSeconds = score.beatsInBar * 60 / source["tempo"].number(40, 300);
    score.swing = source["swing"].numberOr(0, 0, 0.25);
    score.level = source["level"].numberOr(1, 0.1, 1);
    score.room = source["room"].numberOr(0, 0, 1);
    readVoices(source["voices"], instruments, harmony, score);
    return score;
}

Score readEffect(const Field& source, const Instruments& instruments) {
    source.allowOnly({"seconds", "level", "voices"});

    Score score;
    score.barSeconds = source["seconds"].number(0.01, LONGEST_EFFECT_SECONDS);
    score.level = source["level"].numberOr(1, 0.1, 1);
    readVoices(source["voices"], instruments, {}, score);
    return score;
}

}  // namespace bundle::sound
