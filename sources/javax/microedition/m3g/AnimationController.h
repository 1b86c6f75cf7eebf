// Maps world time to the time of keyframe sequences, and weighs their effect.
#pragma once

#include "javax/microedition/m3g/Object3D.h"

namespace javax::microedition::m3g {

class AnimationController final : public Object3D {
public:
    /// The sequence time at a world time.
    float getPosition(int worldTime) const;
    float getWeight() const { return weight; }

    bool isActive(int worldTime) const;

    /// These answer `FOREVER` once the active interval is over.
    int timeToActivation(int worldTime) const;
    int timeToDeactivation(int worldTime) const;

    void read(M3GInputStream& stream, M3GObjectList& objects) override;

    int activeIntervalStart = 0;
    int activeIntervalEnd = 0;  ///< just outside; equal to the start means always active
    float weight = 1;
    float speed = 1;
    float refSequenceTime = 0;  ///< the position at `refWorldTime`
    int refWorldTime = 0;

private:
    Reference<Object3D> getDublicate() const override;
};

}  // namespace javax::microedition::m3g
