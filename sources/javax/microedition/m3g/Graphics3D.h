// The one 3D render context: bind a target, render a world into it, release it.
#pragma once

#include <memory>

#include "java/util/Hashtable.h"
#include "javax/microedition/lcdui/Graphics.h"
#include "javax/microedition/m3g/Light.h"
#include "javax/microedition/m3g/Mesh.h"
#include "javax/microedition/m3g/World.h"

namespace com::halvora::m3g {
class RenderPath;
}

namespace javax::microedition::m3g {

class Sprite3D;

/// Holds what both renderers share, and leaves the drawing to a `RenderPath`. Nothing is drawn while no
/// target is bound.
class Graphics3D final : public java::lang::Object {
public:
    // Hints for `bindTarget`.
    static constexpr int ANTIALIAS = 2;
    static constexpr int DITHER = 4;
    static constexpr int TRUE_COLOR = 8;
    static constexpr int OVERWRITE = 16;

    static constexpr int LIGHT_SLOTS = 8;

    /// The context, while a handle to it exists.
    static inline Graphics3D* instance = nullptr;

    static Reference<Graphics3D> getInstance();
    static Reference<java::util::Hashtable> getProperties();

    ~Graphics3D() override;

    /// Binds a 2D `Graphics`, whose clip becomes the viewport, or an `Image2D`. Anything else binds nothing.
    void bindTarget(const Reference<Object>& newTarget, bool depthBuffer, int hints);
    void releaseTarget();

    /// In pixels from the top left corner of the target's surface.
    void setViewport(int x, int y, int width, int height);

    /// `transform` places the camera in the world; null stands for the identity.
    void setCamera(const Reference<Camera>& newCamera, const Reference<Transform>& transform);
    void resetLights();

    /// Null clears as a default `Background` does.
    void clear(const Reference<Background>& background);

    /// Clears, and draws the world through its active camera. The transformations of the world itself and of
    /// the camera's parents are not applied.
    void render(const Reference<World>& world);

    /// Draws one submesh at once; `transform` maps it to the world.
    void render(const Reference<VertexBuffer>& vertices, const Reference<IndexBuffer>& triangles,
                const Reference<Appearance>& appearance, const Reference<Transform>& transform, int scope,
                const SkinnedMesh* skin);

    // Nodes queue themselves through these, and must live until `renderItems`.
    void addRenderingItem(const Mesh& mesh, int submeshIndex, const Reference<Transform>& transform,
                          int scope, const SkinnedMesh* skin);
    void addRenderingItem(const Sprite3D& sprite, const Reference<Transform>& transform);

    /// Sorts, draws and empties the queue.
    void renderItems();

    /// Rebuilds `screenMatrix` and `viewToScreen`.
    void updateScreenMatrix();

    /// Multiplies onto OpenGL's current matrix.
    static void transformGL(const Transform& transform);

    // While a target is bound, exactly one of these is it.
    lcdui::Graphics* targetGraphics = nullptr;
    Image2D* targetImage = nullptr;

    lcdui::Rect viewport;
    bool depthBufferEnabled = true;
    float depthRangeNear = 0;
    float depthRangeFar = 1;

    Reference<Camera> camera;
    Transform viewTransform;  ///< from the world to the camera
    Transform projection;
    Transform screenMatrix;  ///< from the camera to pixels from the viewport's corner
    Transform viewToScreen;  ///< from the world to the same
    bool screenMatrixDirty = true;

    /// Rendering a world empties the slots and gathers no lights, so worlds are drawn unlit.
    std::array<Reference<Light>, LIGHT_SLOTS> lightSlots;
    std::array<Transform, LIGHT_SLOTS> lightTransforms;
    int lightCount = 0;

private:
    /// A submesh or a sprite.
    struct RenderItem {
        const Sprite3D* sprite = nullptr;
        const Mesh* mesh = nullptr;
        int submeshIndex = 0;
        Reference<Transform> transform;
        const SkinnedMesh* skinnedMesh = nullptr;
        int scope = 0;

        // The sort key.
        int layer = 0;
        bool blended = false;
        const Texture2D* texture = nullptr;
    };

    Graphics3D();

    /// The renderer at work; null while there is nothing to draw into.
    com::halvora::m3g::RenderPath* path() const;

    void sortRenderingItems();
    void draw(const RenderItem& item);

    Reference<Object> target;
    std::unique_ptr<com::halvora::m3g::RenderPath> openGLPath;
    std::unique_ptr<com::halvora::m3g::RenderPath> softwarePath;

    // Both keep their capacity from frame to frame.
    std::vector<RenderItem> renderItemPool;
    std::vector<const RenderItem*> renderOrder;
};

}  // namespace javax::microedition::m3g
