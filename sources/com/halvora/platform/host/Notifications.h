// Process-wide notifications by name. Synchronous, and for the main thread only.
#pragma once

#include <string_view>

namespace com::halvora::platform::host {

/// Posted once on every orderly exit, before any thread is joined.
constexpr std::string_view UIApplicationWillTerminateNotification = "UIApplicationWillTerminateNotification";

/// An observer stays for the life of the process. Adding it again under the same name changes nothing.
void addObserver(std::string_view name, void (*observer)());

void postNotification(std::string_view name);

}  // namespace com::halvora::platform::host
