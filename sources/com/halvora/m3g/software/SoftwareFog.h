// How much of its own colour a point keeps at each depth.
#pragma once

#include <algorithm>
#include <cstdint>

#include "javax/microedition/m3g/Camera.h"
#include "javax/microedition/m3g/Fog.h"

namespace com::halvora::m3g {

class SoftwareFog {
public:
    /// The factor of a point without any fog; 16.16.
    static constexpr int CLEAR = 0x10000;

    /// `fog` may be null.
    SoftwareFog(const javax::microedition::m3g::Fog* fog, const javax::microedition::m3g::Camera& camera);

    bool isOn() const { return _exponential || _hasRange; }

    /// For a depth in 20.12, which runs from 0 at the near plane to the far distance at the far plane.
    int factorAt(int depth) const {
        if (_exponential) return exponentialFog(_density * depth >> 12);
        if (!_hasRange) return CLEAR;
        return static_cast<int>(std::clamp<std::int64_t>((_farZ - depth) * _scale >> 14, 0, CLEAR));
    }

    /// e^-x in 16.16, for x in 19.13. It reaches 0 just below 8.
    static int exponentialFog(std::int64_t x);

private:
    bool _exponential = false;
    bool _hasRange = false;
    std::int64_t _density = 0;  ///< 20.12
    std::int64_t _farZ = 0;
    std::int64_t _scale = 0;  ///< 2^30 over the depth of the linear fog
};

}  // namespace com::halvora::m3g
