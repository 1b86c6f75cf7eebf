// Draws for `Graphics3D` without OpenGL, into buffers of its own or straight into an image.
#pragma once

#include <vector>

#include "com/halvora/m3g/RenderPath.h"
#include "com/halvora/m3g/rasterizer/RasterState.h"

namespace com::halvora::m3g {

class SoftwarePath final : public RenderPath {
public:
    explicit SoftwarePath(Graphics3D& g3d) : _g3d(g3d) {}

    void bindTarget(int hints) override;
    void releaseTarget() override;
    void viewportChanged() override;
    void cameraChanged() override { _g3d.screenMatrixDirty = true; }

    void clear(const Background& background) override;
    void drawSubmesh(const Submesh& submesh) override;
    void drawSprite(const Sprite3D& sprite, const Transform& toWorld) override;

private:
    using Rect = javax::microedition::lcdui::Rect;

    /// The part of the buffers that may be drawn into.
    RasterTarget drawingTarget();

    /// A rectangle that is placed by the viewport, as the drawing target sees it.
    Rect fromViewport(int x, int y, int width, int height) const;

    void drawBackgroundImage(const Background& background);

    Graphics3D& _g3d;

    // In the coordinates of the target's surface.
    Rect _bufferArea;
    Rect _drawArea;

    Colour* _colorTarget = nullptr;
    std::vector<Colour> _colorBuffer;
    std::vector<DepthCell> _depthBuffer;
};

/// The flags and the alpha reference that a compositing mode asks for.
RasterState compositingState(const CompositingMode& mode, bool hasDepthBuffer);

}  // namespace com::halvora::m3g
