#include "com/halvora/platform/media/MixedPlayer.h"

#include <algorithm>

#include "com/halvora/platform/host/Host.h"
#include "com/halvora/platform/media/Mixer.h"

namespace com::halvora::platform::media {
namespace {

/// A sound that was decoded once and plays from memory.
class BufferedSound final : public host::SoundFile {
public:
    explicit BufferedSound(SoundFile& file) : _samples(file.frameCount() * host::AUDIO_CHANNELS) {
        int repeats = 0;
        _samples.resize(file.read(_samples, repeats));
    }

    std::size_t read(std::span<std::int16_t> samples, int& repeats) override {
        std::size_t stored = 0;
        while (true) {
            const std::size_t count = std::min(samples.size() - stored, _samples.size() - _position);
            std::copy_n(_samples.data() + _position, count, samples.data() + stored);
            stored += count;
            _position += count;
            if (stored == samples.size() || repeats == 0 || _samples.empty()) return stored;

            if (repeats > 0) --repeats;
            rewind();
        }
    }

    void rewind() override { _position = 0; }
    std::int64_t frameCount() const override { return std::ssize(_samples) / host::AUDIO_CHANNELS; }

private:
    std::vector<std::int16_t> _samples;
    std::size_t _position = 0;
};

std::int64_t microsecondsOf(std::int64_t frames) {
    return frames * host::SECOND / host::AUDIO_FRAMES_PER_SECOND;
}

}  // namespace

void MixedPlayer::addPlayerListener(const Listener& listener) {
    if (listener) _listeners.push_back(listener);
}

void MixedPlayer::realize() {
    if (_state == UNREALIZED) _state = REALIZED;
}

void MixedPlayer::prefetch() {
    realize();
    if (_state != REALIZED) return;
    _state = PREFETCHED;

    const auto path = host::files().bundlePath(_resource);
    if (path) _sound = host::SoundFile::open(*path);
    if (!_sound) {
        // Once for each file: the player stays silent, and so does the log.
        host::logOnce("%s: %s", _resource.c_str(),
                      path ? host::SoundFile::faultOf(*path) : "not in the bundle");
    } else if (!isMusic()) {
        _sound = std::make_unique<BufferedSound>(*_sound);
    }
}

void MixedPlayer::start() {
    prefetch();
    if (_state != PREFETCHED) return;

    if (_framesPlayed == 0) setLoopCount(_loopCount);
    _state = STARTED;
    Mixer::getInstance().add(this);
}

void MixedPlayer::stop() {
    if (_state != STARTED) return;
    _state = PREFETCHED;
    Mixer::getInstance().remove(*this);
}

void MixedPlayer::deallocate() {
    stop();
    if (_state != PREFETCHED) return;

    _state = REALIZED;
    _sound.reset();
    _framesPlayed = 0;
}

void MixedPlayer::close() {
    deallocate();
    _state = CLOSED;
    _listeners.clear();
}

void MixedPlayer::setLoopCount(int count) {
    if (_state == STARTED) return;
    _loopCount = count;
    _repeatsLeft = count == LOOP_FOREVER ? LOOP_FOREVER : std::max(count, 1) - 1;
}

std::int64_t MixedPlayer::getDuration() const {
    return _sound ? microsecondsOf(_sound->frameCount()) : TIME_UNKNOWN;
}

std::int64_t MixedPlayer::getMediaTime() const {
    if (!_sound || _sound->frameCount() == 0) return TIME_UNKNOWN;
    return microsecondsOf(_framesPlayed % _sound->frameCount());
}

std::int64_t MixedPlayer::setMediaTime(std::int64_t time) {
    if (time == 0) rewind();
    return TIME_UNKNOWN;
}

void MixedPlayer::rewind() {
    if (_sound) _sound->rewind();
    _framesPlayed = 0;
}

std::size_t MixedPlayer::takeSamples(std::span<std::int16_t> samples) {
    const std::size_t count = _sound ? _sound->read(samples, _repeatsLeft) : 0;
    _framesPlayed += static_cast<std::int64_t>(count / host::AUDIO_CHANNELS);
    return count;
}

void MixedPlayer::reachEnd() {
    stop();
    rewind();
    for (const Listener& listener : std::vector(_listeners)) listener->endOfMedia(*this);
}

}  // namespace com::halvora::platform::media
