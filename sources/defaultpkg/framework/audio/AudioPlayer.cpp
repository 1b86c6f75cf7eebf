#include "defaultpkg/framework/audio/AudioPlayer.h"

#include <algorithm>

#include "defaultpkg/framework/resources/Resources.h"
#include "defaultpkg/model/Clock.h"
#include "javax/microedition/media/Manager.h"

namespace defaultpkg {

using javax::microedition::media::Manager;
using javax::microedition::media::Player;

AudioPlayer::AudioPlayer(const Reference<AudioFile>& file, const Reference<AudioPlayer>& first) {
    const auto name = _AUDIO_RESOURCE_PREFIX + file->_getAudioObjectIdx() + file->_getAudioFileSuffix();
    _player = Manager::createPlayer(Resources::getResourceFile(name));
    _player->prefetch();
    _player->setLoopCount(file->_isLooped() ? Player::LOOP_FOREVER : 1);
    _volumeControl = _player->getControl("VolumeControl"_s);
    _properlyInitialized = true;

    if (!first) return;
    AudioPlayer* last = first.get();
    while (last->_nextPlayer) last = last->_nextPlayer.get();
    last->_nextPlayer = this;
}

void AudioPlayer::play(bool paused) {
    _pauseCount = paused ? 1 : 0;
    _resumePending = paused;
    if (!paused) startPlayer();
}

void AudioPlayer::startPlayer() {
    if (!_player) return;

    // At volume 0 too, so that it does not start at the level it last had.
    _volumeControl->setLevel(_currentVolume);
    _setPlayerVolume(_currentVolume);
    _player->start();
}

void AudioPlayer::stop() {
    if (!_player) return;

    _player->stop();
    _player->setMediaTime(0);
    _resumePending = false;
    _pauseCount = 0;
}

bool AudioPlayer::isPlaying() const {
    return _player && _player->getState() == Player::STARTED;
}

void AudioPlayer::pause() {
    if (++_pauseCount != 1 || !isPlaying()) return;
    _player->stop();
    _resumePending = true;
}

void AudioPlayer::resume() {
    if (--_pauseCount == 0 && std::exchange(_resumePending, false)) startPlayer();
}

void AudioPlayer::setVolume(int channel, int master, int fadeMs) {
    if (channel != KEEP) _channelVolume = channel;
    if (master != KEEP) _masterVolume = master;
    _targetVolume = std::clamp(_channelVolume * _masterVolume / 5, 0, 100);

    if (fadeMs == 0) {
        _currentVolume = _targetVolume;
    } else {
        if (!isPlaying()) _currentVolume = 1;  // not 0, which would stop it
        _fadeStartVolume = _currentVolume;
        _fadeStartTime = Clock::_getSystemTime();
        _fadeDuration = fadeMs;
    }
    _setPlayerVolume(_currentVolume);
}

void AudioPlayer::tick() {
    if (_currentVolume == _targetVolume) return;

    const int elapsed = std::min(_fadeDuration, static_cast<int>(Clock::_getSystemTime() - _fadeStartTime));
    _currentVolume = _fadeStartVolume + (_targetVolume - _fadeStartVolume) * elapsed / _fadeDuration;
    _setPlayerVolume(_currentVolume);
}

void AudioPlayer::_setPlayerVolume(int volume) {
    if (!_player || _player->getState() == Player::UNREALIZED) return;

    if (volume == 0) {
        stop();
    } else {
        _volumeControl->setLevel(volume);
    }
}

void AudioPlayer::dispose() {
    if (_player) _player->close();
    _player = nullptr;
    _volumeControl = nullptr;
}

bool AudioPlayer::canPlayMp3() {
    const auto types = Manager::getSupportedContentTypes(nullptr);
    return std::ranges::any_of(types.span(), [](const auto& type) { return type->equals("audio/mpeg"_s); });
}

void AudioPlayer::setCanPlayMp3(bool on) {
    constexpr int MUSIC_SWITCH = -1;
    Manager::playTone(MUSIC_SWITCH, on ? 1 : 0, 0);
}

}  // namespace defaultpkg
