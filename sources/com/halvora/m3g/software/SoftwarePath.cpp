#include "com/halvora/m3g/software/SoftwarePath.h"

#include <algorithm>

#include "com/halvora/m3g/rasterizer/ColourMath.h"
#include "com/halvora/m3g/rasterizer/SoftRasterizer.h"
#include "java/lang/Math.h"

namespace com::halvora::m3g {
namespace {

using java::lang::Math;

Blend blendOf(int blending) {
    switch (blending) {
        case CompositingMode::ALPHA: return Blend::Alpha;
        case CompositingMode::ALPHA_ADD: return Blend::AlphaAdd;
        case CompositingMode::MODULATE: return Blend::Modulate;
        case CompositingMode::MODULATE_X2: return Blend::ModulateX2;
        default: return Blend::Replace;
    }
}

/// Where the tiles of a background image lie along one axis of the viewport.
struct Tiling {
    Tiling(int mode, std::int64_t viewportSize, int imageSize, std::int64_t cropStart, int cropSize) {
        size = std::min<std::int64_t>(imageSize * ((viewportSize << 12) / cropSize) >> 12, INT32_MAX / 2);
        first = (-cropStart * viewportSize << 12) / cropSize >> 12;
        if (size <= 0) return;

        if (mode == Background::BORDER) {
            count = first > -size && first < viewportSize ? 1 : 0;
        } else {
            first = first % size - (first % size > 0 ? size : 0);
            count = static_cast<int>((viewportSize - first + size - 1) / size);
        }
    }

    int start(int tile) const { return static_cast<int>(first + tile * size); }

    /// Whether the tiles together cover the viewport from `from` up to `to`.
    bool covers(std::int64_t from, std::int64_t to) const {
        return count > 0 && first <= from && first + count * size >= to;
    }

    std::int64_t size;
    std::int64_t first;
    int count = 0;
};

struct BackgroundTiles {
    Tiling across;
    Tiling down;
};

BackgroundTiles tilesOf(const Background& background, const javax::microedition::lcdui::Rect& viewport) {
    const Image2D& image = *background.getImage();
    return {Tiling(background.getImageModeX(), viewport.width, image.width, background.getCropX(),
                   background.getCropWidth()),
            Tiling(background.getImageModeY(), viewport.height, image.height, background.getCropY(),
                   background.getCropHeight())};
}

/// Each tile is drawn whole where it meets the target, and replaces every channel there.
bool coversDrawArea(const BackgroundTiles& tiles, const javax::microedition::lcdui::Rect& viewport,
                    const javax::microedition::lcdui::Rect& drawArea) {
    const std::int64_t left = drawArea.x - viewport.x;
    const std::int64_t top = drawArea.y - viewport.y;
    return tiles.across.covers(left, left + drawArea.width) && tiles.down.covers(top, top + drawArea.height);
}

}  // namespace

RasterState compositingState(const CompositingMode& mode, bool hasDepthBuffer) {
    const auto flagIf = [](bool condition, unsigned flag) { return condition ? flag : 0; };
    const Blend blend = blendOf(mode.blending);
    const bool testsAlpha = mode.alphaThreshold > 0;

    RasterState state;
    state.alphaRef = std::max(Math::saturatingInt(mode.alphaThreshold * 255.0F), 0);
    state.flags =
        flagIf(hasDepthBuffer && mode.depthTestEnable, RASTER_DEPTH_TEST) |
        flagIf(hasDepthBuffer && mode.depthWriteEnable, RASTER_DEPTH_WRITE) |
        flagIf(mode.colorWriteEnable, RASTER_COLOUR_WRITE | RASTER_RGB_WRITE) |
        flagIf(mode.alphaWriteEnable, RASTER_COLOUR_WRITE | RASTER_ALPHA_WRITE) |
        flagIf(testsAlpha, RASTER_ALPHA_TEST) |
        flagIf(testsAlpha || blend != Blend::Replace || mode.colorWriteEnable != mode.alphaWriteEnable,
               RASTER_FRAGMENT_OP) |
        static_cast<unsigned>(blend) << RASTER_BLEND_SHIFT;
    return state;
}

void SoftwarePath::bindTarget(int /*hints*/) {
    _bufferArea = _g3d.viewport;
    Image2D* const image = _g3d.targetImage;
    if (image && image->format != Image2D::RGB && image->format != Image2D::RGBA) _bufferArea = {};

    const std::size_t pixelCount = static_cast<std::size_t>(_bufferArea.width) * _bufferArea.height;
    _depthBuffer.resize(pixelCount);
    if (image) {
        image->allocatePixels();
        _colorTarget = reinterpret_cast<Colour*>(image->data.data());
    } else {
        _colorBuffer.resize(pixelCount);
        _colorTarget = _colorBuffer.data();
    }
    viewportChanged();
}

void SoftwarePath::releaseTarget() {
    if (_g3d.targetGraphics && !_drawArea.isEmpty()) {
        _g3d.targetGraphics->copyTargetDirect(drawingTarget().colour, _bufferArea.width, _drawArea.x,
                                              _drawArea.y, _drawArea.width, _drawArea.height);
    }
    _colorTarget = nullptr;
}

void SoftwarePath::viewportChanged() {
    _drawArea = _g3d.viewport.intersection(_bufferArea);
    if (const auto* g = _g3d.targetGraphics) {
        _drawArea =
            _drawArea.intersection({g->getClipX() + g->getTranslateX(), g->getClipY() + g->getTranslateY(),
                                    g->getClipWidth(), g->getClipHeight()});
    }
    _g3d.screenMatrixDirty = true;
}

RasterTarget SoftwarePath::drawingTarget() {
    if (_drawArea.isEmpty()) return {};

    const std::ptrdiff_t pitch = _bufferArea.width;
    const std::ptrdiff_t corner = (_drawArea.y - _bufferArea.y) * pitch + (_drawArea.x - _bufferArea.x);
    return {_colorTarget + corner, _depthBuffer.data() + corner, pitch, _drawArea.width, _drawArea.height};
}

SoftwarePath::Rect SoftwarePath::fromViewport(int x, int y, int width, int height) const {
    return {x + _g3d.viewport.x - _drawArea.x, y + _g3d.viewport.y - _drawArea.y, width, height};
}

void SoftwarePath::clear(const Background& background) {
    const RasterTarget target = drawingTarget();
    // An image that is also the target takes the colour in before it is laid over itself.
    const bool imageHidesColour =
        background.showsImage() && background.getImage().get() != _g3d.targetImage &&
        coversDrawArea(tilesOf(background, _g3d.viewport), _g3d.viewport, _drawArea);
    if (background.showsColor() && !imageHidesColour) {
        // Quirk: with an alpha of 0.
        const Colour colour = background.getColor() & RGB_MASK;
        for (int row = 0; row < target.height; ++row)
            std::fill_n(target.colour + row * target.pitch, target.width, colour);
    }
    if (background.showsImage() && !_drawArea.isEmpty()) drawBackgroundImage(background);
    if (background.isDepthClearEnabled() && _g3d.depthBufferEnabled) std::ranges::fill(_depthBuffer, 0);
}

void SoftwarePath::drawBackgroundImage(const Background& background) {
    const Image2D& image = *background.getImage();
    const auto [across, down] = tilesOf(background, _g3d.viewport);

    for (int row = 0; row < down.count; ++row) {
        for (int column = 0; column < across.count; ++column) {
            const Rect tile = fromViewport(across.start(column), down.start(row),
                                           static_cast<int>(across.size), static_cast<int>(down.size));
            SoftRasterizer::blitImage(drawingTarget(), tile, 0, 0, {.flags = RASTER_ALL_CHANNELS}, image,
                                      {0, 0, image.width, image.height});
        }
    }
}

}  // namespace com::halvora::m3g
