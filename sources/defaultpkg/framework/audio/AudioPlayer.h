// Plays one sound, with a scaled volume, fades and counted pauses.
#pragma once

#include <cstdint>

#include "defaultpkg/framework/audio/AudioFile.h"
#include "javax/microedition/media/Player.h"

namespace defaultpkg {

/// The players of one sound form a chain, so that it can be heard several times at once. After `dispose`
/// every operation does nothing.
class AudioPlayer final : public Identified<AudioPlayer, 0x70000007>, public ClassState<AudioPlayer> {
public:
    /// Leaves a volume as it is.
    static constexpr int KEEP = -1;

    /// With `first`, the new player joins the end of that one's chain.
    AudioPlayer(const Reference<AudioFile>& file, const Reference<AudioPlayer>& first);

    bool _isProperlyInitialized() const { return _properlyInitialized; }
    const Reference<AudioPlayer>& getNextPlayer() const { return _nextPlayer; }

    /// A player that starts paused waits for `resume`.
    void play(bool paused);

    /// Also rewinds.
    void stop();
    bool isPlaying() const;

    /// Quirk: the count can go below 0; `play` and `stop` reset it.
    void pause();
    void resume();

    /// `channel` is the caller's volume, 0 to 100, and `master` the option's level, in fifths.
    void setVolume(int channel, int master, int fadeMs);
    int getVolume() const { return _currentVolume; }

    /// One step of the fade. Fading to 0 stops the player.
    void tick();
    void dispose();

    static bool canPlayMp3();
    static void setCanPlayMp3(bool on);

private:
    friend ClassState<AudioPlayer>;
    static void initStatics() { _AUDIO_RESOURCE_PREFIX = "/au"_s; }
    static void releaseStatics() { _AUDIO_RESOURCE_PREFIX = nullptr; }

    void _setPlayerVolume(int volume);
    void startPlayer();

    Reference<javax::microedition::media::Player> _player;
    Reference<javax::microedition::media::control::VolumeControl> _volumeControl;
    Reference<AudioPlayer> _nextPlayer;
    bool _resumePending = false;
    int _pauseCount = 0;
    int _channelVolume = 100;
    int _masterVolume = 4;
    int _fadeStartVolume = 0;
    int _currentVolume = 0;
    int _targetVolume = 0;
    std::int64_t _fadeStartTime = 0;
    int _fadeDuration = 0;
    bool _properlyInitialized = false;

    static inline Reference<String> _AUDIO_RESOURCE_PREFIX;
};

}  // namespace defaultpkg
