#include "tests/framework/FrameworkTest.h"

namespace rida::testing {
namespace {

constexpr int EFFECT = 1;
constexpr int TUNE = 29;
constexpr int OTHER_TUNE = 30;
constexpr int KEEP = AudioPlayer::KEEP;

class AudioTest : public FrameworkTest {
protected:
    AudioTest() {
        _bundle.addSound(EFFECT, {});
        _bundle.addSound(TUNE, {.type = AudioFile::TYPE_MUSIC, .group = 1});
        _bundle.addSound(OTHER_TUNE, {.type = AudioFile::TYPE_MUSIC});
        _bundle.setView(CViews::OPTIONS_MENU, {.tick = hook_adjustSelectedOption});
        startWithResources();
        load(1 << 1);
    }

    static AudioPlayer& player(int sound) { return *Sounds::getPlayer(sound); }

    static int playersOf(int sound) {
        int count = 0;
        for (auto link = Sounds::getPlayer(sound); link; link = link->getNextPlayer()) ++count;
        return count;
    }
};

TEST_F(AudioTest, AVolumeIsScaledInFifthsAndZeroStopsThePlayer) {
    const int cases[][3] = {{100, 4, 80}, {KEEP, 5, 100}, {30, 1, 6}, {900, KEEP, 100}, {KEEP, 0, 0}};

    player(TUNE).play(false);
    for (const auto& [channel, master, volume] : cases) {
        player(TUNE).setVolume(channel, master, 0);
        EXPECT_EQ(player(TUNE).getVolume(), volume);
        EXPECT_EQ(player(TUNE).isPlaying(), volume > 0);
    }
}

TEST_F(AudioTest, MusicFadesInAndOutInAStraightLine) {
    AudioControl::playMusic(TUNE, 100, 600);
    EXPECT_FALSE(player(TUNE).isPlaying());

    std::vector<int> volumes;
    for (const int ticks : {1, 5, 5, 20}) {
        tick(ticks);
        volumes.push_back(player(TUNE).getVolume());
    }
    EXPECT_THAT(volumes, ElementsAre(1, 30, 60, 60));

    AudioControl::stopMusic(600);
    tick(9);
    EXPECT_EQ(player(TUNE).getVolume(), 6);
    EXPECT_TRUE(AudioControl::_isAnySoundPlaying());
    tick();
    EXPECT_FALSE(AudioControl::_isAnySoundPlaying());

    tick(5);
    EXPECT_FALSE(AudioControl::_isAnySoundPlaying());
    AudioControl::playMusic(TUNE);
    EXPECT_TRUE(player(TUNE).isPlaying());
}

TEST_F(AudioTest, PausesAreCounted) {
    AudioPlayer& tune = player(TUNE);
    tune.setVolume(100, 5, 0);
    tune.pause();
    tune.resume();
    EXPECT_FALSE(tune.isPlaying());

    tune.play(true);
    tune.pause();
    tune.resume();
    EXPECT_FALSE(tune.isPlaying());
    tune.resume();
    EXPECT_TRUE(tune.isPlaying());
}

TEST_F(AudioTest, SwitchingMusicOnStartsOnlyTheTrackThatIsWanted) {
    AudioControl::playMusic(TUNE);
    tick();
    game().hook_toggleMusic();
    AudioControl::playMusic(OTHER_TUNE);
    tick();
    EXPECT_FALSE(AudioControl::_isAnySoundPlaying());

    game().hook_toggleMusic();
    EXPECT_TRUE(player(OTHER_TUNE).isPlaying());
    EXPECT_FALSE(player(TUNE).isPlaying());

    game().hook_toggleMusic();
    AudioControl::stopMusic(AudioControl::MUSIC_FADE);
    game().hook_toggleMusic();
    EXPECT_FALSE(AudioControl::_isAnySoundPlaying());
}

TEST_F(AudioTest, EffectsOverlapEndAndReuseTheirPlayers) {
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 3; ++i) AudioControl::playSoundEffect(EFFECT);
        EXPECT_EQ(playersOf(EFFECT), 3);

        _host.advance(SmallBundle::SOUND_MS + 100);
        EXPECT_FALSE(AudioControl::_isAnySoundPlaying());
    }
}

TEST_F(AudioTest, ASoundThatIsNotResidentIsSilent) {
    const auto released = Sounds::getPlayer(TUNE);
    AudioControl::playMusic(TUNE);
    tick();
    AudioControl::stopMusic(0);
    load(1 << 2);
    EXPECT_EQ(AudioControl::_currentMusic, AudioControl::NO_MUSIC);

    released->setVolume(100, 5, 0);
    released->play(false);
    EXPECT_FALSE(released->isPlaying());

    AudioControl::playMusic(TUNE);
    for (const int sound : {-1, 2, 41}) AudioControl::playSoundEffect(sound);
    tick();
    EXPECT_FALSE(AudioControl::_isAnySoundPlaying());
}

TEST_F(AudioTest, TheArrowKeysStepARowsLevelDownToOffAndUpAgain) {
    enter(CViews::OPTIONS_MENU);
    AudioControl::playMusic(TUNE, 100, 0);

    std::vector<int> heard;
    for (const host::Key key : {host::Key::Left, host::Key::Left, host::Key::Left, host::Key::Left,
                                host::Key::Right, host::Key::Right, host::Key::Right, host::Key::Right}) {
        press(key);
        heard.push_back(player(TUNE).isPlaying() ? player(TUNE).getVolume() : 0);
    }
    EXPECT_THAT(heard, ElementsAre(40, 20, 0, 0, 20, 40, 60, 80));
    EXPECT_TRUE(Persistence::isOptionsChanged);

    press(host::Key::Down);
    press(host::Key::Left);
    AudioControl::playSoundEffect(EFFECT);
    EXPECT_EQ(player(EFFECT).getVolume(), 40);

    game().hook_handleToggling();
    AudioControl::playSoundEffect(EFFECT);
    EXPECT_FALSE(player(EFFECT).isPlaying());
    EXPECT_TRUE(player(TUNE).isPlaying());
}

}  // namespace
}  // namespace rida::testing
