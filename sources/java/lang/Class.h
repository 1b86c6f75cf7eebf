// The way from an object to the resources of the application bundle.
#pragma once

#include "java/io/InputStream.h"
#include "java/lang/String.h"

namespace java::lang {

class Class final : public Object {
public:
    /// Opens "/name" in the bundle. Null when there is no such file, or when the name leaves the bundle.
    static Reference<io::InputStream> getResourceAsStream(const Reference<String>& name);
};

}  // namespace java::lang
