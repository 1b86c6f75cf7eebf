#include "com/halvora/m3g/software/SoftwareFog.h"

#include <algorithm>
#include <array>

#include "java/lang/Math.h"

namespace com::halvora::m3g {
namespace {

using java::lang::Math;
using javax::microedition::m3g::Fog;

/// e^(-i / 32), but 0 at the end.
const std::array<int, 257> EXP_TABLE = [] {
    std::array<int, 257> table{};
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<int>(std::lround(SoftwareFog::CLEAR * std::exp(-i / 32.0)));
    return table;
}();

}  // namespace

SoftwareFog::SoftwareFog(const Fog* fog, const javax::microedition::m3g::Camera& camera) {
    if (!fog || camera.far == camera.near) return;

    const auto depthOf = [&](float distance) -> std::int64_t {
        return Math::saturatingInt(camera.far * (distance - camera.near) / (camera.far - camera.near) * 4096);
    };
    _exponential = fog->getMode() == Fog::EXPONENTIAL;
    _density = Math::saturatingInt(fog->getDensity() * 4096);
    _farZ = depthOf(fog->getFarDistance());

    const std::int64_t range = _farZ - depthOf(fog->getNearDistance());
    _hasRange = range != 0;
    if (_hasRange) _scale = (1 << 30) / range;
}

int SoftwareFog::exponentialFog(std::int64_t x) {
    if (x < 0) return CLEAR;

    const std::int64_t index = x >> 8;
    if (index > 254) return 0;
    return EXP_TABLE[index] + ((EXP_TABLE[index + 1] - EXP_TABLE[index]) * static_cast<int>(x & 0xFF) >> 8);
}

}  // namespace com::halvora::m3g
