#include "javax/microedition/m3g/Mesh.h"

#include "com/halvora/m3g/M3GObjectList.h"
#include "javax/microedition/m3g/Graphics3D.h"

namespace javax::microedition::m3g {
namespace {

using com::halvora::memory::arrayOf;

constexpr float MISS = -1;

Vector3 difference(const Vector3& a, const Vector3& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

Vector3 cross(const Vector3& a, const Vector3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

float dot(const Vector3& a, const Vector3& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

Vector3 rawPosition(const VertexArray& positions, int vertex) {
    const auto component = [&](int axis) { return static_cast<float>(positions.valueAt(vertex, axis)); };
    return {component(0), component(1), component(2)};
}

}  // namespace

Mesh::Mesh(const Reference<VertexBuffer>& vertices, const IndexBuffers& submeshes, const Appearances& looks) {
    init(vertices, submeshes, looks);
}

Mesh::Mesh(const Reference<VertexBuffer>& vertices, const Reference<IndexBuffer>& submesh,
           const Reference<Appearance>& look) {
    init(vertices, arrayOf({submesh}), arrayOf({look}));
}

void Mesh::init(const Reference<VertexBuffer>& vertices, const IndexBuffers& submeshes,
                const Appearances& looks) {
    vertexBuffer = vertices;
    indexBuffers = submeshes;
    appearances = looks;
}

bool Mesh::formTriangles(const Reference<VertexBuffer>& vertices, const Reference<IndexBuffer>& submesh) {
    return vertices && vertices->usablePositions() && submesh &&
           submesh->strips().fits(vertices->getVertexCount());
}

void Mesh::render(Graphics3D& g3d, const Reference<Transform>& transform) {
    queueSubmeshes(g3d, transform, nullptr);
}

void Mesh::queueSubmeshes(Graphics3D& g3d, const Reference<Transform>& transform, const SkinnedMesh* skin) {
    for (int index = 0; index < getSubmeshCount(); ++index) {
        if (appearanceOf(index) && formTriangles(vertexBuffer, indexBuffers[index])) {
            g3d.addRenderingItem(*this, index, transform, ALL_SCOPES, skin);
        }
    }
}

void Mesh::pick(int /*pickScope*/, const Ray& ray, RayIntersection& result) {
    if (!vertexBuffer) return;

    // Moving the ray is cheaper than scaling every vertex, and distances along it stay the same.
    const Ray rawRay = ray.inside(vertexBuffer->scaleAndBias(vertexBuffer->positionScale));
    for (int index = 0; index < getSubmeshCount(); ++index) {
        if (formTriangles(vertexBuffer, indexBuffers[index])) pickSubmesh(index, rawRay, result);
    }
}

void Mesh::pickSubmesh(int index, const Ray& ray, RayIntersection& result) {
    const VertexArray& positions = *vertexBuffer->positions;
    const Appearance* appearance = appearanceOf(index);
    const int culling =
        appearance ? appearance->effectivePolygonMode().effectiveCulling() : PolygonMode::CULL_BACK;

    indexBuffers[index]->strips().forEachTriangle(
        [&](const TriangleStripArray::Triangle& triangle, bool isOdd) {
            const Vector3 corner = rawPosition(positions, triangle[0]);
            const Vector3 edge1 = difference(rawPosition(positions, triangle[1]), corner);
            const Vector3 edge2 = difference(rawPosition(positions, triangle[2]), corner);

            const bool meetsFront = (dot(cross(edge1, edge2), ray.direction) < 0) != isOdd;
            if (culling == (meetsFront ? PolygonMode::CULL_FRONT : PolygonMode::CULL_BACK)) return;

            const float distance =
                rayTriangleIntersect(edge1, edge2, ray.direction, difference(ray.origin, corner));
            if (distance >= 0 && (result.distance < 0 || distance < result.distance))
                result = {this, index, distance};
        });
}

float Mesh::rayTriangleIntersect(const Vector3& edge1, const Vector3& edge2, const Vector3& direction,
                                 const Vector3& origin) {
    const Vector3 normal = cross(edge1, edge2);
    const float determinant = dot(direction, normal);
    if (determinant == 0) return MISS;

    const float reciprocal = 1 / determinant;
    const Vector3 sweep = cross(direction, origin);
    const float u = dot(edge2, sweep) * reciprocal;
    const float v = -dot(edge1, sweep) * reciprocal;
    return u >= 0 && v >= 0 && u + v <= 1 ? -dot(normal, origin) * reciprocal : MISS;
}

int Mesh::getReferences(const Objects& references) const {
    int count = addReference(references, Node::getReferences(references), vertexBuffer);
    for (const auto& submesh : indexBuffers) count = addReference(references, count, submesh);
    for (const auto& appearance : appearances) count = addReference(references, count, appearance);
    return count;
}

Reference<Object3D> Mesh::getDublicate() const {
    return makeReference<Mesh>(vertexBuffer, indexBuffers, appearances);
}

void Mesh::read(M3GInputStream& stream, M3GObjectList& objects) {
    Node::read(stream, objects);
    vertexBuffer = objects.read<VertexBuffer>(stream);
    if (!stream.require(vertexBuffer != nullptr, "a mesh has no vertex buffer")) return;

    const int count = stream.readCount(2 * M3GObjectList::INDEX_SIZE);
    indexBuffers = makeArray<Reference<IndexBuffer>>(count);
    appearances = makeArray<Reference<Appearance>>(count);
    for (int index = 0; index < count; ++index) {
        const auto submesh = objects.read<IndexBuffer>(stream);
        if (!stream.require(submesh != nullptr, "a submesh has no index buffer")) return;
        stream.require(submesh->strips().fits(vertexBuffer->getVertexCount()),
                       "a submesh names a vertex that its mesh lacks");

        indexBuffers[index] = submesh;
        appearances[index] = objects.read<Appearance>(stream);
    }
}

}  // namespace javax::microedition::m3g
