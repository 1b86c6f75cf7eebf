// Fixed-length, zero-filled, index-checked arrays and their handles.
#pragma once

#include <initializer_list>
#include <span>

#include "com/halvora/memory/Reference.h"
#include "java/lang/Object.h"

namespace com::halvora::memory {

/// A byte array is `Array<char>` (signed), a text array `Array<char16_t>`.
template <typename T>
class Array final : public java::lang::Object {
public:
    explicit Array(int length) : _length(length) {
        if (length < 0) stopOnBadIndex(length, 0);
        if (length > 0) _elements = new T[static_cast<std::size_t>(length)]();
    }
    Array(const Array&) = delete;
    Array& operator=(const Array&) = delete;
    ~Array() override { delete[] _elements; }

    int length() const noexcept { return _length; }
    std::span<T> span() noexcept { return {_elements, static_cast<std::size_t>(_length)}; }

    T& operator[](int index) {
        if (static_cast<unsigned>(index) >= static_cast<unsigned>(_length)) [[unlikely]]
            stopOnBadIndex(index, _length);
        return _elements[index];
    }

private:
    int _length;
    T* _elements = nullptr;
};

/// A handle that indexes like the array it refers to. As with a pointer, `const` does not reach the elements.
template <typename T>
class ArrayReference : public Reference<Array<T>> {
public:
    using Reference<Array<T>>::Reference;
    ArrayReference(Reference<Array<T>> array) noexcept : Reference<Array<T>>(std::move(array)) {}

    T& operator[](int index) const { return (**this)[index]; }
    int length() const { return (*this)->length(); }
    bool hasIndex(int index) const noexcept { return index >= 0 && *this && index < this->get()->length(); }

    /// All elements, for loops that should not check each index; empty for a null handle.
    std::span<T> span() const noexcept { return *this ? this->get()->span() : std::span<T>(); }

    /// A checked part of the array.
    std::span<T> span(int offset, int count) const {
        if (!isRangeInside(offset, count, length())) stopOnBadRange(offset, count, length());
        return span().subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(count));
    }

    T* begin() const noexcept { return span().data(); }
    T* end() const noexcept { return span().data() + span().size(); }

    void fill(const T& value) const {
        for (T& element : *this) element = value;
    }
};

/// A new array of zeros, `false` or null handles.
template <typename T>
ArrayReference<T> makeArray(int length) {
    return makeReference<Array<T>>(length);
}

/// A new array that holds a copy of any sized range, each value converted to `T`.
template <typename T, typename Range>
ArrayReference<T> arrayFrom(const Range& values) {
    ArrayReference<T> array = makeArray<T>(static_cast<int>(std::size(values)));
    T* element = array.begin();
    for (const auto& value : values) *element++ = static_cast<T>(value);
    return array;
}

template <typename T>
ArrayReference<T> arrayOf(std::initializer_list<T> values) {
    return arrayFrom<T>(values);
}

}  // namespace com::halvora::memory
