// Binds a keyframe sequence and a controller to one property of an object.
#pragma once

#include "javax/microedition/m3g/AnimationController.h"
#include "javax/microedition/m3g/KeyframeSequence.h"

namespace javax::microedition::m3g {

class AnimationTrack final : public Object3D {
public:
    static constexpr int ALPHA = 256;
    static constexpr int AMBIENT_COLOR = 257;
    static constexpr int COLOR = 258;
    static constexpr int CROP = 259;
    static constexpr int DENSITY = 260;
    static constexpr int DIFFUSE_COLOR = 261;
    static constexpr int EMISSIVE_COLOR = 262;
    static constexpr int FAR_DISTANCE = 263;
    static constexpr int FIELD_OF_VIEW = 264;
    static constexpr int INTENSITY = 265;
    static constexpr int MORPH_WEIGHTS = 266;
    static constexpr int NEAR_DISTANCE = 267;
    static constexpr int ORIENTATION = 268;
    static constexpr int PICKABILITY = 269;
    static constexpr int SCALE = 270;
    static constexpr int SHININESS = 271;
    static constexpr int SPECULAR_COLOR = 272;
    static constexpr int SPOT_ANGLE = 273;
    static constexpr int SPOT_EXPONENT = 274;
    static constexpr int TRANSLATION = 275;
    static constexpr int VISIBILITY = 276;

    AnimationTrack() = default;
    AnimationTrack(const Reference<KeyframeSequence>& sequence, int property)
        : keyframeSequence(sequence), targetProperty(property) {}

    /// Whether a value of that many components is complete for the property.
    static bool isComplete(int property, int componentCount);

    int getTargetProperty() const { return targetProperty; }
    bool targets(std::initializer_list<int> properties) const;
    Reference<KeyframeSequence> getKeyframeSequence() const { return keyframeSequence; }

    /// 0 unless the track has a controller that is active.
    float getWeight(int worldTime) const;

    /// Adds as much of the weighted sample as fits to `accumulator`, and answers how long it stays valid.
    int getContribution(int worldTime, const ArrayReference<float>& accumulator);

    int getReferences(const Objects& references) const override;
    void read(M3GInputStream& stream, M3GObjectList& objects) override;

    Reference<KeyframeSequence> keyframeSequence;
    Reference<AnimationController> controller;

private:
    Reference<Object3D> getDublicate() const override;

    int targetProperty = 0;
    std::vector<float> sampleBuffer;
};

}  // namespace javax::microedition::m3g
