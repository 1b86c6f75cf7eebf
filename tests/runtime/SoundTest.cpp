#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <optional>
#include <string>

#include "com/halvora/platform/media/Mixer.h"
#include "javax/microedition/media/Manager.h"
#include "tests/support/TestHost.h"

namespace rida::testing {
namespace {

using namespace javax::microedition::media;
using com::halvora::platform::media::Mixer;
using java::lang::makeReference;
using java::lang::String;

class SoundTest : public ::testing::Test {
protected:
    SoundTest() {
        host.services().audio = std::make_unique<AudioMeter>(host::clock());
        host.addText("/tune.mid", "MThd");
    }

    /// Half a second of a tone at 0.4 of full scale, at half the mixer's rate.
    Reference<Player> tone(const std::string& name, int format) {
        std::vector<float> samples(11025);
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = 0.4F * std::sin(static_cast<float>(i) / 8);

        SF_INFO info{
            .frames = 0, .samplerate = 22050, .channels = 1, .format = format, .sections = 0, .seekable = 0};
        SNDFILE* file = sf_open(host.files().bundlePath(name)->c_str(), SFM_WRITE, &info);
        sf_write_float(file, samples.data(), std::ssize(samples));
        sf_close(file);
        return Manager::createPlayer(String::fromUtf8(name));
    }

    Reference<Player> effect() { return tone("/effect.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16); }
    Reference<Player> music() { return tone("/music.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS); }

    double peakOver(int milliseconds) {
        host.advance(milliseconds);
        return static_cast<AudioMeter&>(host::audio()).takePeak();
    }

    TestHost host;
};

TEST_F(SoundTest, EveryFormatPlaysItsLoopsAndEndsOnTime) {
    for (const auto& player :
         {effect(), music(), tone("/music.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III)}) {
        EXPECT_EQ(player->getState(), Player::UNREALIZED);
        player->setLoopCount(2);
        for (int run = 0; run < 2; ++run) {
            player->start();
            EXPECT_NEAR(peakOver(940), 0.4, 0.1);
            EXPECT_EQ(player->getState(), Player::STARTED);
            host.advance(260);
            EXPECT_EQ(player->getState(), Player::PREFETCHED);
        }
    }
    EXPECT_EQ(host.runLoop().nextDueTime(), std::nullopt) << "silence should need no timer";
}

/// Counts the ends that it hears of.
class EndCounter final : public PlayerListener {
public:
    void endOfMedia(Player& player) override {
        ++ends;
        stateAtEnd = player.getState();
    }

    int ends = 0;
    int stateAtEnd = 0;
};

TEST_F(SoundTest, AnEffectKnowsItsLengthAndTellsItsListenersOfItsEnd) {
    const auto player = effect();
    EXPECT_EQ(player->getDuration(), Player::TIME_UNKNOWN);
    player->prefetch();
    EXPECT_EQ(player->getDuration(), 500'000);

    const auto listening = makeReference<EndCounter>();
    const auto leaving = makeReference<EndCounter>();
    player->addPlayerListener(listening);
    player->addPlayerListener(leaving);
    player->addPlayerListener(nullptr);
    player->removePlayerListener(leaving);

    // A resampled sound is heard to its last frame.
    player->start();
    host.advance(490);
    EXPECT_EQ(listening->ends, 0);
    host.advance(60);
    EXPECT_EQ(std::tuple(listening->ends, listening->stateAtEnd, leaving->ends),
              std::tuple(1, Player::PREFETCHED, 0));
}

TEST_F(SoundTest, MixesByVolumeAndClips) {
    const Reference<Player> players[] = {effect(), effect(), effect()};
    players[0]->getControl(nullptr)->setLevel(50);
    players[0]->start();
    EXPECT_NEAR(peakOver(600), 0.2, 0.02);

    EXPECT_EQ(players[0]->getControl(nullptr)->setLevel(150), 100);
    for (const auto& player : players) player->start();
    EXPECT_NEAR(peakOver(600), 1, 0.001);
}

TEST_F(SoundTest, StoppingKeepsThePlaceUntilARewind) {
    const auto player = music();
    player->setLoopCount(Player::LOOP_FOREVER);
    player->start();
    host.advance(5200);
    player->stop();
    EXPECT_EQ(player->getState(), Player::PREFETCHED);
    EXPECT_NEAR(player->getMediaTime(), 200'000, 25'000);

    player->setMediaTime(0);
    EXPECT_EQ(player->getMediaTime(), 0);
    player->close();
    player->start();
    EXPECT_EQ(player->getState(), Player::CLOSED);
}

TEST_F(SoundTest, PausingFadesOutAndHoldsThePlayers) {
    const auto player = effect();
    player->start();
    Mixer::getInstance().setPaused(true);
    EXPECT_GT(peakOver(300), 0.2);
    EXPECT_EQ(peakOver(2000), 0);
    EXPECT_EQ(player->getState(), Player::STARTED);

    Mixer::getInstance().setPaused(false);
    EXPECT_GT(peakOver(400), 0.2);
    EXPECT_EQ(player->getState(), Player::PREFETCHED);
}

TEST_F(SoundTest, DisabledMusicIsNeitherOfferedNorHeard) {
    EXPECT_EQ(Manager::getSupportedContentTypes(nullptr).length(), 2);
    Manager::playTone(-1, 0, 0);
    EXPECT_EQ(Manager::getSupportedContentTypes(nullptr).length(), 1);
    music()->start();
    EXPECT_EQ(peakOver(300), 0);
}

TEST_F(SoundTest, AFileThatIsMissingCutOrNoSoundIsNamedOnceWithItsFaultAndEndsAtOnce) {
    effect();
    music();
    const auto bytesOf = [&](const std::string& name) {
        return *host::Files::read(*host.files().bundlePath(name));
    };
    const std::vector<char> wave = bytesOf("/effect.wav");
    const std::vector<char> vorbis = bytesOf("/music.ogg");
    const std::string_view vorbisText(vorbis.data(), vorbis.size());
    const auto first = [](const std::vector<char>& bytes, std::size_t count) {
        return std::string(bytes.data(), std::min(count, bytes.size()));
    };

    const struct {
        std::string name;
        std::optional<std::string> bytes;
        const char* fault;
    } CASES[] = {
        {"/tune.mid", "MThd", "not a sound that can be played"},
        {"/gone.wav", std::nullopt, "missing"},
        {"/half.wav", first(wave, wave.size() / 2), "cut short"},
        {"/few.wav", first(wave, 3), "cut short"},
        {"/half.ogg", first(vorbis, vorbis.size() / 2), "cut short"},
        {"/page.ogg", first(vorbis, vorbisText.rfind("OggS")), "cut short"},  // lacks only its last page
        {"/few.ogg", first(vorbis, 20), "cut short"},
    };
    for (const auto& [name, bytes, fault] : CASES) {
        if (bytes) host.addText(name, *bytes);
        for (int i = 0; i < 2; ++i) {
            const auto player = Manager::createPlayer(String::fromUtf8(name));
            player->setLoopCount(Player::LOOP_FOREVER);
            player->start();
            EXPECT_EQ(peakOver(60), 0) << name;
            EXPECT_EQ(player->getState(), Player::PREFETCHED) << name;
        }
        EXPECT_EQ(host.log().count(name + ": " + fault), 1) << name;
        EXPECT_EQ(host.log().count(name), 1) << name;
    }
}

}  // namespace
}  // namespace rida::testing
