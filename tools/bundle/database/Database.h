// The stage that compiles the screen flow, the resource groups and the tuning into the game database.
#pragma once

#include "tools/bundle/Files.h"
#include "tools/bundle/database/Table.h"

namespace bundle {

/// "dbmeta", "db" and "dbgame".
Files compileDatabase(const Path& content);
Files writeDatabase(const Tables& tables);

}  // namespace bundle
