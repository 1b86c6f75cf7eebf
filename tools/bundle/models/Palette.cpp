#include "tools/bundle/models/Palette.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace bundle::models {
namespace {

/// Each ramp has a square to itself, so that mipmaps do not mix it with its neighbours.
constexpr int RAMP_SIZE = 16;
constexpr int RAMPS_IN_ROW = Palette::TEXTURE_UNITS / RAMP_SIZE;
constexpr int RAMP_MARGIN = 1;
constexpr int RAMP_LENGTH = RAMP_SIZE - 2 * RAMP_MARGIN;

/// What is left of red, green and blue in the deepest shadow: under water, shadows are blue.
constexpr std::array SHADOW = {0.52, 0.56, 0.74};
/// How far towards white the highlight goes.
constexpr double HIGHLIGHT = 0.3;

double shaded(double value, double shadow, double shade) {
    if (shade < Palette::PURE_SHADE) return value * std::lerp(shadow, 1, shade / Palette::PURE_SHADE);

    const double glint = (shade - Palette::PURE_SHADE) / (1 - Palette::PURE_SHADE);
    return std::lerp(value, 255, HIGHLIGHT * glint * glint * glint);
}

}  // namespace

std::optional<int> Palette::find(const std::string& name) const {
    const auto colour = std::ranges::find(_colours, name, &Colour::name);
    if (colour == _colours.end()) return std::nullopt;
    return int(colour - _colours.begin());
}

Palette::TexturePoint Palette::locate(int entry, double shade) {
    return {entry % RAMPS_IN_ROW * RAMP_SIZE + RAMP_MARGIN + int(std::lround(shade * RAMP_LENGTH)),
            FIRST_RAMP_ROW + entry / RAMPS_IN_ROW * RAMP_SIZE + RAMP_SIZE / 2};
}

void Palette::paintRamps(Picture& texture) const {
    const double unitsInPixel = double(TEXTURE_UNITS) / texture.width;

    for (int y = texture.height * FIRST_RAMP_ROW / TEXTURE_UNITS; y < texture.height; ++y) {
        for (int x = 0; x < texture.width; ++x) {
            texture.at(x, y) = rampColour((x + 0.5) * unitsInPixel, (y + 0.5) * unitsInPixel);
        }
    }
}

Picture::Pixel Palette::rampColour(double u, double v) const {
    const std::size_t entry = int(v - FIRST_RAMP_ROW) / RAMP_SIZE * RAMPS_IN_ROW + int(u) / RAMP_SIZE;
    const std::uint32_t pure = _colours[entry < _colours.size() ? entry : INK].rgb;
    const double shade = std::clamp((std::fmod(u, RAMP_SIZE) - RAMP_MARGIN) / RAMP_LENGTH, 0.0, 1.0);

    const auto channel = [&](int index) {
        return std::uint8_t(std::lround(shaded(pure >> (16 - 8 * index) & 0xFF, SHADOW[index], shade)));
    };
    return {channel(0), channel(1), channel(2), 255};
}

}  // namespace bundle::models
