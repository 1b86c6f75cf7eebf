// Files that hold one tree of values, and the coder through which an object becomes such a tree.
#pragma once

#include "com/halvora/platform/runtime/TallyLib/Value.h"

namespace com::halvora::platform::runtime {

class Coder {
public:
    explicit Coder(Value::Map fields = {}) : _fields(std::move(fields)) {}

    const Value::Map& fields() const { return _fields; }

    void encode(const std::string& key, Value value) { _fields[key] = std::move(value); }

    template <class Kind>
    void encode(const std::string& key, const std::optional<Kind>& value) {
        if (value) encode(key, Value(*value));
    }

    /// A missing key leaves the field as it is; a value of another kind throws.
    template <class Kind>
    void decode(const std::string& key, Kind& field) const {
        if (_fields.contains(key)) field = _fields.at(key).as<Kind>();
    }

    template <class Kind>
    void decode(const std::string& key, std::optional<Kind>& field) const {
        if (_fields.contains(key)) decode(key, field.emplace());
    }

private:
    Value::Map _fields;
};

/// False if the file could not be written; it then holds what it held before.
bool writeArchive(const std::string& path, const Value& root);

/// A missing file gives none; a damaged one throws.
Value readArchive(const std::string& path);

/// Appends the bytes of an unsigned number, most significant first.
template <std::unsigned_integral Number>
void appendBigEndian(Number number, Bytes& data) {
    for (int shift = 8 * (sizeof number - 1); shift >= 0; shift -= 8) {
        data.push_back(static_cast<char>(number >> shift));
    }
}

}  // namespace com::halvora::platform::runtime
