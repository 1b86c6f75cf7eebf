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

int farLimitOf(const Camera& camera) {
    return std::max(java::lang::Math::saturatingInt(camera.far * 4096), 0);
}

/// Tells whether a box of the model lies wholly beyond one edge of what is drawn, by so much that no
/// triangle inside it, nor any piece that the clipper cuts from one, can be drawn. Its margins dwarf what the
/// vertices round off, in floats and in fixed point.
class OffScreenTest {
public:
    OffScreenTest(const Transform& modelToTarget, const RasterTarget& target, int farLimit)
        : _toTarget(modelToTarget), _width(target.width), _height(target.height), _farLimit(farLimit) {}

    bool isOff(const VertexBuffer::Bounds& box) const {
        std::array<Point, 8> corners;
        for (int i = 0; i < 8; ++i) {
            const auto pick = [&](int axis) { return double{(i >> axis & 1 ? box.most : box.least)[axis]}; };
            corners[i] = project(pick(0), pick(1), pick(2));
        }
        const auto all = [&](auto holds) { return std::ranges::all_of(corners, holds); };
        const auto beyond = [](double coordinate, double edge, const Point& p) {
            return coordinate > edge * p.w + MARGIN_PIXELS * p.w + p.roundOff * (1 + edge);
        };

        // A vertex that its fixed point cannot hold is clamped, and may land anywhere on the screen.
        if (!all([](const Point& p) { return p.isHeldInFixedPoint(); })) return false;

        return all([](const Point& p) { return -p.depth > DEPTH_MARGIN + p.roundOff * DEPTH_UNIT; }) ||
               all([&](const Point& p) {
                   return p.depth > _farLimit + DEPTH_MARGIN + p.roundOff * DEPTH_UNIT;
               }) ||
               (all([](const Point& p) { return p.w > LEAST_W; }) &&
                (all([&](const Point& p) { return beyond(-p.x, 0, p); }) ||
                 all([&](const Point& p) { return beyond(p.x, _width, p); }) ||
                 all([&](const Point& p) { return beyond(-p.y, 0, p); }) ||
                 all([&](const Point& p) { return beyond(p.y, _height, p); })));
    }

private:
    /// Where a point lands: `x / w` and `y / w` in pixels, and `depth` in the clipper's units.
    struct Point {
        double x, y, depth, w;
        double roundOff;  ///< the most that single floats can be off, in any of x, y, z and w

        /// With room to spare: x, y and z have 12 fraction bits, and w 16.
        bool isHeldInFixedPoint() const {
            constexpr double LIMIT = 1 << 30;
            return std::max({std::abs(x), std::abs(y)}) * DEPTH_UNIT < LIMIT && std::abs(depth) < LIMIT &&
                   std::abs(w) * 65536 < LIMIT;
        }
    };

    static constexpr double LEAST_W = 1.0 / 64;
    static constexpr double MARGIN_PIXELS = 4;
    static constexpr double DEPTH_UNIT = 4096;
    static constexpr double DEPTH_MARGIN = 256;
    static constexpr double RELATIVE_ROUND_OFF = 1e-5;  ///< forty times what four float operations lose

    Point project(double x, double y, double z) const {
        double size = 0;
        const auto row = [&](int i) {
            const std::array terms{_toTarget.at(i, 0) * x, _toTarget.at(i, 1) * y, _toTarget.at(i, 2) * z,
                                   double{_toTarget.at(i, 3)}};
            size = std::max(
                size, std::abs(terms[0]) + std::abs(terms[1]) + std::abs(terms[2]) + std::abs(terms[3]));
            return terms[0] + terms[1] + terms[2] + terms[3];
        };
        Point point{row(0), row(1), row(2) * DEPTH_UNIT, row(3), 0};
        point.roundOff = RELATIVE_ROUND_OFF * size;
        return point;
    }

    Transform _toTarget;
    double _width;
    double _height;
    int _farLimit;
};

/// Clips, fogs and culls the triangles of one submesh, and hands them on.
class TrianglePipeline {
public:
    TrianglePipeline(const RasterTarget& target, const Appearance& appearance, const Graphics3D& g3d)
        : _target(target),
          _state(compositingState(appearance.effectiveCompositingMode(), g3d.depthBufferEnabled)),
          _fog(appearance.fog.get(), *g3d.camera),
          _clipper(farLimitOf(*g3d.camera)),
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

    const SoftwareFog& fog() const { return _fog; }

    /// The vertices must have their fog factors.
    void draw(const std::array<Vertex*, 3>& triangle, bool isOdd) {
        const Colour flatColour = triangle[2]->argb;
        if (std::ranges::all_of(triangle,
                                [this](const Vertex* vertex) { return _clipper.isInside(*vertex); })) {
            drawClipped(triangle, isOdd, flatColour);
            return;
        }
        const auto polygon = _clipper.clip(triangle);
        for (Vertex* corner : polygon) corner->fog = _fog.factorAt(corner->z);
        for (std::size_t i = 2; i < polygon.size(); ++i)
            drawClipped({polygon[0], polygon[i - 1], polygon[i]}, isOdd, flatColour);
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

    void drawClipped(const std::array<Vertex*, 3>& triangle, bool isOdd, Colour flatColour) {
        const auto& [a, b, c] = triangle;
        if (!isOnScreen(triangle) || isCulled(*a, *b, *c, isOdd)) return;
        _state.flatColour = flatColour;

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

    Transform modelToBuffer = modelToScreen;
    modelToBuffer.mulLeft(submesh.vertices.positionTransform());
    const RasterTarget target = drawingTarget();
    if (OffScreenTest(modelToBuffer, target, farLimitOf(*_g3d.camera))
            .isOff(submesh.vertices.positionBounds()))
        return;

    TrianglePipeline pipeline(target, submesh.appearance, _g3d);
    submesh.vertices.transformToScreen(modelToScreen, pipeline.fog());
    if (submesh.appearance.material) light(submesh, _g3d);

    Vertex* const vertices = submesh.vertices.vertices.data();
    submesh.strips.forEachTriangle([&](const TriangleStripArray::Triangle& indices, bool isOdd) {
        pipeline.draw({vertices + indices[0], vertices + indices[1], vertices + indices[2]}, isOdd);
    });
}

}  // namespace com::halvora::m3g
