// Draws for `Graphics3D` through the fixed-function pipeline of OpenGL ES 1.1, without lighting.
#pragma once

#include <optional>

#include "com/halvora/m3g/ClipVolume.h"
#include "com/halvora/m3g/RenderPath.h"

namespace com::halvora::m3g {

/// It always draws into the host's frame, also when the target is an image.
class OpenGLPath final : public RenderPath {
public:
    explicit OpenGLPath(const Graphics3D& context);

    void bindTarget(int hints) override;
    void releaseTarget() override;

    void viewportChanged() override;
    void cameraChanged() override;

    void clear(const Background& background) override;
    void drawSubmesh(const Submesh& submesh) override;

    /// Sprites do not show on this path.
    void drawSprite(const Sprite3D& /*sprite*/, const Transform& /*toWorld*/) override {}

private:
    void updateCameraVolume();
    bool isWhollyOutside(const Submesh& submesh) const;
    void drawBackgroundImage(const Background& background) const;
    void useTexture(Texture2D* texture);

    const Graphics3D& _context;

    /// The clip volume in the world's space, as the matrices that OpenGL holds make it; nothing before the
    /// camera's are loaded.
    std::optional<ClipVolume> _cameraVolume;

    /// What the last submesh was textured with; nothing when something else may have been bound since.
    std::optional<const Texture2D*> _lastTexture;
};

}  // namespace com::halvora::m3g
