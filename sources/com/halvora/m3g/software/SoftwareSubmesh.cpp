// A submesh's way from its vertex buffer to the rasterizer.

#include <algorithm>

#include "com/halvora/m3g/Utils.h"
#include "com/halvora/m3g/rasterizer/SoftRasterizer.h"
#include "com/halvora/m3g/software/DepthClipper.h"
#include "com/halvora/m3g/software/SoftwareFog.h"
#include "com/halvora/m3g/software/SoftwareLighting.h"
#include "com/halvora/m3g/software/SoftwarePath.h"
#include "java/lang/Math.h"

namespace com::halvora::m3g {
namespace {

using Vertex = VertexBuffer::Vertex;

/// Clips, fogs and culls the triangles of one submesh, and hands them on.
class TrianglePipeline {
public:
    TrianglePipeline(const RasterTarget& target, const Appearance& appearance, const Graphics3D& g3d)
        : _target(target),
          _state(compositingState(appearance.effectiveCompositingMode(), g3d.depthBufferEnabled)),
          _fog(appearance.fog.get(), *g3d.camera),
          _clipper(std::max(java::lang::Math::saturatingInt(g3d.camera->far * 4096), 0)),
          _culling(appearance.effectivePolygonMode().effectiveCulling()) {
        _state.zBias = g3d.camera->spriteDepthOffset;
        _state.depthOffset =
            -Utils::floatToIntShifted(appearance.effectiveCompositingMode().depthOffsetUnits, 16);
        _state.fogColour = appearance.fog ? appearance.fog->getColor() : 0;
        if (_fog.isOn()) _state.flags |= RASTER_FOG;
        if (appearance.effectivePolygonMode().shading == PolygonMode::SHADE_SMOOTH)
            _state.flags |= RASTER_SMOOTH;

        Texture2D* texture = appearance.effectiveTexture();
        if (texture && texture->getPixelSampler()) useTexture(*texture, appearance.effectivePolygonMode());
        if (!(_state.flags & RASTER_COLOUR_WRITE)) _state.flags &= RASTER_DEPTH;
    }

    void draw(const std::array<Vertex*, 3>& triangle, bool isOdd) {
        _state.flatColour = triangle[2]->argb;
        if (std::ranges::all_of(triangle,
                                [this](const Vertex* vertex) { return _clipper.isInside(*vertex); })) {
            drawClipped(triangle, isOdd);
            return;
        }
        const auto polygon = _clipper.clip(triangle);
        for (std::size_t i = 2; i < polygon.size(); ++i)
            drawClipped({polygon[0], polygon[i - 1], polygon[i]}, isOdd);
    }

private:
    void useTexture(Texture2D& texture, const PolygonMode& polygonMode) {
        texture.updateMipmaps();
        _texture = &texture;
        if (polygonMode.perspectiveCorrectionEnable) _state.flags |= RASTER_PERSPECTIVE;
        if (texture.levelFilter != Texture2D::FILTER_BASE_LEVEL) _state.flags |= RASTER_MIPMAP;
        if (texture.blending != Texture2D::FUNC_REPLACE) return;

        const bool isRgba = texture.imageFormat == Image2D::RGBA;
        if (isRgba || texture.imageFormat == Image2D::LUMINANCE_ALPHA) _state.flags &= ~RASTER_SMOOTH;
        _direct =
            isRgba && texture.wrapS == Texture2D::WRAP_REPEAT && texture.wrapT == Texture2D::WRAP_REPEAT;
    }

    /// Quirk: a triangle needs a vertex in the target's columns and one in its rows, even if it covers the
    /// target.
    bool isOnScreen(const std::array<Vertex*, 3>& triangle) const {
        const auto anyBelow = [&](int Vertex::*coordinate, unsigned limit) {
            return std::ranges::any_of(triangle, [=](const Vertex* vertex) {
                return static_cast<unsigned>(vertex->*coordinate >> 4) < limit;
            });
        };
        return anyBelow(&Vertex::screenX, _target.width) && anyBelow(&Vertex::screenY, _target.height) &&
               std::ranges::none_of(triangle, [](const Vertex* vertex) { return vertex->w == 0; });
    }

    bool isCulled(const Vertex& a, const Vertex& b, const Vertex& c, bool isOdd) const {
        if (_culling == PolygonMode::CULL_NONE) return false;

        const auto offset = [](int from, int to) { return std::int64_t{(to >> 4) - (from >> 4)}; };
        const bool clockwise = offset(a.screenY, c.screenY) * offset(a.screenX, b.screenX) >
                               offset(a.screenX, c.screenX) * offset(a.screenY, b.screenY);
        return clockwise == ((_culling == PolygonMode::CULL_BACK) != isOdd);
    }

    void drawClipped(const std::array<Vertex*, 3>& triangle, bool isOdd) const {
        const auto& [a, b, c] = triangle;
        if (!isOnScreen(triangle) || isCulled(*a, *b, *c, isOdd)) return;
        for (Vertex* vertex : triangle) vertex->fog = _fog.factorAt(vertex->z);

        if (!_texture) {
            SoftRasterizer::rasterizeUntextured(_target, *a, *b, *c, _state);
        } else if (_direct) {
            SoftRasterizer::rasterizeTexturedReplaceRepeat(_target, *a, *b, *c, _state, *_texture);
        } else {
            SoftRasterizer::rasterizeTextured(_target, *a, *b, *c, _state, *_texture);
        }
    }

    RasterTarget _target;
    RasterState _state;
    SoftwareFog _fog;
    DepthClipper _clipper;
    int _culling;
    const Texture2D* _texture = nullptr;
    bool _direct = false;
};

void light(const RenderPath::Submesh& submesh, const Graphics3D& g3d) {
    // Without colour writes no light is selected, but the material still gives the alpha.
    const int scope = submesh.appearance.effectiveCompositingMode().colorWriteEnable ? submesh.scope : 0;
    const SoftwareLighting lighting(g3d, *submesh.appearance.material, scope);

    if (lighting.needsViewSpace()) {
        Transform modelToView = g3d.viewTransform;
        modelToView.mulLeft(submesh.toWorld);
        submesh.vertices.transformToView(modelToView);
    }
    lighting.apply(submesh.vertices.vertices);
}

}  // namespace

void SoftwarePath::drawSubmesh(const Submesh& submesh) {
    if (_drawArea.isEmpty()) return;
    if (_g3d.screenMatrixDirty) _g3d.updateScreenMatrix();

    const Rect viewport = fromViewport(0, 0, 0, 0);
    Transform modelToScreen;
    modelToScreen.postTranslate(static_cast<float>(viewport.x), static_cast<float>(viewport.y), 0);
    modelToScreen.mulLeft(_g3d.viewToScreen);
    modelToScreen.mulLeft(submesh.toWorld);

    submesh.vertices.transformToScreen(modelToScreen);
    if (submesh.appearance.material) light(submesh, _g3d);

    TrianglePipeline pipeline(drawingTarget(), submesh.appearance, _g3d);
    Vertex* const vertices = submesh.vertices.vertices.data();
    submesh.strips.forEachTriangle([&](const TriangleStripArray::Triangle& indices, bool isOdd) {
        pipeline.draw({vertices + indices[0], vertices + indices[1], vertices + indices[2]}, isOdd);
    });
}

}  // namespace com::halvora::m3g
