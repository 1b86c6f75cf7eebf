// The table type that the scene graph hands out.
#pragma once

#include "java/lang/Object.h"

namespace java::util {

/// Quirk: it keeps nothing. The race world takes the missing renderer properties to mean "on a device".
class Hashtable final : public lang::Object {
public:
    void put(const lang::Reference<Object>& /*key*/, const lang::Reference<Object>& /*value*/) {}
    lang::Reference<Object> get(const lang::Reference<Object>& /*key*/) const { return nullptr; }
};

}  // namespace java::util
