#include "defaultpkg/MIDletEnvironment.h"

#include "defaultpkg/AppZVRRida.h"
#include "defaultpkg/StaticData.h"
#include "defaultpkg/race/GameLogic.h"

namespace defaultpkg {

Reference<MIDletEnvironment::MIDlet> MIDletEnvironment::initializeMIDletEnvironment() {
    StaticData::__clinit();
    return makeReference<AppZVRRida>();
}

void MIDletEnvironment::finalizeMIDletEnvironment(const Reference<MIDlet>& /*midlet*/) {
    StaticData::__clfinalize();
}

int MIDletEnvironment::currentView() {
    return ViewHandler::_currentView;
}

bool MIDletEnvironment::hasRaceEnded() {
    return GameLogic::s_isRaceCompleteIdleMode;
}

bool MIDletEnvironment::isSuspended() {
    return Lifecycle::isApplicationSuspended();
}

}  // namespace defaultpkg
