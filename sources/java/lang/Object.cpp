#include "java/lang/Object.h"

#include <cstdint>

#include "java/lang/Class.h"
#include "java/lang/String.h"

namespace java::lang {

bool Object::equals(const Reference<Object>& other) const {
    return other.get() == this;
}

int Object::hashCode() const {
    return static_cast<int>(reinterpret_cast<std::uintptr_t>(this) / alignof(Object));
}

Reference<String> Object::toString() const {
    return "Object@"_s + hashCode();
}

Reference<Class> Object::getClass() const {
    return makeReference<Class>();
}

}  // namespace java::lang
