// Plays music and effects. A sound that is not resident is not played.
#pragma once

namespace defaultpkg {

class AudioControl {
public:
    static constexpr int NO_MUSIC = -1;
    static constexpr int FULL_VOLUME = 100;

    /// The usual time for music to fade in or out, in ms.
    static constexpr int MUSIC_FADE = 1000;

    /// Stays set after the track has stopped.
    static inline int _currentMusic = NO_MUSIC;
    static inline int _nextMusic = NO_MUSIC;

    static inline bool _soundSystemPaused = false;
    static inline int lastPlayedSoundEffect = 0;

    /// Another track starts at the next tick. The current one only changes its volume, or starts again.
    static void playMusic(int music, int volume = FULL_VOLUME, int fadeMs = MUSIC_FADE);
    static void stopMusic(int fadeMs);
    static void playSoundEffect(int sound, int volume = FULL_VOLUME);

    /// Moves the fades on, and starts the track that is waiting.
    static void _tickAudioCommands();

    static bool _isAnySoundPlaying();
    static void _stopAllSoundsInstantly();

protected:
    static void initStatics();
    static void releaseStatics() {}

private:
    static inline int _nextMusicVolume = 0;
    static inline int _nextMusicDelay = 0;
};

}  // namespace defaultpkg
