#include "tools/bundle/Ids.h"

#include <charconv>
#include <cstdio>
#include <numeric>
#include <sstream>

namespace bundle {

Ids::Ids(const std::string& holder, const std::string& prefix) : _holder(holder) {
    std::istringstream header(readSource(Path(RIDA_CONSTANTS_DIR) / (holder + ".h")));

    for (std::string line; std::getline(header, line);) {
        char name[80] = {};
        int value = 0;
        char end = 0;
        const bool isConstant =
            std::sscanf(line.c_str(), " static constexpr int %79[A-Z0-9_] = %i%c", name, &value, &end) == 3 &&
            end == ';';
        if (isConstant && std::string_view(name).starts_with(prefix)) _values[name + prefix.size()] = value;
    }
}

std::optional<int> Ids::find(std::string_view name) const {
    const std::size_t plus = name.find('+');
    const auto found = _values.find(name.substr(0, plus));
    if (found == _values.end()) return std::nullopt;
    if (plus == name.npos) return found->second;

    std::uint16_t offset = 0;
    const char* end = name.data() + name.size();
    const auto [parsedTo, error] = std::from_chars(name.data() + plus + 1, end, offset);
    if (error != std::errc() || parsedTo != end) return std::nullopt;
    return found->second + offset;
}

int Ids::of(std::string_view name, const Field& where) const {
    const std::optional<int> id = find(name);
    if (!id) where.fail('"' + std::string(name) + "\" is not a name in " + _holder);
    return *id;
}

std::vector<int> Ids::rangeOf(const Field& field) const {
    const std::string text = field.text();
    const std::size_t dots = text.find("..");
    const int first = of(text.substr(0, dots), field);
    const int last = dots == text.npos ? first : of(text.substr(dots + 2), field);
    if (last < first) field.fail("runs backwards");

    std::vector<int> ids(last - first + 1);
    std::iota(ids.begin(), ids.end(), first);
    return ids;
}

}  // namespace bundle
