// What can stand in a scene graph.
#pragma once

#include "javax/microedition/m3g/RayIntersection.h"
#include "javax/microedition/m3g/Transformable.h"

namespace javax::microedition::m3g {

class Graphics3D;
class SkinnedMesh;

class Node : public Transformable {
public:
    static constexpr int ALL_SCOPES = -1;

    bool isRenderingEnabled() const { return renderingEnabled; }
    void setRenderingEnable(bool enable) { renderingEnabled = enable; }

    /// Sets `out` to map this node's coordinates to the target's. False when they are not in one tree.
    bool getTransformTo(Node* target, Transform& out);

    /// Queues what there is to draw; `transform` maps this node's space to the world.
    virtual void render(Graphics3D& g3d, const Reference<Transform>& transform);

    /// Improves on `result` where the ray, given in this node's space, has a nearer hit.
    virtual void pick(int pickScope, const Ray& ray, RayIntersection& result);
    virtual bool pickable() const { return false; }

    /// Turns `skinTransform`, which holds the node's accumulated transform, into its skinning matrix, and
    /// likewise for all nodes below. `bits` is the width of the vertex coordinates.
    virtual void calculateFinalSkinMatrix(const Transform& matrix, int bits);

    bool isCompatible(const AnimationTrack& track) const override;
    void read(M3GInputStream& stream, M3GObjectList& objects) override;

    Node* parent = nullptr;
    bool renderingEnabled = true;
    bool pickingEnabled = true;
    int scope = ALL_SCOPES;
    float alphaFactor = 1;  ///< loaded and animated, but no renderer applies it

    // For a node that serves as a bone.
    Transform restTransform;
    Transform skinTransform;
    Transform::Ints skinMatrix;
    const SkinnedMesh* skinOwner = nullptr;  ///< the mesh that captured `restTransform`

protected:
    void applyProperty(int property, const ArrayReference<float>& value) override;

    // One step down in each traversal, from a node to one that it holds.
    static void renderChild(Node& child, Graphics3D& g3d, const Reference<Transform>& transform);
    static void pickChild(Node& child, int pickScope, const Ray& ray, RayIntersection& result);
    void skinChild(Node& child, const Transform& matrix, int bits) const;

private:
    bool searchTransformTo(Node& target, Transform& out);

    bool transformSearchActive = false;
};

}  // namespace javax::microedition::m3g
