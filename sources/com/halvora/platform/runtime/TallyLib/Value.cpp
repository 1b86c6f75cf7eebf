#include "com/halvora/platform/runtime/TallyLib/Value.h"

#include <charconv>

#include "com/halvora/platform/host/Host.h"

namespace com::halvora::platform::runtime {
namespace {

struct TextForm {
    std::string operator()(Value::None) const { return "(null)"; }
    std::string operator()(bool flag) const { return flag ? "1" : "0"; }
    std::string operator()(const std::string& text) const { return text; }
    std::string operator()(Date date) const { return (*this)(date.since1970 / host::MILLISECOND); }

    std::string operator()(auto number) const {
        char digits[32];
        return {digits, std::to_chars(digits, std::end(digits), number).ptr};
    }

    std::string operator()(const Value::Array& array) const {
        std::string list;
        for (const Value& element : array) list += (list.empty() ? "" : ", ") + element.text();
        return "(" + list + ")";
    }

    std::string operator()(const Value::Map& map) const {
        std::string list;
        for (const auto& [key, value] : map) list += (list.empty() ? "" : ", ") + key + " = " + value.text();
        return "{" + list + "}";
    }
};

}  // namespace

Date Date::now() {
    return {host::clock().now() + host::SECONDS_FROM_1970_TO_2001 * host::SECOND};
}

std::string Value::text() const {
    return std::visit(TextForm(), _content);
}

bool Value::operator==(const Value& other) const {
    return _content == other._content;
}

}  // namespace com::halvora::platform::runtime
