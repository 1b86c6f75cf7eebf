#include "com/halvora/platform/media/Mixer.h"

#include <algorithm>
#include <array>

#include "com/halvora/platform/host/Host.h"
#include "com/halvora/platform/media/MixedPlayer.h"

namespace com::halvora::platform::media {
namespace {

constexpr host::Microseconds REFILL_PERIOD = 20 * host::MILLISECOND;
constexpr int BLOCK_FRAMES = 1024;
constexpr int BLOCK_SAMPLES = BLOCK_FRAMES * host::AUDIO_CHANNELS;

/// A fade takes a fifth of a second.
constexpr float FADE_PER_SAMPLE = 5.0F / (host::AUDIO_FRAMES_PER_SECOND * host::AUDIO_CHANNELS);

std::unique_ptr<Mixer> instance;

}  // namespace

Mixer& Mixer::getInstance() {
    if (!instance) instance = std::make_unique<Mixer>();
    return *instance;
}

void Mixer::deleteInstance() {
    if (!instance) return;
    for (const auto& player : std::exchange(instance->_players, {})) player->stop();
    instance.reset();
}

void Mixer::add(const memory::Reference<MixedPlayer>& player) {
    _players.push_back(player);
    wake();
}

void Mixer::remove(const MixedPlayer& player) {
    std::erase_if(_players, [&](const auto& playing) { return playing.get() == &player; });
}

void Mixer::setPaused(bool paused) {
    _paused = paused;
    wake();
}

void Mixer::wake() {
    if (_timer || !hasWork()) return;
    host::audio().wake();
    _timer = host::runLoop().schedule(0, REFILL_PERIOD, [this] { refill(); });
}

void Mixer::refill() {
    for (int wanted = host::audio().framesWanted(); wanted > 0 && hasWork(); wanted -= BLOCK_FRAMES) {
        mixBlock(std::min(wanted, BLOCK_FRAMES));
    }
    if (!hasWork()) _timer = nullptr;
}

void Mixer::mixBlock(int frames) {
    std::array<int, BLOCK_SAMPLES> sumStorage{};
    std::array<std::int16_t, BLOCK_SAMPLES> sampleStorage{};
    const std::span sums = std::span(sumStorage).first(std::size_t{host::AUDIO_CHANNELS} * frames);
    const std::span samples = std::span(sampleStorage).first(sums.size());

    std::vector<memory::Reference<MixedPlayer>> ended;
    for (const auto& player : _players) {
        const std::size_t count = player->takeSamples(samples);
        const int level = player->isMusic() && !_musicEnabled ? 0 : player->level();
        for (std::size_t i = 0; i < count; ++i) sums[i] += samples[i] * level / MixedPlayer::MAX_LEVEL;
        if (count < samples.size()) ended.push_back(player);
    }
    writeFaded(sums);

    // Last, since their listeners may start and stop players.
    for (const auto& player : ended) player->reachEnd();
}

void Mixer::writeFaded(std::span<const int> sums) {
    std::array<std::int16_t, BLOCK_SAMPLES> output{};
    for (std::size_t i = 0; i < sums.size(); ++i) {
        _fade = std::clamp(_fade + (_paused ? -FADE_PER_SAMPLE : FADE_PER_SAMPLE), 0.0F, 1.0F);
        output[i] = static_cast<std::int16_t>(
            std::clamp<float>(static_cast<float>(sums[i]) * _fade, INT16_MIN, INT16_MAX));
    }
    host::audio().write(std::span(output).first(sums.size()));
}

}  // namespace com::halvora::platform::media
