// Marks a game that has sounds.
#pragma once

#include "defaultpkg/base/ClassState.h"
#include "defaultpkg/base/Runtime.h"

namespace defaultpkg {

class ISoundManipulation : public Interface<ISoundManipulation, 0x70000040>,
                           public ClassState<ISoundManipulation> {};

}  // namespace defaultpkg
