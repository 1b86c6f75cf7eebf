#include "com/halvora/platform/host/HeadlessHost.h"

#include <algorithm>

namespace com::halvora::platform::host {
namespace {

constexpr Microseconds START_OF_2026 = 788'918'400 * SECOND;

Host::Services headlessServices(std::unique_ptr<Files> files, Renderer renderer, std::uint32_t seed) {
    auto clock = std::make_unique<ManualClock>(START_OF_2026 + seed * MILLISECOND);
    auto audio = std::make_unique<SilentAudioOutput>(*clock);
    return {std::move(clock),
            std::move(files),
            openOffscreen(renderer),
            std::move(audio),
            std::make_unique<RecordingLinkOpener>(),
            nullptr};
}

}  // namespace

HeadlessHost::HeadlessHost(std::unique_ptr<Files> files, Renderer renderer, std::uint32_t seed)
    : Host(headlessServices(std::move(files), renderer, seed)) {}

void HeadlessHost::advance(int milliseconds) {
    ManualClock& time = manualClock();
    const Microseconds end = time.now() + milliseconds * MILLISECOND;

    while (!runLoop().isQuitRequested()) {
        const std::optional<Microseconds> due = runLoop().nextDueTime();
        const bool fires = due && *due <= end;
        time.set(std::max(time.now(), fires ? *due : end));
        if (!fires) break;
        runLoop().fireDueTimers();
    }
}

void HeadlessHost::stall(int milliseconds) {
    manualClock().set(manualClock().now() + milliseconds * MILLISECOND);
}

const std::vector<std::string>& HeadlessHost::openedLinks() {
    return static_cast<RecordingLinkOpener&>(*services().linkOpener).opened();
}

ManualClock& HeadlessHost::manualClock() {
    return static_cast<ManualClock&>(*services().clock);
}

}  // namespace com::halvora::platform::host
