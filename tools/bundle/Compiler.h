// Turns the sources in content/ into the files of the game's resource bundle.
#pragma once

#include "tools/bundle/Files.h"

namespace bundle {

/// The same sources give the same bytes. Throws a SourceError at the first mistake.
Files compileBundle(const Path& content);

}  // namespace bundle
