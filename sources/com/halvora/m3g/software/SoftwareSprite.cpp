// Places a sprite on the screen, and blits it.

#include "com/halvora/m3g/Utils.h"
#include "com/halvora/m3g/rasterizer/SoftRasterizer.h"
#include "com/halvora/m3g/software/SoftwareFog.h"
#include "com/halvora/m3g/software/SoftwarePath.h"
#include "java/lang/Math.h"
#include "javax/microedition/m3g/Sprite3D.h"

namespace com::halvora::m3g {
namespace {

using java::lang::Math;

struct Point {
    Point through(const Transform& transform) const {
        Point result = *this;
        transform.transform(result.x, result.y, result.z);
        return result;
    }

    float squaredDistanceTo(const Point& other) const {
        return (x - other.x) * (x - other.x) + (y - other.y) * (y - other.y) + (z - other.z) * (z - other.z);
    }

    float x = 0, y = 0, z = 0;
};

/// How many pixels one of the sprite's unit axes would span if it lay along the same axis of the view.
int pixelsAlong(Point axis, const Transform& toView, const Transform& screenMatrix) {
    const Point centre = Point().through(toView);
    const float length = std::sqrt(axis.through(toView).squaredDistanceTo(centre));
    const Point tip{centre.x + axis.x * length, centre.y + axis.y * length, centre.z};
    return Utils::fastSqrt(
        Math::saturatingInt(tip.through(screenMatrix).squaredDistanceTo(centre.through(screenMatrix))));
}

float depthOfOrigin(const Transform& toView, const Transform& screenMatrix) {
    float depth = 0;
    for (int i = 0; i < 4; ++i) depth += screenMatrix.at(2, i) * toView.at(i, 3);
    return depth;
}

}  // namespace

void SoftwarePath::drawSprite(const Sprite3D& sprite, const Transform& toWorld) {
    if (_g3d.screenMatrixDirty) _g3d.updateScreenMatrix();
    Transform toView = _g3d.viewTransform;
    toView.mulLeft(toWorld);

    const float depth = depthOfOrigin(toView, _g3d.screenMatrix);
    if (toView.at(3, 3) == 0 || !(depth >= 0 && depth <= _g3d.camera->far) || _drawArea.isEmpty()) return;

    const Point centre = Point().through(toView).through(_g3d.screenMatrix);
    const int width =
        sprite.scaled ? pixelsAlong({1, 0, 0}, toView, _g3d.screenMatrix) : Math::abs(sprite.cropWidth);
    const int height =
        sprite.scaled ? pixelsAlong({0, 1, 0}, toView, _g3d.screenMatrix) : Math::abs(sprite.cropHeight);
    const Rect place = fromViewport(Math::saturatingInt(centre.x) - width / 2,
                                    Math::saturatingInt(centre.y) - height / 2, width, height);

    const Appearance& appearance = *sprite.appearance;
    const int z = Math::saturatingInt(depth * 4096);
    const int fogFactor = SoftwareFog(appearance.fog.get(), *_g3d.camera).factorAt(z);

    // A sprite asks whether the target has a depth buffer, as a mesh does: without one the cells hold what an
    // earlier frame left, and testing against them would hide the sprite behind things no longer drawn.
    RasterState state = compositingState(appearance.effectiveCompositingMode(), _g3d.depthBufferEnabled);
    state.depthOffset = Math::saturatingInt(appearance.effectiveCompositingMode().depthOffsetUnits * 256);
    if (fogFactor != SoftwareFog::CLEAR) {
        state.flags |= RASTER_FOG;
        state.fogColour = appearance.fog->getColor();
    }
    SoftRasterizer::blitImage(drawingTarget(), place, z + _g3d.camera->spriteDepthOffset, fogFactor, state,
                              *sprite.image,
                              {sprite.cropX, sprite.cropY, sprite.cropWidth, sprite.cropHeight});
}

}  // namespace com::halvora::m3g
