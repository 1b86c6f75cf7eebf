// The player behind `Manager::createPlayer`: a sound file, played through the mixer.
#pragma once

#include <vector>

#include "com/halvora/platform/host/SoundFile.h"
#include "javax/microedition/media/Player.h"

namespace com::halvora::platform::media {

class MixedPlayer final : public javax::microedition::media::Player {
public:
    using VolumeControl = javax::microedition::media::control::VolumeControl;
    using Listener = memory::Reference<javax::microedition::media::PlayerListener>;

    static constexpr int MAX_LEVEL = VolumeControl::MAX_LEVEL;

    explicit MixedPlayer(std::string resource) : _resource(std::move(resource)) {}

    memory::Reference<VolumeControl> getControl(
        const memory::Reference<java::lang::String>& /*name*/) override {
        return _volume;
    }

    void addPlayerListener(const Listener& listener) override;
    void removePlayerListener(const Listener& listener) override { std::erase(_listeners, listener); }

    int getState() const override { return _state; }
    void realize() override;
    void prefetch() override;
    void start() override;
    void stop() override;
    void deallocate() override;
    void close() override;

    void setLoopCount(int count) override;

    std::int64_t getDuration() const override;
    std::int64_t getMediaTime() const override;
    std::int64_t setMediaTime(std::int64_t time) override;

    // For the mixer.

    /// Effects are decoded whole when they are prefetched; music is decoded as it plays.
    bool isMusic() const { return !_resource.ends_with(".wav"); }
    int level() const { return _volume->getLevel(); }

    /// Answers how many samples were stored: fewer than asked for at the end of the last loop.
    std::size_t takeSamples(std::span<std::int16_t> samples);
    void reachEnd();

private:
    void rewind();

    std::string _resource;
    memory::Reference<VolumeControl> _volume = memory::makeReference<VolumeControl>();
    std::vector<Listener> _listeners;
    std::unique_ptr<host::SoundFile> _sound;  ///< null until prefetched, and when the file is no good
    int _state = UNREALIZED;
    int _loopCount = 1;
    int _repeatsLeft = 0;
    std::int64_t _framesPlayed = 0;
};

}  // namespace com::halvora::platform::media
