// Lights the vertices of a submesh.
#pragma once

#include <span>

#include "javax/microedition/m3g/Graphics3D.h"
#include "javax/microedition/m3g/Material.h"

namespace com::halvora::m3g {

/// The lights of a context that reach one submesh. A spot light is lit as an omni light.
class SoftwareLighting {
public:
    using Vertex = javax::microedition::m3g::VertexBuffer::Vertex;

    /// The length of a vertex's view normal.
    static constexpr int NORMAL_BITS = 20;

    SoftwareLighting(const javax::microedition::m3g::Graphics3D& g3d,
                     const javax::microedition::m3g::Material& material, int scope)
        : _g3d(g3d), _material(material), _scope(scope) {}

    /// Whether any of the lights needs the vertices' positions and normals in view space.
    bool needsViewSpace() const;

    /// Turns each vertex's own colour into its lit one.
    void apply(std::span<Vertex> vertices) const;

private:
    using Light = javax::microedition::m3g::Light;
    using Transform = javax::microedition::m3g::Transform;

    const Light* lightIn(int slot) const;
    void applyDirectionalLight(const Light& light, const Transform& lightToView,
                               std::span<Vertex> vertices) const;
    void applyOmniLight(const Light& light, const Transform& lightToView, std::span<Vertex> vertices) const;

    /// `strength` is in 256ths.
    void addLight(Vertex& vertex, const Light& light, int materialColour, std::int64_t strength) const;

    const javax::microedition::m3g::Graphics3D& _g3d;
    const javax::microedition::m3g::Material& _material;
    int _scope;
};

}  // namespace com::halvora::m3g
