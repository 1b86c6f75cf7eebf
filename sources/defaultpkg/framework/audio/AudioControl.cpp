#include "defaultpkg/framework/audio/AudioControl.h"

#include "defaultpkg/framework/audio/SoundOptions.h"
#include "defaultpkg/framework/audio/Sounds.h"

namespace defaultpkg {

void AudioControl::playMusic(int music, int volume, int fadeMs) {
    if (_soundSystemPaused) return;

    if (music != _currentMusic) {
        stopMusic(0);
        _nextMusicVolume = volume;
        _nextMusicDelay = fadeMs;
    } else if (const auto player = Sounds::getPlayer(music)) {
        player->setVolume(volume, AudioPlayer::KEEP, fadeMs);
        if (!player->isPlaying()) player->play(!SoundOptions::_musicOn);
    }
    _nextMusic = music;
}

void AudioControl::stopMusic(int fadeMs) {
    _nextMusic = NO_MUSIC;

    const auto player = Sounds::getPlayer(_currentMusic);
    if (!player) return;

    // A track that waits for music to be switched on has nothing to fade, and must not start later.
    if (fadeMs != 0 && player->isPlaying()) {
        player->setVolume(0, AudioPlayer::KEEP, fadeMs);
    } else {
        player->stop();
    }
}

void AudioControl::playSoundEffect(int sound, int volume) {
    if (!SoundOptions::_effectsOn || _soundSystemPaused) return;

    const auto player = Sounds::getFreePlayer(sound);
    if (!player) return;

    player->setVolume(volume, SoundOptions::_effectVolumeLevel, 0);
    player->play(false);
    lastPlayedSoundEffect = sound;
}

void AudioControl::_tickAudioCommands() {
    Sounds::forEachPlayer([](AudioPlayer& player, int /*type*/) {
        if (player.isPlaying()) player.tick();
    });

    const auto current = Sounds::getPlayer(_currentMusic);
    const auto next = Sounds::getPlayer(_nextMusic);
    if (!next || next == current || (current && current->isPlaying())) return;

    next->setVolume(_nextMusicVolume, SoundOptions::_musicVolumeLevel, _nextMusicDelay);
    next->play(!SoundOptions::_musicOn);
    _currentMusic = _nextMusic;
}

bool AudioControl::_isAnySoundPlaying() {
    bool playing = false;
    Sounds::forEachPlayer([&](const AudioPlayer& player, int /*type*/) { playing |= player.isPlaying(); });
    return playing;
}

void AudioControl::_stopAllSoundsInstantly() {
    Sounds::forEachPlayer([](AudioPlayer& player, int /*type*/) { player.stop(); });
}

void AudioControl::initStatics() {
    _currentMusic = _nextMusic = NO_MUSIC;
    _nextMusicVolume = _nextMusicDelay = lastPlayedSoundEffect = 0;
    _soundSystemPaused = false;
}

}  // namespace defaultpkg
