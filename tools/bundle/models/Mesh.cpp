#include "tools/bundle/models/Mesh.h"

#include <algorithm>

#include "tools/bundle/models/Palette.h"

namespace bundle::models {
namespace {

/// Mostly from above, since models turn and their light turns with them.
const Vector LIGHT = unit({-0.35, 1, -0.4});
/// Bands that meet at a smaller cosine than this keep a crisp edge.
constexpr double CREASE = 0.35;

/// Reads a solid's skin by band (between two rings) and side (between two points of a ring).
class Skin {
public:
    explicit Skin(const Solid& solid) : _rings(solid.rings) {}

    int bands() const { return int(_rings.size()) - 1; }
    int sides() const { return int(_rings[0].size()); }
    Vector point(int ring, int side) const { return _rings[ring][(side + sides()) % sides()]; }

    Vector faceNormal(int band, int side) const {
        return unit(cross(point(band + 1, side + 1) - point(band, side),
                          point(band + 1, side) - point(band, side + 1)));
    }

    /// The normal at a point of one of the band's two rings, blended with the band beyond that ring.
    Vector normal(int band, int ring, int side, double crease) const {
        if (isPole(ring) && dot(poleNormal(band), edgeNormal(band, side)) > crease + 0.3)
            return poleNormal(band);

        const Vector own = edgeNormal(band, side);
        const int beyond = ring == band ? band - 1 : band + 1;
        if (beyond < 0 || beyond >= bands()) return own;

        const Vector other = edgeNormal(beyond, side);
        return dot(own, other) > crease ? unit(own + other) : own;
    }

private:
    bool isPole(int ring) const {
        const Vector span = point(ring, 1) - point(ring, 0);
        return dot(span, span) < 1e-12;
    }

    Vector edgeNormal(int band, int side) const {
        return unit(faceNormal(band, side - 1) + faceNormal(band, side));
    }

    Vector poleNormal(int band) const {
        Vector sum;
        for (int side = 0; side < sides(); ++side) sum = sum + faceNormal(band, side);
        return unit(sum);
    }

    const std::vector<Ring>& _rings;
};

double shadeOf(Vector normal, const Finish& finish) {
    return finish.glow ? Palette::PURE_SHADE : std::clamp(0.35 + 0.65 * dot(normal, LIGHT), 0.0, 1.0);
}

/// The faces of one band from side `first` up to side `last`.
Strip stripOf(const Skin& skin, const Finish& finish, int band, int first, int last) {
    const int colour = finish.colours[std::size_t(finish.gores ? first : band) % finish.colours.size()];

    Strip strip;
    for (int side = first; side <= last; ++side) {
        for (const int ring : {band + 1, band}) {
            const Vector normal =
                finish.flat ? skin.faceNormal(band, first) : skin.normal(band, ring, side, CREASE);
            strip.push_back({skin.point(ring, side), colour, shadeOf(normal, finish)});
        }
    }
    return strip;
}

void addSurface(Mesh& mesh, const Solid& solid) {
    const Skin skin(solid);
    const int facesInStrip = solid.finish.flat || solid.finish.gores ? 1 : skin.sides();

    for (int band = 0; band < skin.bands(); ++band) {
        for (int side = 0; side < skin.sides(); side += facesInStrip) {
            mesh.push_back(stripOf(skin, solid.finish, band, side, side + facesInStrip));
        }
    }
}

/// A slightly larger copy turned inside out: only its far side is drawn, and shows as a rim.
void addOutline(Mesh& mesh, const Solid& solid, double width) {
    constexpr double NO_CREASE = -2;
    const Skin skin(solid);

    for (int band = 0; band < skin.bands(); ++band) {
        Strip& strip = mesh.emplace_back();
        for (int side = 0; side <= skin.sides(); ++side) {
            for (const int ring : {band, band + 1}) {
                const Vector outward = skin.normal(band, ring, side, NO_CREASE);
                strip.push_back(
                    {skin.point(ring, side) + outward * width, Palette::INK, Palette::PURE_SHADE});
            }
        }
    }
}

}  // namespace

Mesh buildMesh(const std::vector<Solid>& solids, double outline) {
    Mesh mesh;
    for (const Solid& solid : solids) {
        addSurface(mesh, solid);
        if (outline > 0 && !solid.finish.bare) addOutline(mesh, solid, outline);
    }
    return mesh;
}

}  // namespace bundle::models
