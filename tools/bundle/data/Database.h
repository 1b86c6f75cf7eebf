// The stage that compiles the screen flow, the resource groups and the tuning into the game database.
#pragma once

#include "tools/bundle/Sources.h"
#include "tools/bundle/data/Table.h"

namespace bundle {

/// "dbmeta", "db" and "dbgame".
Files compileDatabase(const std::filesystem::path& content);
Files writeDatabase(const Tables& tables);

}  // namespace bundle
