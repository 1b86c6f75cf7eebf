#include "com/halvora/platform/host/Host.h"

#include <malloc.h>

#include <algorithm>

namespace com::halvora::platform::host {
namespace {

Host* currentHost = nullptr;

/// Blocks from this size up are mapped of their own, and go back to the system when they are freed.
constexpr int LARGE_BLOCK_BYTES = 1 << 20;

/// By default the allocator raises that threshold to the size of each such block that is freed, so after the
/// first load the buffers that decode a track's images come from the heap, are freed among smaller blocks
/// that stay, and leave it larger with each load.
void keepLargeBlocksOutOfTheHeap() {
    mallopt(M_MMAP_THRESHOLD, LARGE_BLOCK_BYTES);
}

Host& current() {
    if (!currentHost) abortWith("there is no host");
    return *currentHost;
}

}  // namespace

Host::Host(Services services) : _services(std::move(services)), _runLoop(*_services.clock) {
    RIDA_CHECK(currentHost == nullptr);
    currentHost = this;
    if (!_services.treeFiles) _services.treeFiles = std::make_unique<TreeFiles>();
    keepLargeBlocksOutOfTheHeap();
}

Host::~Host() {
    currentHost = nullptr;
}

void Host::run(InputListener& listener) {
    while (!_runLoop.isQuitRequested()) {
        std::optional<Microseconds> timeout = _runLoop.nextDueTime();
        if (timeout) timeout = std::max<Microseconds>(0, *timeout - _services.clock->now());

        _services.screen->deliverInput(listener, timeout);
        _runLoop.fireDueTimers();
    }
}

Clock& clock() {
    return *current().services().clock;
}

RunLoop& runLoop() {
    return current().runLoop();
}

Files& files() {
    return *current().services().files;
}

Screen& screen() {
    return *current().services().screen;
}

AudioOutput& audio() {
    return *current().services().audio;
}

LinkOpener& linkOpener() {
    return *current().services().linkOpener;
}

TreeFiles& treeFiles() {
    return *current().services().treeFiles;
}

void releaseFreeMemory() {
    malloc_trim(0);
}

}  // namespace com::halvora::platform::host
