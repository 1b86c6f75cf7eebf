#include "com/halvora/platform/host/Notifications.h"

#include <algorithm>
#include <string>
#include <vector>

namespace com::halvora::platform::host {
namespace {

using Registration = std::pair<std::string, void (*)()>;

std::vector<Registration> registrations;

}  // namespace

void addObserver(std::string_view name, void (*observer)()) {
    const Registration registration(name, observer);
    if (std::ranges::count(registrations, registration) == 0) registrations.push_back(registration);
}

void postNotification(std::string_view name) {
    const auto present = registrations;  // an observer may add others
    for (const auto& [observed, observer] : present) {
        if (observed == name) observer();
    }
}

}  // namespace com::halvora::platform::host
