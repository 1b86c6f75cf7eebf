#include "defaultpkg/framework/audio/SoundOptions.h"

#include "defaultpkg/framework/application/Persistence.h"
#include "defaultpkg/framework/audio/Sounds.h"
#include "defaultpkg/framework/views/Commands.h"
#include "defaultpkg/framework/views/ViewHandler.h"
#include "defaultpkg/framework/views/ViewPainting.h"

namespace defaultpkg {
namespace {

void forEachPlayerOf(int wantedType, auto visit) {
    Sounds::forEachPlayer([&](AudioPlayer& player, int type) {
        if (type == wantedType) visit(player);
    });
}

void setChannelLevel(int type, int& channelLevel, int level) {
    if (level == 0 || std::exchange(channelLevel, level) == level) return;
    forEachPlayerOf(type, [level](AudioPlayer& player) { player.setVolume(AudioPlayer::KEEP, level, 0); });
}

void setSoundsOn(bool on) {
    SoundOptions::_ambienceOn = on;
    SoundOptions::setSoundEffectsOn(on);
}

int steppedLevel(int level, int delta) {
    constexpr int LEVELS = SoundOptions::MAX_VOLUME_LEVEL + 1;
    return ((level + delta) % LEVELS + LEVELS) % LEVELS;
}

}  // namespace

void SoundOptions::setMusicOn(bool on) {
    if (std::exchange(_musicOn, on) == on) return;

    AudioPlayer::setCanPlayMp3(on);
    forEachPlayerOf(AudioFile::TYPE_MUSIC,
                    [on](AudioPlayer& player) { on ? player.resume() : player.pause(); });
}

void SoundOptions::setSoundEffectsOn(bool on) {
    // Effects are short, so one that is cut off is not taken up again.
    if (std::exchange(_effectsOn, on) && !on)
        forEachPlayerOf(AudioFile::TYPE_EFFECT, [](AudioPlayer& player) { player.stop(); });
}

void SoundOptions::setMusicVolumeLevel(int level) {
    setChannelLevel(AudioFile::TYPE_MUSIC, _musicVolumeLevel, level);
}

void SoundOptions::setAmbienceVolumeLevel(int level) {
    setChannelLevel(AudioFile::TYPE_AMBIENCE, _ambienceVolumeLevel, level);
}

void SoundOptions::setSoundEffectVolumeLevel(int level) {
    setChannelLevel(AudioFile::TYPE_EFFECT, _effectVolumeLevel, level);
}

void SoundOptions::adjustVolume(int delta) {
    const int row = Commands::getSelectedMenuItem();
    if (row == CCommands::MUSIC) {
        const int level = steppedLevel(getMusicVolumeLevel(), delta);
        setMusicVolumeLevel(level);
        setMusicOn(level != 0);
    } else if (row == CCommands::SOUNDS) {
        const int level = steppedLevel(getAmbienceVolumeLevel(), delta);
        setAmbienceVolumeLevel(level);
        setSoundEffectVolumeLevel(level);
        setSoundsOn(level != 0);
    } else {
        return;
    }

    Persistence::isOptionsChanged = true;
    ViewHandler::trigger(CEvents::TRIGGER_VOLUME_CHANGED);
    ViewPainting::requestRepaint(true);
}

bool SoundOptions::stepVolume(int delta) {
    const int row = Commands::getSelectedMenuItem();
    if (row != CCommands::MUSIC && row != CCommands::SOUNDS) return false;

    const int level = row == CCommands::MUSIC ? getMusicVolumeLevel() : getAmbienceVolumeLevel();
    if (level + delta >= 0 && level + delta <= MAX_VOLUME_LEVEL) adjustVolume(delta);
    return true;
}

void SoundOptions::hook_toggleMusic() {
    setMusicOn(!_musicOn);
    Persistence::isOptionsChanged = true;
}

void SoundOptions::hook_toggleEffects() {
    setSoundsOn(!_ambienceOn);
    Persistence::isOptionsChanged = true;
}

void SoundOptions::hook_handleToggling() {
    const int row = Commands::getSelectedMenuItem();
    if (row == CCommands::MUSIC) hook_toggleMusic();
    if (row == CCommands::SOUNDS) hook_toggleEffects();
}

void SoundOptions::initStatics() {
    _musicOn = _ambienceOn = _effectsOn = true;
    _musicVolumeLevel = _ambienceVolumeLevel = _effectVolumeLevel = DEFAULT_VOLUME_LEVEL;
}

}  // namespace defaultpkg
