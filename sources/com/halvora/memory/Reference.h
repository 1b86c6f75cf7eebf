// The counted handle through which runtime and game objects are owned.
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

#include "com/halvora/memory/Counted.h"

namespace com::halvora::memory {

/// An object lives while a handle refers to it. A handle keeps the address of the count beside that of the
/// object, so it can be copied and destroyed where `T` is only declared.
template <typename T>
class Reference {
public:
    constexpr Reference() noexcept = default;
    constexpr Reference(std::nullptr_t) noexcept {}

    /// Takes a share in an object that was made by `makeReference`.
    template <typename U>
    requires std::is_convertible_v<U*, T*> Reference(U* object)
    noexcept : _object(object), _counted(object) { retain(); }

    Reference(const Reference& other) noexcept : _object(other._object), _counted(other._counted) {
        retain();
    }

    Reference(Reference&& other) noexcept
        : _object(std::exchange(other._object, nullptr)), _counted(std::exchange(other._counted, nullptr)) {}

    template <typename U>
    requires std::is_convertible_v<U*, T*> Reference(const Reference<U>& other)
    noexcept : _object(other._object), _counted(other._counted) { retain(); }

    ~Reference() {
        if (_counted) _counted->release();
    }

    Reference& operator=(Reference other) noexcept {
        std::swap(_object, other._object);
        std::swap(_counted, other._counted);
        return *this;
    }

    T* get() const noexcept { return _object; }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        if (!_object) [[unlikely]]
            stopOnNullHandle();
        return _object;
    }

    explicit operator bool() const noexcept { return _object != nullptr; }
    bool operator==(std::nullptr_t) const noexcept { return _object == nullptr; }

    /// Identity, not equality of contents.
    template <typename U>
    bool operator==(const Reference<U>& other) const noexcept {
        return _counted == other._counted;
    }

private:
    template <typename>
    friend class Reference;

    void retain() const noexcept {
        if (_counted) _counted->retain();
    }

    T* _object = nullptr;
    const Counted* _counted = nullptr;
};

/// The one way to create a counted object.
template <typename T, typename... Arguments>
Reference<T> makeReference(Arguments&&... arguments) {
    return Reference<T>(new T(std::forward<Arguments>(arguments)...));
}

/// The object as a `T`; null when it is none.
template <typename T, typename U>
Reference<T> referenceCast(const Reference<U>& object) {
    return Reference<T>(dynamic_cast<T*>(object.get()));
}

}  // namespace com::halvora::memory
