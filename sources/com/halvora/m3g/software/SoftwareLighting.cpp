#include "com/halvora/m3g/software/SoftwareLighting.h"

#include <algorithm>
#include <numeric>

#include "com/halvora/m3g/Utils.h"

namespace com::halvora::m3g {
namespace {

using javax::microedition::m3g::Graphics3D;
using Vector = std::array<std::int64_t, 3>;

constexpr int FULL_STRENGTH = 256;

constexpr int channel(std::uint32_t colour, int shift) {
    return static_cast<int>(colour >> shift & 0xFF);
}

std::int64_t dot(const Vector& a, const auto& b) {
    return std::inner_product(a.begin(), a.end(), b.begin(), std::int64_t{0});
}

Vector columnOf(const javax::microedition::m3g::Transform& transform, int column, int shift) {
    const auto element = [&](int row) { return Utils::floatToIntShifted(transform.at(row, column), shift); };
    return {element(0), element(1), element(2)};
}

/// A factor as a 16-bit mantissa and a shift.
struct Scaled {
    explicit Scaled(float value)
        : shift(Utils::getShift(value)), mantissa(Utils::floatToIntShifted(value, shift)) {}

    /// The product in 16.16.
    std::int64_t times(std::int64_t value, int fractionBits) const {
        return mantissa * value << (16 - fractionBits) >> std::clamp(shift, 0, 63);
    }

    int shift;
    std::int64_t mantissa;
};

}  // namespace

const SoftwareLighting::Light* SoftwareLighting::lightIn(int slot) const {
    const Light* light = _g3d.lightSlots[slot].get();
    return light && light->isRenderingEnabled() && (light->scope & _scope) != 0 ? light : nullptr;
}

bool SoftwareLighting::needsViewSpace() const {
    for (int slot = 0; slot < Graphics3D::LIGHT_SLOTS; ++slot) {
        if (lightIn(slot) && lightIn(slot)->getMode() != Light::AMBIENT) return true;
    }
    return false;
}

void SoftwareLighting::apply(std::span<Vertex> vertices) const {
    for (Vertex& vertex : vertices) {
        vertex.red = channel(_material.emissiveColor, 16) << 8;
        vertex.green = channel(_material.emissiveColor, 8) << 8;
        vertex.blue = channel(_material.emissiveColor, 0) << 8;
        vertex.alpha =
            channel(_material.isVertexColorTrackingEnabled() ? vertex.argb : _material.diffuseColor, 24) << 8;
    }

    for (int slot = 0; slot < Graphics3D::LIGHT_SLOTS; ++slot) {
        const Light* light = lightIn(slot);
        if (!light) continue;

        Transform lightToView = _g3d.viewTransform;
        lightToView.mulLeft(_g3d.lightTransforms[slot]);
        if (light->getMode() == Light::AMBIENT) {
            for (Vertex& vertex : vertices) addLight(vertex, *light, _material.ambientColor, FULL_STRENGTH);
        } else if (light->getMode() == Light::DIRECTIONAL) {
            applyDirectionalLight(*light, lightToView, vertices);
        } else {
            applyOmniLight(*light, lightToView, vertices);
        }
    }

    const auto packed = [](int sum, int shift) {
        return static_cast<std::uint32_t>(std::clamp(sum >> 8, 0, 255)) << shift;
    };
    for (Vertex& vertex : vertices) {
        vertex.argb = packed(vertex.alpha, 24) | packed(vertex.red, 16) | packed(vertex.green, 8) |
                      packed(vertex.blue, 0);
    }
}

void SoftwareLighting::applyDirectionalLight(const Light& light, const Transform& lightToView,
                                             std::span<Vertex> vertices) const {
    constexpr int DIRECTION_BITS = 16;

    const Vector towardsLight = columnOf(lightToView, 2, DIRECTION_BITS);
    for (Vertex& vertex : vertices) {
        const std::int64_t facing =
            dot(towardsLight, vertex.viewNormal) >> (DIRECTION_BITS + NORMAL_BITS - 8);
        if (facing >= 0) addLight(vertex, light, _material.diffuseColor, facing);
    }
}

void SoftwareLighting::applyOmniLight(const Light& light, const Transform& lightToView,
                                      std::span<Vertex> vertices) const {
    const Vector position = columnOf(lightToView, 3, 16);
    const std::int64_t constant = Utils::floatToIntShifted(light.attenuationConstant, 16);
    const Scaled linear(light.attenuationLinear);
    const Scaled quadratic(light.attenuationQuadratic);

    for (Vertex& vertex : vertices) {
        Vector towardsLight{};
        for (int axis = 0; axis < 3; ++axis)
            towardsLight[axis] = (position[axis] - vertex.viewPosition[axis]) >> 12;

        const std::int64_t squared = std::min<std::int64_t>(dot(towardsLight, towardsLight), UINT32_MAX);
        const int distance = Utils::fastSqrt(static_cast<unsigned>(squared));
        if (distance == 0) continue;

        for (std::int64_t& component : towardsLight) component = component * ((1 << 26) / distance) >> 14;
        const std::int64_t facing = dot(towardsLight, vertex.viewNormal);
        const std::int64_t attenuation = constant + linear.times(distance, 4) + quadratic.times(squared, 8);
        if (facing >= 0 && attenuation != 0)
            addLight(vertex, light, _material.diffuseColor, (facing >> 8) / attenuation);
    }
}

void SoftwareLighting::addLight(Vertex& vertex, const Light& light, int materialColour,
                                std::int64_t strength) const {
    constexpr std::int64_t BRIGHTEST = 1 << 24;  // far beyond white, and eight of them still fit

    const std::uint32_t base = _material.isVertexColorTrackingEnabled() ? vertex.argb : materialColour;
    const auto gain = [&](std::int64_t lightChannel, int shift) {
        return static_cast<int>(
            std::clamp(lightChannel * channel(base, shift) * strength >> 8, -BRIGHTEST, BRIGHTEST));
    };
    vertex.red += gain(light.scaledRed(), 16);
    vertex.green += gain(light.scaledGreen(), 8);
    vertex.blue += gain(light.scaledBlue(), 0);
}

}  // namespace com::halvora::m3g
