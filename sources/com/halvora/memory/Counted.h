// The reference count that every object of the runtime carries.
#pragma once

namespace com::halvora::memory {

/// Counts without atomics: counted objects belong to the main thread.
class Counted {
public:
    Counted() = default;
    Counted(const Counted&) noexcept {}  // a copy is a new object that nobody holds yet
    Counted& operator=(const Counted&) noexcept { return *this; }
    virtual ~Counted() = default;

    int referenceCount() const noexcept { return _count; }

    void retain() const noexcept { ++_count; }
    void release() const noexcept {
        if (--_count == 0) destroy();
    }

private:
    void destroy() const noexcept;

    mutable int _count = 0;
};

/// These end the program with a message; the checks that call them are on in every build.
[[noreturn]] void stopOnNullHandle();
[[noreturn]] void stopOnBadIndex(int index, int length);
[[noreturn]] void stopOnBadRange(int offset, int count, int length);

/// Whether `count` elements from `offset` lie within `length`.
constexpr bool isRangeInside(int offset, int count, int length) {
    return offset >= 0 && count >= 0 && offset <= length && count <= length - offset;
}

}  // namespace com::halvora::memory
