// Plays one sound.
#pragma once

#include <cstdint>

#include "java/lang/String.h"
#include "javax/microedition/media/control/VolumeControl.h"

namespace javax::microedition::media {

using java::lang::Reference;

class Player;

class PlayerListener : public virtual java::lang::Object {
public:
    /// The player has reached its end and is PREFETCHED again.
    virtual void endOfMedia(Player& player) = 0;
};

class Player : public java::lang::Object {
public:
    static constexpr int CLOSED = 0;
    static constexpr int UNREALIZED = 100;
    static constexpr int REALIZED = 200;
    static constexpr int PREFETCHED = 300;
    static constexpr int STARTED = 400;

    static constexpr int LOOP_FOREVER = -1;
    static constexpr std::int64_t TIME_UNKNOWN = -1;

    /// The volume control, whatever the name.
    virtual Reference<control::VolumeControl> getControl(const Reference<java::lang::String>& name) = 0;

    virtual void addPlayerListener(const Reference<PlayerListener>& listener) = 0;
    virtual void removePlayerListener(const Reference<PlayerListener>& listener) = 0;

    virtual int getState() const = 0;

    // Each of these three takes the steps before it as needed.
    virtual void realize() = 0;
    virtual void prefetch() = 0;
    virtual void start() = 0;

    /// Back to PREFETCHED; `start` goes on from here.
    virtual void stop() = 0;

    /// Back to REALIZED, giving up the decoded sound.
    virtual void deallocate() = 0;
    virtual void close() = 0;

    /// How often the sound is played, or `LOOP_FOREVER`. Ignored while STARTED.
    virtual void setLoopCount(int count) = 0;

    // In microseconds. Only a time of 0 can be set, which rewinds; the answer is always `TIME_UNKNOWN`.
    virtual std::int64_t getDuration() const = 0;
    virtual std::int64_t getMediaTime() const = 0;
    virtual std::int64_t setMediaTime(std::int64_t time) = 0;
};

}  // namespace javax::microedition::media
