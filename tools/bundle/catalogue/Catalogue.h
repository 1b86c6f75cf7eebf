// The stage that compiles the catalogue's artwork and its default package.
#pragma once

#include "tools/bundle/Files.h"

namespace bundle {

Files compileCatalogue(const Path& content);

/// An update package of these files, named by their paths in the catalogue.
Bytes packUpdate(const Files& files);

/// The same for everything below a folder.
Bytes packFolder(const Path& folder);

}  // namespace bundle
