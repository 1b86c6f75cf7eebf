// The stage that compiles content/models and content/textures.
#pragma once

#include "tools/bundle/Files.h"

namespace bundle::models {

/// Every rida and prop, the four track atlases and the other textures of the race.
Files compileModels(const std::filesystem::path& content);

}  // namespace bundle::models
