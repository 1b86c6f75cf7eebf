// The root of the class hierarchy, and the templates that give a class or an interface its id.
#pragma once

#include "com/halvora/memory/Reference.h"

namespace com::halvora::memory {
template <typename T>
class ArrayReference;
}

namespace java::lang {

using com::halvora::memory::ArrayReference;
using com::halvora::memory::makeReference;
using com::halvora::memory::Reference;

class Class;
class String;

/// A virtual base wherever a class also implements interfaces.
class Object : public com::halvora::memory::Counted {
public:
    static constexpr int CLASS_ID = 1;

    virtual bool equals(const Reference<Object>& other) const;
    virtual int hashCode() const;
    virtual Reference<String> toString() const;

    virtual bool instanceOf(int id) const { return id == CLASS_ID; }

    /// The address of this object as the class or interface with that id; null when it is none.
    virtual void* queryInterface(int id) { return id == CLASS_ID ? this : nullptr; }

    Reference<Class> getClass() const;
};

/// Base of a class that answers its own id and then defers to `Base`:
/// `class Car : public Identified<Car, 0x70000001> {...}`.
template <typename Self, int Id, typename Base = Object>
class Identified : public Base {
public:
    static constexpr int CLASS_ID = Id;

    using Base::Base;

    bool instanceOf(int id) const override { return id == Id || Base::instanceOf(id); }
    void* queryInterface(int id) override {
        return id == Id ? static_cast<Self*>(this) : Base::queryInterface(id);
    }
};

/// Base of an interface, which answers its own id and no other.
template <typename Self, int Id>
class Interface : public virtual Object {
public:
    static constexpr int CLASS_ID = Id;

    bool instanceOf(int id) const override { return id == Id; }
    void* queryInterface(int id) override { return id == Id ? static_cast<Self*>(this) : nullptr; }
};

/// `queryInterface` with its result typed.
template <typename T>
T* queryInterface(Object& object) {
    return static_cast<T*>(object.queryInterface(T::CLASS_ID));
}

}  // namespace java::lang
