#include "javax/microedition/midlet/Properties.h"

#include "com/halvora/platform/host/Host.h"

namespace javax::microedition::midlet {
namespace {

namespace host = com::halvora::platform::host;

constexpr const char* FILE_NAME = "rida.cfg";
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

std::string trimmed(std::string_view text) {
    constexpr std::string_view BLANKS = " \t\r";
    const std::size_t first = text.find_first_not_of(BLANKS);
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(BLANKS) + 1 - first));
}

}  // namespace

Properties Properties::parse(std::string_view text) {
    if (text.starts_with(BYTE_ORDER_MARK)) text.remove_prefix(BYTE_ORDER_MARK.size());

    Properties properties;
    while (!text.empty()) {
        const std::string_view line = text.substr(0, text.find('\n'));
        text.remove_prefix(std::min(line.size() + 1, text.size()));

        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        properties._values[trimmed(line.substr(0, colon))] = trimmed(line.substr(colon + 1));
    }
    return properties;
}

Properties Properties::load() {
    const auto bytes = host::Files::read(*host::files().bundlePath(FILE_NAME));
    if (!bytes) {
        host::logOnce("%s: missing from the bundle", FILE_NAME);
        return {};
    }
    // The bundle's copy is never empty and ends with a line end; one edited by hand may not, so its last
    // line is kept.
    const std::string_view text(bytes->data(), bytes->size());
    if (!text.ends_with('\n')) host::logOnce("%s: cut short, or its last line has no end", FILE_NAME);
    return parse(text);
}

std::optional<std::string> Properties::get(const std::string& key) const {
    const auto entry = _values.find(key);
    if (entry == _values.end()) return std::nullopt;
    return entry->second;
}

}  // namespace javax::microedition::midlet
