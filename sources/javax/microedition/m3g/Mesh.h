// A node of triangles: one vertex buffer, and for each submesh its indices and its appearance.
#pragma once

#include "javax/microedition/m3g/Appearance.h"
#include "javax/microedition/m3g/Node.h"
#include "javax/microedition/m3g/TriangleStripArray.h"
#include "javax/microedition/m3g/VertexBuffer.h"

namespace javax::microedition::m3g {

class Mesh : public Node {
public:
    using IndexBuffers = ArrayReference<Reference<IndexBuffer>>;
    using Appearances = ArrayReference<Reference<Appearance>>;

    Mesh() = default;
    Mesh(const Reference<VertexBuffer>& vertices, const IndexBuffers& submeshes, const Appearances& looks);
    Mesh(const Reference<VertexBuffer>& vertices, const Reference<IndexBuffer>& submesh,
         const Reference<Appearance>& look);

    /// The arrays are shared, not copied: `setAppearance` shows in every mesh that was built over them.
    void init(const Reference<VertexBuffer>& vertices, const IndexBuffers& submeshes,
              const Appearances& looks);

    int getSubmeshCount() const { return static_cast<int>(indexBuffers.span().size()); }
    Reference<VertexBuffer> getVertexBuffer() const { return vertexBuffer; }
    Reference<IndexBuffer> getIndexBuffer(int index) const { return indexBuffers[index]; }
    Reference<Appearance> getAppearance(int index) const { return appearances[index]; }
    void setAppearance(int index, const Reference<Appearance>& appearance) {
        appearances[index] = appearance;
    }

    /// Whether the two are there, with a position for every index.
    static bool formTriangles(const Reference<VertexBuffer>& vertices, const Reference<IndexBuffer>& submesh);

    /// A submesh without an appearance is picked, but not drawn.
    void render(Graphics3D& g3d, const Reference<Transform>& transform) override;
    void pick(int pickScope, const Ray& ray, RayIntersection& result) override;
    bool pickable() const override { return pickingEnabled; }

    /// The distance along `direction` at which a ray from `origin` meets the triangle that the edges span
    /// from (0, 0, 0), its border included; -1 when it misses.
    static float rayTriangleIntersect(const Vector3& edge1, const Vector3& edge2, const Vector3& direction,
                                      const Vector3& origin);

    int getReferences(const Objects& references) const override;
    void read(M3GInputStream& stream, M3GObjectList& objects) override;

protected:
    Reference<Object3D> getDublicate() const override;

    void queueSubmeshes(Graphics3D& g3d, const Reference<Transform>& transform, const SkinnedMesh* skin);

    Reference<VertexBuffer> vertexBuffer;
    IndexBuffers indexBuffers;
    Appearances appearances;

private:
    const Appearance* appearanceOf(int index) const {
        return appearances.hasIndex(index) ? appearances[index].get() : nullptr;
    }
    void pickSubmesh(int index, const Ray& ray, RayIntersection& result);
};

}  // namespace javax::microedition::m3g
