// The sound index, the players of the resident sounds, and the loader's pass that makes them.
#pragma once

#include "defaultpkg/framework/audio/AudioPlayer.h"

namespace defaultpkg {

class Sounds {
public:
    /// Reads the sound index. An entry that makes no sense is left out.
    static void _loadAudioData();

    /// Disposes of the sounds that the current load does not need, and answers how many it needs.
    static int _prepareSoundResourceLoading();
    static void _openSoundDataStreamIfNeeded();

    /// Looks at one sound; true when the pass is over.
    static bool _loadNextSound();

    /// The first player of a sound; null unless it is resident.
    static Reference<AudioPlayer> getPlayer(int sound) {
        return _soundPlayers.hasIndex(sound) ? _soundPlayers[sound] : nullptr;
    }

    /// A player of the sound that is silent, new if need be; null unless the sound is resident.
    static Reference<AudioPlayer> getFreePlayer(int sound);

    /// Calls `visit(player, type)` for every player of every resident sound.
    template <typename Visit>
    static void forEachPlayer(Visit visit) {
        for (int sound = 0; sound < _soundPlayers.length(); ++sound) {
            for (AudioPlayer* player = _soundPlayers[sound].get(); player;
                 player = player->getNextPlayer().get()) {
                visit(*player, _soundFiles[sound]->_getType());
            }
        }
    }

protected:
    static void initStatics();
    static void releaseStatics();

private:
    static void _closeSoundDataStreamIfExists();
    static bool isSoundNeeded(int sound);
    static Reference<AudioFile> fileOf(int sound);
    static void releaseSound(int sound);

    static constexpr const char* _AUDIO_RESOURCE_NAME = "/audio";

    static inline bool _soundsInitialized = false;
    static inline ArrayReference<Reference<AudioFile>> _soundFiles;
    static inline ArrayReference<Reference<AudioPlayer>> _soundPlayers;
};

}  // namespace defaultpkg
