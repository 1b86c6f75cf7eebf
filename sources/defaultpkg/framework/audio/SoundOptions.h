// The switch and the level of each sound channel, and the menu rows that change them.
#pragma once

#include "defaultpkg/framework/GameServices.h"

namespace defaultpkg {

/// The menus have two rows: one for music, and one that drives ambience and effects together.
class SoundOptions : public virtual GameServices {
public:
    static constexpr int DEFAULT_VOLUME_LEVEL = 3;
    static constexpr int MAX_VOLUME_LEVEL = 4;
    static constexpr bool USE_ONE_SOUND_OPTION = false;

    static inline bool _musicOn = true;
    static inline bool _ambienceOn = true;
    static inline bool _effectsOn = true;

    /// From 1 up; a channel that is switched off keeps its level.
    static inline int _musicVolumeLevel = DEFAULT_VOLUME_LEVEL;
    static inline int _ambienceVolumeLevel = DEFAULT_VOLUME_LEVEL;
    static inline int _effectVolumeLevel = DEFAULT_VOLUME_LEVEL;

    /// The levels as the player sees them: 0 while switched off.
    static int getMusicVolumeLevel() { return _musicOn ? _musicVolumeLevel : 0; }
    static int getAmbienceVolumeLevel() { return _ambienceOn ? _ambienceVolumeLevel : 0; }
    static int getSoundEffectVolumeLevel() { return _effectsOn ? _effectVolumeLevel : 0; }

    static void setMusicOn(bool on);
    static void setSoundEffectsOn(bool on);

    /// A level of 0 changes nothing.
    static void setMusicVolumeLevel(int level);
    static void setAmbienceVolumeLevel(int level);
    static void setSoundEffectVolumeLevel(int level);

    /// Steps the selected row's level, round through "off".
    static void adjustVolume(int delta);

    /// Steps the selected row's level by one as its arrows do, which show only while it can go their way:
    /// never past the loudest level or below off. False when the selected row has no level.
    static bool stepVolume(int delta);

    void hook_toggleMusic() override;
    void hook_toggleEffects() override;
    void hook_handleToggling() override;

protected:
    static void initStatics();
    static void releaseStatics() {}
};

}  // namespace defaultpkg
