// Values at points in time, and the way between them.
#pragma once

#include "javax/microedition/m3g/Object3D.h"

namespace javax::microedition::m3g {

class KeyframeSequence final : public Object3D {
public:
    // SPLINE and SQUAD interpolate as LINEAR does.
    static constexpr int LINEAR = 176;
    static constexpr int SLERP = 177;
    static constexpr int SPLINE = 178;
    static constexpr int SQUAD = 179;
    static constexpr int STEP = 180;

    // A loop holds its last keyframe until the first comes round again.
    static constexpr int CONSTANT = 192;
    static constexpr int LOOP = 193;

    /// Stores `componentCount` values, and answers for how much sequence time they stay valid.
    int getSample(float sequenceTime, std::span<float> values) const;

    /// Interpolates spherically between two keyframes; those more than a right angle apart count as that.
    void slerp(std::span<float> values, float fraction, int from, int to) const;

    void read(M3GInputStream& stream, M3GObjectList& objects) override;

    ArrayReference<float> accumulator;  ///< where `applyAnimation` sums the tracks of a property
    int keyframeCount = 0;
    int componentCount = 0;
    int interpolation = 0;
    int validRangeFirst = 0;
    int validRangeLast = 0;
    int duration = 0;  ///< the period of a loop
    int repeatMode = 0;
    std::vector<float> keyframes;  ///< `componentCount` values each
    std::vector<int> keyframeTimes;

private:
    Reference<Object3D> getDublicate() const override;

    float timeOf(int index) const { return static_cast<float>(keyframeTimes[index]); }
    std::span<const float> keyframe(int index) const;
    float wrapIntoLoop(float time) const;
    int sampleSegment(float time, std::span<float> values) const;
    void mix(std::span<float> values, int from, float fromShare, int to, float toShare) const;
    void readKeyframes(M3GInputStream& stream, int encoding);
};

}  // namespace javax::microedition::m3g
