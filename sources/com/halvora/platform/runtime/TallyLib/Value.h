// What the agent records and archives: dates, a tree of plain values, and the one kind of exception.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "com/halvora/platform/host/Clock.h"

namespace com::halvora::platform::runtime {

using Bytes = std::vector<char>;

class Exception : public std::runtime_error {
public:
    Exception(std::string name, const std::string& reason) : runtime_error(reason), _name(std::move(name)) {}

    const std::string& name() const { return _name; }
    std::string reason() const { return what(); }

private:
    std::string _name;
};

struct Date {
    host::Microseconds since1970 = 0;

    /// By the host's clock.
    static Date now();

    bool operator==(const Date&) const = default;
};

class Value {
public:
    using None = std::monostate;
    using Array = std::vector<Value>;
    using Map = std::map<std::string, Value>;

    /// The position of a kind in this list is its tag in archives. Texts are UTF-8.
    using Content = std::variant<None, bool, std::int32_t, float, double, std::string, Date, Array, Map>;

    Value() = default;
    Value(bool flag) : _content(flag) {}
    Value(std::int32_t number) : _content(number) {}
    Value(float number) : _content(number) {}
    Value(double number) : _content(number) {}
    Value(std::string text) : _content(std::move(text)) {}
    Value(const char* text) : _content(std::string(text)) {}
    Value(Date date) : _content(date) {}
    Value(Array array) : _content(std::move(array)) {}
    Value(Map map) : _content(std::move(map)) {}

    const Content& content() const { return _content; }

    template <class Kind>
    bool is() const {
        return std::holds_alternative<Kind>(_content);
    }

    /// Throws if the value is of another kind.
    template <class Kind>
    const Kind& as() const {
        if (!is<Kind>()) throw Exception("WrongKind", "a value is not of the expected kind");
        return std::get<Kind>(_content);
    }

    /// A text is itself and a number its decimal form.
    std::string text() const;

    bool operator==(const Value& other) const;

private:
    Content _content;
};

}  // namespace com::halvora::platform::runtime
