// Facts about the machine and the program, from any thread. A failed query gives "unknown" or 0.
#pragma once

#include <cstdint>
#include <string>

namespace com::halvora::platform::host {

/// Forty random hex digits, made on first use and kept in the Library folder. They derive from nothing.
std::string deviceIdentifier();

/// The processor's architecture, such as "x86_64".
std::string machineName();

/// The kernel's release.
std::string systemVersion();

std::int64_t physicalMemoryBytes();
std::int64_t processorHertz();

std::string applicationVersion();

}  // namespace com::halvora::platform::host
