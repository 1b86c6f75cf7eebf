#include "tools/bundle/tracks/Atlas.h"

#include <algorithm>

#include "tools/bundle/tracks/Plane.h"
#include "tools/bundle/tracks/TileSet.h"

namespace bundle::tracks {
namespace {

constexpr int SWATCHES_IN_ROW = 4;
constexpr int TILE_PIXELS = SWATCH_SHEET_SIZE / SWATCHES_IN_ROW;
/// A tile shows only the middle of its cell. The margin continues it, for filtering and mipmaps.
constexpr int MARGIN_PIXELS = TILE_PIXELS / 14;
constexpr int CELL_PIXELS = TILE_PIXELS + 2 * MARGIN_PIXELS;
constexpr int CELLS_IN_ROW = 8;
constexpr int ATLAS_SIZE = CELLS_IN_ROW * CELL_PIXELS;

/// In tiles. Any wider, and the kerb would spill into tiles that do not show it.
constexpr double KERB_WIDTH = 0.26;
/// A shorter kerb is too short for a stripe of its own.
constexpr double SHORTEST_STRIPED_KERB = 0.4;
constexpr double RIM_WIDTH = 0.05;
constexpr double RIM_BRIGHTNESS = 0.82;
/// A rough patch slows cars on the whole of its outer tiles, so it is drawn further into them.
constexpr double ROUGH_SPREAD = 0.25;

using Colour = std::array<double, 3>;

Colour colourOf(std::uint32_t rgb) {
    return {double(rgb >> 16 & 0xFF), double(rgb >> 8 & 0xFF), double(rgb & 0xFF)};
}

Colour colourOf(Picture::Pixel pixel) {
    return {double(pixel.red), double(pixel.green), double(pixel.blue)};
}

/// `front` where `depth`, in tiles, is positive, and `back` elsewhere, with a pixel of blending between.
Colour covered(Colour back, const Colour& front, double depth) {
    const double share = std::clamp(depth * TILE_PIXELS + 0.5, 0.0, 1.0);
    for (std::size_t channel = 0; channel < back.size(); ++channel) {
        back[channel] = std::lerp(back[channel], front[channel], share);
    }
    return back;
}

/// Works out the colours of one picture. Points run from 0 to 1 across the tile.
class CellPainter {
public:
    CellPainter(const Picture& sheet, const TilePicture& picture)
        : _sheet(sheet),
          _picture(picture),
          _from(Point{double(picture.border.fromX), double(picture.border.fromY)} * (1.0 / Border::SIDE)),
          _to(Point{double(picture.border.toX), double(picture.border.toY)} * (1.0 / Border::SIDE)) {}

    Colour colourAt(Point point) const {
        if (!_picture.border.exists()) return sample(_picture.inside, point);
        return _picture.inside == Swatch::ROAD || _picture.inside == Swatch::FINISH ? kerbAt(point)
                                                                                    : patchAt(point);
    }

private:
    /// Beyond the tile, a swatch keeps the colour of its edge.
    Colour sample(Swatch swatch, Point point) const {
        const auto pixelOf = [](int index, double share) {
            return index * TILE_PIXELS + std::clamp(int(share * TILE_PIXELS), 0, TILE_PIXELS - 1);
        };
        return colourOf(_sheet.at(pixelOf(int(swatch) % SWATCHES_IN_ROW, point.x),
                                  pixelOf(int(swatch) / SWATCHES_IN_ROW, point.y)));
    }

    double depthBehindLine(Point point) const { return cross(unit(_to - _from), point - _from); }

    /// A patch's border rounds a corner of the tile in a quarter circle.
    double depthInPatch(Point point) const {
        if (_from.x == _to.x || _from.y == _to.y) return depthBehindLine(point);

        const Point corner = _from.x == 0 ? Point{_from.x, _to.y} : Point{_to.x, _from.y};
        const double beyondArc = length(point - corner) - 0.5;
        return depthBehindLine(corner) > 0 ? -beyondArc : beyondArc;
    }

    Colour kerbAt(Point point) const {
        const double depth = depthBehindLine(point);
        const double span = length(_to - _from);
        const double along =
            span < SHORTEST_STRIPED_KERB ? 0 : dot(point - _from, _to - _from) / (span * span);

        const Colour ground = covered(sample(_picture.outside, point), sample(_picture.inside, point), depth);
        const Colour kerb = sample(Swatch::KERB, {along, depth / KERB_WIDTH + 0.5});
        return covered(ground, kerb, KERB_WIDTH / 2 - std::abs(depth));
    }

    Colour patchAt(Point point) const {
        const double depth = depthInPatch(point) + (_picture.inside == Swatch::ROUGH ? ROUGH_SPREAD : 0);

        Colour rim = sample(_picture.inside, {0, 0});
        for (double& channel : rim) channel *= RIM_BRIGHTNESS;

        const Colour rimmed = covered(sample(_picture.outside, point), rim, depth);
        return covered(rimmed, sample(_picture.inside, point), depth - RIM_WIDTH);
    }

    const Picture& _sheet;
    TilePicture _picture;
    Point _from;
    Point _to;
};

Picture::Pixel untinted(const Colour& colour, const Colour& tint) {
    const auto channel = [&](int index) {
        return std::uint8_t(std::min(std::lround(colour[index] * 255 / tint[index]), 255L));
    };
    return {channel(0), channel(1), channel(2), 255};
}

}  // namespace

Picture paintAtlas(const Picture& sheet, std::uint32_t tint) {
    Picture atlas(ATLAS_SIZE, ATLAS_SIZE);

    for (int cell = 0; cell < GROUND_CELL_COUNT; ++cell) {
        const CellPainter painter(sheet, groundCells()[cell]);
        for (int y = 0; y < CELL_PIXELS; ++y) {
            for (int x = 0; x < CELL_PIXELS; ++x) {
                const Point point =
                    Point{x - MARGIN_PIXELS + 0.5, y - MARGIN_PIXELS + 0.5} * (1.0 / TILE_PIXELS);
                atlas.at(cell % CELLS_IN_ROW * CELL_PIXELS + x, cell / CELLS_IN_ROW * CELL_PIXELS + y) =
                    untinted(painter.colourAt(point), colourOf(tint));
            }
        }
    }
    return atlas;
}

}  // namespace bundle::tracks
