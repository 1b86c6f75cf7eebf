// Compiles the screen flow into the tables of views, commands, junctions, branches and triggers.
#pragma once

#include "tools/bundle/Entry.h"
#include "tools/bundle/data/Table.h"

namespace bundle {

Tables compileFlow(const Entry& flow);

}  // namespace bundle
