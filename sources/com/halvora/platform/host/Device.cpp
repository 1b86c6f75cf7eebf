#include "com/halvora/platform/host/Device.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <mutex>
#include <random>

#include "com/halvora/platform/host/Host.h"

namespace com::halvora::platform::host {
namespace {

constexpr std::size_t IDENTIFIER_LENGTH = 40;
constexpr std::string_view HEX_DIGITS = "0123456789abcdef";
constexpr const char* UNKNOWN = "unknown";

bool isIdentifier(std::string_view text) {
    return text.size() == IDENTIFIER_LENGTH && text.find_first_not_of(HEX_DIGITS) == std::string_view::npos;
}

std::string randomIdentifier() {
    std::random_device random;
    std::string identifier(IDENTIFIER_LENGTH, '0');
    for (char& digit : identifier) digit = HEX_DIGITS[random() % HEX_DIGITS.size()];
    return identifier;
}

}  // namespace

std::string deviceIdentifier() {
    static std::mutex mutex;
    const std::lock_guard lock(mutex);

    const std::string path = files().libraryFolder() + "/deviceIdentifier";
    const std::vector<char> kept = Files::read(path).value_or(std::vector<char>());
    std::string identifier(kept.begin(), kept.end());
    if (!isIdentifier(identifier)) {
        identifier = randomIdentifier();
        files().replace(path, identifier);
    }
    return identifier;
}

std::string machineName() {
    utsname names{};
    return ::uname(&names) == 0 ? names.machine : UNKNOWN;
}

std::string systemVersion() {
    utsname names{};
    return ::uname(&names) == 0 ? names.release : UNKNOWN;
}

std::int64_t physicalMemoryBytes() {
    return std::int64_t{std::max(::sysconf(_SC_PHYS_PAGES), 0L)} * std::max(::sysconf(_SC_PAGESIZE), 0L);
}

std::int64_t processorHertz() {
    std::int64_t kilohertz = 0;
    std::ifstream("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq") >> kilohertz;
    return kilohertz * 1000;
}

std::string applicationVersion() {
    return RIDA_VERSION;
}

}  // namespace com::halvora::platform::host
