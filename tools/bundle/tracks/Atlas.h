// Paints a theme's ground cells from its sheet of swatches.
#pragma once

#include <cstdint>

#include "tools/bundle/Picture.h"

namespace bundle::tracks {

/// Four swatches each way, each as large as the part of a cell that a tile shows.
inline constexpr int SWATCH_SHEET_SIZE = 448;

/// `tint` is the 0xRRGGBB by which the game multiplies level ground. The atlas is brightened to undo it,
/// as far as that goes, so the sheet holds the colours that are seen. The bottom quarter stays clear.
Picture paintAtlas(const Picture& sheet, std::uint32_t tint);

}  // namespace bundle::tracks
