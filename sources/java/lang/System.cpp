#include "java/lang/System.h"

#include "com/halvora/platform/host/Host.h"

namespace java::lang {

std::int64_t System::currentTimeMillis() {
    namespace host = com::halvora::platform::host;
    return host::clock().now() / host::MILLISECOND;
}

}  // namespace java::lang
