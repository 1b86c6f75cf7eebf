// A boxed bool.
#pragma once

#include "java/lang/String.h"

namespace java::lang {

class Boolean final : public Object {
public:
    explicit Boolean(bool value) : _value(value) {}

    bool booleanValue() const { return _value; }

    static Reference<String> toString(bool value) { return value ? "true"_s : "false"_s; }
    Reference<String> toString() const override { return toString(_value); }

private:
    bool _value;
};

}  // namespace java::lang
