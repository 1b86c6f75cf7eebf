#include "defaultpkg/screens/ViewTime.h"

#include <algorithm>

#include "defaultpkg/framework/views/ViewHandler.h"
#include "defaultpkg/model/Timing.h"

namespace defaultpkg {

int viewElapsedTime() {
    return std::max(0, std::min(Timing::getGlobalTime(), ViewHandler::_timeout) - ViewHandler::_entryTime);
}

}  // namespace defaultpkg
