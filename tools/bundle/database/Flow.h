// Compiles the screen flow into the tables of views, commands, junctions, branches and triggers.
#pragma once

#include "tools/bundle/Field.h"
#include "tools/bundle/database/Table.h"

namespace bundle {

Tables compileFlow(const Field& flow);

}  // namespace bundle
