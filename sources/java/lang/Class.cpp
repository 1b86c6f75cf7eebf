#include "java/lang/Class.h"

#include "com/halvora/platform/host/Host.h"
#include "com/halvora/platform/io/FileInputStream.h"

namespace java::lang {

Reference<io::InputStream> Class::getResourceAsStream(const Reference<String>& name) {
    namespace platform = com::halvora::platform;

    if (!name) return nullptr;
    const auto path = platform::host::files().bundlePath(name->toUtf8());
    if (!path) return nullptr;
    return platform::io::FileInputStream::open(*path);
}

}  // namespace java::lang
