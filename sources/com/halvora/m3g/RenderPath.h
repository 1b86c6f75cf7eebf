// The seam between `Graphics3D` and the renderers that draw for it.
#pragma once

#include "javax/microedition/m3g/Graphics3D.h"

namespace com::halvora::m3g {

using namespace javax::microedition::m3g;

/// A path reads the target, the viewport and the camera from its `Graphics3D`. It is called only while a
/// target is bound, and asked to draw only once there is a camera.
class RenderPath {
public:
    /// Every index names a vertex that has a position.
    struct Submesh {
        VertexBuffer& vertices;
        TriangleStripArray& strips;
        const Appearance& appearance;
        const Transform& toWorld;
        int scope;
        const SkinnedMesh* skin;  ///< null for a plain mesh
    };

    virtual ~RenderPath() = default;

    /// The viewport covers all that may be drawn into at this moment.
    virtual void bindTarget(int hints) = 0;
    virtual void releaseTarget() = 0;

    virtual void viewportChanged() = 0;
    virtual void cameraChanged() = 0;

    virtual void clear(const Background& background) = 0;
    virtual void drawSubmesh(const Submesh& submesh) = 0;

    /// The sprite has an image and an appearance.
    virtual void drawSprite(const Sprite3D& sprite, const Transform& toWorld) = 0;
};

}  // namespace com::halvora::m3g
