// Where things on the track appear on the screen.
#pragma once

#include "defaultpkg/model/Vector.h"
#include "defaultpkg/world/ChaseCamera.h"

namespace defaultpkg {

/// In pixels. The height is in the scene's units, above the track.
inline Vector screenPointOf(Vector point, int height) {
    ChaseCamera::projectGamePointToScreen(point.x, point.y, height);
    return {ChaseCamera::_pointCenter_x, ChaseCamera::_pointCenter_y};
}

}  // namespace defaultpkg
