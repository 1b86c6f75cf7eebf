// The synthesiser, and the sound files that the build made with it.
#include <gmock/gmock.h>
#include <sndfile.h>

#include <fstream>
#include <numeric>
#include <set>

#include "com/halvora/platform/host/HeadlessHost.h"
#include "defaultpkg/constants/CSounds.h"
#include "tools/bundle/sound/Mixer.h"

namespace bundle::sound {
namespace {

using defaultpkg::CSounds;
using ::testing::ElementsAre;
using ::testing::FieldsAre;

Field parse(const std::string& toml) {
    const com::halvora::platform::host::TemporaryFolder folder;
    const Path file = Path(folder.path()) / "source.toml";
    std::ofstream(file) << toml;
    return Field::read(file);
}

/// The first channel.
Signal decode(const Path& file) {
    SF_INFO info{};
    const std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> decoder(sf_open(file.c_str(), SFM_READ, &info),
                                                              sf_close);
    Signal frames(info.frames * info.channels);
    EXPECT_EQ(sf_readf_float(decoder.get(), frames.data(), info.frames), info.frames) << file;

    Signal signal;
    for (std::size_t index = 0; index < frames.size(); index += info.channels)
        signal.push_back(frames[index]);
    return signal;
}

float peakOf(const Signal& signal) {
    return std::accumulate(signal.begin(), signal.end(), 0.f,
                           [](float peak, float sample) { return std::max(peak, std::abs(sample)); });
}

TEST(SoundTest, NotesFollowTheChordsAndAreHeldOverBarLines) {
    const Field source = parse(R"(chords = "C | Am F7 | G")"
                               "\n"
                               R"(notes = "1 3' . 7, | - * o Bb4")");
    const Passage fromSecondBar{.firstBar = 1, .barCount = 2, .lowestPitch = 48};
    const double third = 1 / std::sqrt(3);

    EXPECT_THAT(readNotes(source["notes"], fromSecondBar, readHarmony(source["chords"])),
                ElementsAre(FieldsAre(1, 0.25, 57, 1), FieldsAre(1.25, 0.25, 72, 1),
                            FieldsAre(1.75, 0.5, 51, 1), FieldsAre(2.25, 0.25, 55, third),
                            FieldsAre(2.25, 0.25, 59, third), FieldsAre(2.25, 0.25, 50, third),
                            FieldsAre(2.5, 0.25, 60, 0.5), FieldsAre(2.75, 0.25, 70, 1)));
}

TEST(SoundTest, EveryWaveIsInTune) {
    constexpr int CONCERT_A = 69;
    using enum Layer::Wave;

    Instrument instrument =
        readInstruments(parse("plain = [{ wave = 'sine', release = 0.001 }]")).at("plain");
    for (const Layer::Wave wave : {SINE, TRIANGLE, SAW, SQUARE}) {
        instrument[0].wave = wave;
        const Signal note = playNote(instrument, CONCERT_A, 1);

        int rises = 0;
        for (std::size_t index = 1; index < note.size(); ++index)
            rises += note[index - 1] < 0 && note[index] >= 0;
        EXPECT_NEAR(rises, 440, 1);
    }
}

TEST(SoundTest, WhatRingsAtTheEndOfALoopGoesOnAtItsStart) {
    const Instruments instruments = readInstruments(parse(R"(hum = [{ wave = "sine", release = 0.4 }])"));
    const Field tune = parse("tempo = 120\nchords = 'C'\nvoices = [{ play = 'hum', notes = '. . . A2' }]");
    const Signal loop = perform(readTune(tune, instruments))[0];

    ASSERT_EQ(loop.size(), samplesIn(2));
    EXPECT_GT(peakOf({loop.begin(), loop.begin() + samplesIn(0.02)}), 0.8 * peakOf(loop));
    EXPECT_NEAR(loop.front(), loop.back(), 0.02 * peakOf(loop));
}

TEST(SoundTest, TheEffectsDifferAndNoneClipsOrClicks) {
    std::set<Signal> effects;
    for (const Path& file : listSources(RIDA_BUNDLE_DIR, ".wav")) {
        SCOPED_TRACE(file);
        const Signal effect = decode(file);
        ASSERT_GT(peakOf(effect), 0.1);
        EXPECT_LE(peakOf(effect), CEILING + 0.001);
        EXPECT_EQ(effect.front(), 0);
        EXPECT_EQ(effect.back(), 0);
        effects.insert(effect);
    }
    EXPECT_EQ(effects.size(), 28u);
}

TEST(SoundTest, TheTunesSurviveEncodingWithoutClippingOrASeam) {
    for (int id = CSounds::MUSIC_MENU; id <= CSounds::MUSIC_SHOP; ++id) {
        SCOPED_TRACE(id);
        const Signal tune = decode(Path(RIDA_BUNDLE_DIR) / ("au" + std::to_string(id) + ".ogg"));
        ASSERT_GT(tune.size(), samplesIn(5));
        EXPECT_NEAR(peakOf(tune), 0.5, 0.25);
        EXPECT_NEAR(tune.front(), tune.back(), 0.03);
    }
}

}  // namespace
}  // namespace bundle::sound
