// The layout: magic, version, root. A value is its tag byte and then its content, big-endian; texts, arrays
// and maps start with a 32-bit count.
#include "com/halvora/platform/runtime/TallyLib/KeyedArchive.h"

#include <bit>
#include <utility>

#include "com/halvora/platform/host/Host.h"

namespace com::halvora::platform::runtime {
namespace {

constexpr std::uint32_t MAGIC = 0x54414C59;  // "TALY"
constexpr std::uint8_t VERSION = 1;
constexpr int MAX_DEPTH = 32;

/// In the order of `Value::Content`.
enum class Tag : std::uint8_t { None, Boolean, Integer, Float, Double, Text, Date, Array, Map };

class Writer {
public:
    explicit Writer(const Value& root) {
        appendBigEndian(MAGIC, _bytes);
        appendBigEndian(VERSION, _bytes);
        value(root);
    }

    const Bytes& bytes() const { return _bytes; }

private:
    void value(const Value& tagged) {
        _bytes.push_back(static_cast<char>(tagged.content().index()));
        std::visit([this](const auto& content) { put(content); }, tagged.content());
    }

    void count(std::size_t size) { appendBigEndian(static_cast<std::uint32_t>(size), _bytes); }

    void put(Value::None) {}
    void put(bool flag) { _bytes.push_back(flag); }
    void put(std::int32_t number) { appendBigEndian(std::bit_cast<std::uint32_t>(number), _bytes); }
    void put(float number) { appendBigEndian(std::bit_cast<std::uint32_t>(number), _bytes); }
    void put(double number) { appendBigEndian(std::bit_cast<std::uint64_t>(number), _bytes); }
    void put(Date date) { appendBigEndian(std::bit_cast<std::uint64_t>(date.since1970), _bytes); }

    void put(const std::string& text) {
        count(text.size());
        _bytes.insert(_bytes.end(), text.begin(), text.end());
    }

    void put(const Value::Array& array) {
        count(array.size());
        for (const Value& element : array) value(element);
    }

    void put(const Value::Map& map) {
        count(map.size());
        for (const auto& [key, element] : map) {
            put(key);
            value(element);
        }
    }

    Bytes _bytes;
};

/// Allocates only for bytes that it has seen, so a false count costs nothing.
class Reader {
public:
    Reader(const std::string& path, const Bytes& bytes) : _path(path), _rest(bytes.data(), bytes.size()) {}

    Value root() {
        if (number<std::uint32_t>() != MAGIC || number<std::uint8_t>() != VERSION) fail("not an archive");
        Value result = value(0);
        if (!_rest.empty()) fail("bytes after the end");
        return result;
    }

private:
    [[noreturn]] void fail(const char* reason) const {
        throw Exception("DamagedArchive", _path + ": " + reason);
    }

    std::string_view take(std::size_t size) {
        if (size > _rest.size()) fail("cut short");
        return std::exchange(_rest, _rest.substr(size)).substr(0, size);
    }

    template <class Number>
    Number number() {
        std::uint64_t result = 0;
        for (const unsigned char byte : take(sizeof(Number))) result = result << 8 | byte;
        return static_cast<Number>(result);
    }

    std::uint32_t count() { return number<std::uint32_t>(); }
    std::string text() { return std::string(take(count())); }

    Value::Array array(int depth) {
        Value::Array result;
        for (std::uint32_t left = count(); left > 0; --left) result.push_back(value(depth));
        return result;
    }

    Value::Map map(int depth) {
        Value::Map result;
        for (std::uint32_t left = count(); left > 0; --left) {
            std::string key = text();
            result.emplace(std::move(key), value(depth));
        }
        return result;
    }

    Value value(int depth) {
        if (depth > MAX_DEPTH) fail("nested too deeply");

        switch (number<Tag>()) {
            case Tag::None: return {};
            case Tag::Boolean: return number<std::uint8_t>() != 0;
            case Tag::Integer: return number<std::int32_t>();
            case Tag::Float: return std::bit_cast<float>(number<std::uint32_t>());
            case Tag::Double: return std::bit_cast<double>(number<std::uint64_t>());
            case Tag::Text: return text();
            case Tag::Date: return Date{number<std::int64_t>()};
            case Tag::Array: return array(depth + 1);
            case Tag::Map: return map(depth + 1);
        }
        fail("unknown kind of value");
    }

    const std::string& _path;
    std::string_view _rest;
};

}  // namespace

bool writeArchive(const std::string& path, const Value& root) {
    return host::files().replace(path, Writer(root).bytes());
}

Value readArchive(const std::string& path) {
    const std::optional<Bytes> bytes = host::Files::read(path);
    return bytes ? Reader(path, *bytes).root() : Value();
}

}  // namespace com::halvora::platform::runtime
