// Ownership of SDL's objects and subsystems. Only the host's own sources include this.
#pragma once

#include <SDL.h>

#include <memory>
#include <utility>

namespace com::halvora::platform::host {

template <auto Destroy>
struct DestroyWith {
    void operator()(auto* object) const { Destroy(object); }
};

/// Owns an object of a C library.
template <typename T, auto Destroy>
using Owned = std::unique_ptr<T, DestroyWith<Destroy>>;

class SdlSubsystem {
public:
    explicit SdlSubsystem(Uint32 flags) : _flags(SDL_InitSubSystem(flags) == 0 ? flags : 0) {}
    SdlSubsystem(const SdlSubsystem&) = delete;
    SdlSubsystem& operator=(const SdlSubsystem&) = delete;
    ~SdlSubsystem() { stop(); }

    void stop() { SDL_QuitSubSystem(std::exchange(_flags, 0)); }

    bool isRunning() const { return _flags != 0; }

private:
    Uint32 _flags;
};

}  // namespace com::halvora::platform::host
