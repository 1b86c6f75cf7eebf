// A node that holds a projection.
#pragma once

#include "javax/microedition/m3g/Node.h"

namespace javax::microedition::m3g {

class Camera final : public Node {
public:
    static constexpr int GENERIC = 48;
    static constexpr int PARALLEL = 49;
    static constexpr int PERSPECTIVE = 50;

    void setPerspective(float degrees, float aspect, float nearDistance, float farDistance);

    /// Copies the matrix unless `transform` is null, and answers the kind of projection.
    int getProjection(const Reference<Transform>& transform) const;
    const Transform& getProjection() const { return projectionMatrix; }

    bool isCompatible(const AnimationTrack& track) const override;
    void read(M3GInputStream& stream, M3GObjectList& objects) override;

    int projectionType = PARALLEL;
    Transform projectionMatrix;
    float fovy = 0;  ///< degrees from bottom to top, or the height of a parallel view
    float aspectRatio = 0;
    float near = 0.1F;
    float far = 1;
    int spriteDepthOffset = 0;  ///< added to every depth by the software renderer

private:
    void applyProperty(int property, const ArrayReference<float>& value) override;
    Reference<Object3D> getDublicate() const override;

    void setProjection(int type, float height, float aspect, float nearDistance, float farDistance);
    void setGeneric(const Transform& matrix);
    void rebuildProjection();
};

}  // namespace javax::microedition::m3g
