// An object with a local transformation: translation x orientation x scale x matrix.
#pragma once

#include <optional>

#include "com/halvora/m3g/Quaternion.h"
#include "javax/microedition/m3g/Object3D.h"
#include "javax/microedition/m3g/Transform.h"

namespace javax::microedition::m3g {

using Vector3 = std::array<float, 3>;

class Transformable : public Object3D {
public:
    void setTranslation(float tx, float ty, float tz) { translation = {tx, ty, tz}; }

    /// Copies the general matrix; null stands for the identity.
    void setTransform(const Reference<Transform>& transform);

    /// False when composing would be wasted work.
    bool hasCompositeTransform() const {
        return generalTransform || hasTranslation() || hasOrientation() || hasScale();
    }
    void getCompositeTransform(Transform& out) const;

    bool hasTranslation() const { return translation != Vector3{0, 0, 0}; }
    bool hasOrientation() const { return orientation != com::halvora::m3g::Quaternion(); }
    bool hasScale() const { return scale != Vector3{1, 1, 1}; }

    bool isCompatible(const AnimationTrack& track) const override;
    void read(M3GInputStream& stream, M3GObjectList& objects) override;

    std::optional<Transform> generalTransform;
    com::halvora::m3g::Quaternion orientation;
    Vector3 scale{1, 1, 1};
    Vector3 translation{0, 0, 0};

protected:
    void applyProperty(int property, const ArrayReference<float>& value) override;
};

}  // namespace javax::microedition::m3g
