// Writes meshes as an M3G file of the shape that the game looks for.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/bundle/models/Mesh.h"

namespace bundle::models {

/// An M3G vertex array holds no more.
inline constexpr std::size_t MOST_VERTICES = 65535;

/// One group with user id 99, whose meshes have the ids 100, 101 and so on.
std::vector<std::uint8_t> m3gFile(const std::vector<Mesh>& meshes);

}  // namespace bundle::models
