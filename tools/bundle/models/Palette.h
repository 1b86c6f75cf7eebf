// The colours of all models. The game has no lights, so each colour is a ramp from shadow to highlight,
// painted into the bottom quarter of every texture that models use.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/bundle/Picture.h"

namespace bundle::models {

class Palette {
public:
    static constexpr int CAPACITY = 64;
    /// The entry that outlines are drawn in.
    static constexpr int INK = 0;
    /// Where on its ramp a colour is neither darkened nor lightened.
    static constexpr double PURE_SHADE = 0.75;

    /// Texture coordinates count in 256ths of the texture.
    static constexpr int TEXTURE_UNITS = 256;
    static constexpr int FIRST_RAMP_ROW = 192;

    struct Colour {
        std::string name;
        std::uint32_t rgb = 0;
    };

    struct TexturePoint {
        int u = 0;
        int v = 0;
    };

    explicit Palette(std::vector<Colour> colours) : _colours(std::move(colours)) {}

    std::optional<int> find(const std::string& name) const;
    static TexturePoint locate(int entry, double shade);

    /// Fills the bottom quarter of a square texture.
    void paintRamps(Picture& texture) const;

private:
    /// At a point given in texture units.
    Picture::Pixel rampColour(double u, double v) const;

    std::vector<Colour> _colours;
};

}  // namespace bundle::models
