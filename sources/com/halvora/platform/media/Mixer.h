// Sums the sounds that are playing and keeps the host's audio output fed, from a timer on the main run loop.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "com/halvora/memory/Reference.h"
#include "com/halvora/platform/host/RunLoop.h"

namespace com::halvora::platform::media {

class MixedPlayer;

class Mixer {
public:
    /// Made on first use.
    static Mixer& getInstance();

    /// Stops everything that still plays.
    static void deleteInstance();

    /// The mixer holds a player while it plays.
    void add(const memory::Reference<MixedPlayer>& player);
    void remove(const MixedPlayer& player);

    /// Pausing fades the sound out and then holds every player where it is; going on fades it in again.
    void setPaused(bool paused);

    /// Without music, streamed players run their course unheard.
    void setMusicEnabled(bool enabled) { _musicEnabled = enabled; }
    bool isMusicEnabled() const { return _musicEnabled; }

private:
    bool hasWork() const { return !_players.empty() && (!_paused || _fade > 0); }

    void wake();
    void refill();
    void mixBlock(int frames);
    void writeFaded(std::span<const int> sums);

    std::vector<memory::Reference<MixedPlayer>> _players;
    host::RunLoop::TimerHandle _timer;  ///< runs only while there is something to hear
    bool _paused = false;
    bool _musicEnabled = true;
    float _fade = 1;
};

}  // namespace com::halvora::platform::media
