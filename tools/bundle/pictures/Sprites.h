// Paints sprites from their records in content/sprites. docs/pictures.md describes the sources.
#pragma once

#include "tools/bundle/pictures/Drawings.h"
#include "tools/bundle/pictures/Outfit.h"

namespace bundle::pictures {

Outfit paintSprite(const Field& record, const Drawings& drawings);

/// The drawing `id`, which must exist, from the origin to (width, height).
Picture paintDrawing(const std::string& id, int width, int height, const Drawings& drawings);

}  // namespace bundle::pictures
