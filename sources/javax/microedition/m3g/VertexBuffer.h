// The vertex arrays of a mesh, with each renderer's working copy of them.
#pragma once

#include <algorithm>
#include <cstdint>

#include "com/halvora/m3g/OpenGLName.h"
#include "javax/microedition/m3g/Transform.h"
#include "javax/microedition/m3g/VertexArray.h"

namespace com::halvora::m3g {
class SoftwareFog;
}

namespace javax::microedition::m3g {

class SkinnedMesh;

/// Whether `updateBuffer` last enabled or disabled each of OpenGL's client arrays.
enum class ClientArrayState { Unknown, Enabled, Disabled };
inline ClientArrayState vertexBufferState = ClientArrayState::Unknown;
inline ClientArrayState colorBufferState = ClientArrayState::Unknown;
inline ClientArrayState texCoordBufferState = ClientArrayState::Unknown;

void ClearVertexBufferStates();

class VertexBuffer final : public Object3D {
public:
    /// The software renderer's working record.
    struct Vertex {
        /// Sets `screenX` and `screenY` from `x`, `y` and `w`.
        void project() {
            const auto divided = [this](std::int64_t coordinate) {
                return w == 0 ? 0
                              : static_cast<int>(
                                    std::clamp<std::int64_t>((coordinate << 8) / w, INT32_MIN, INT32_MAX));
            };
            screenX = divided(x);
            screenY = divided(y);
        }

        std::uint32_t argb = 0;
        int reserved = 0;
        int x = 0, y = 0;              ///< on the screen, before the division by `w`
        int z = 0;                     ///< depth, 20.12
        int w = 0;                     ///< 0 marks a vertex that cannot be drawn
        int screenX = 0, screenY = 0;  ///< 28.4
        std::array<int, 3> viewPosition{};
        std::array<int, 3> viewNormal{};
        int red = 0, green = 0, blue = 0, alpha = 0;  ///< 8.8
        int fog = 0;                                  ///< 16.16; 1.0 is no fog
        int s = 0, t = 0;                             ///< 16.16
    };

    /// A vertex as OpenGL gets it.
    struct StagedVertex {
        std::array<float, 3> position{};
        std::array<std::uint8_t, 4> rgba{};
        std::array<float, 2> texCoord{};
    };

    /// That of the first array present: positions, normals, colours, texture coordinates.
    int getVertexCount() const;

    /// The bias is shared, not copied, and may be null.
    void setPositions(const Reference<VertexArray>& array, float scale, const ArrayReference<float>& bias);
    void setColors(const Reference<VertexArray>& array);

    /// Any unit but 0 is ignored. The bias is copied; null keeps the previous one.
    void setTexCoords(int index, const Reference<VertexArray>& array, float scale,
                      const ArrayReference<float>& bias);

    // The arrays to draw with: null where one is absent, or has the wrong length or shape for its role.
    const VertexArray* usablePositions() const;
    const VertexArray* usableNormals() const;
    const VertexArray* usableColors() const;
    const VertexArray* usableTexCoords() const;

    /// Scales by `scale`, then moves by the position bias.
    Transform scaleAndBias(float scale) const;

    /// Maps the float copy of the positions to the mesh's space.
    Transform positionTransform() const;

    /// How the texture coordinates of unit 0 are drawn: the bias plus the factor times the float copy.
    struct TexCoordMapping {
        std::array<float, 2> at(int vertex) const {
            const float* value = values + std::ptrdiff_t{vertex} * stride;
            return {bias[0] + factor * value[0], bias[1] + factor * value[1]};
        }

        const float* values;
        int stride;
        float factor;
        std::array<float, 2> bias;
    };
    TexCoordMapping texCoordMapping() const;

    // One vertex as it is drawn, from the usable array of that role.
    std::array<std::uint8_t, 4> rgbaAt(int vertex) const {
        std::array<std::uint8_t, 4> rgba{0, 0, 0, 0xFF};
        const std::size_t first = std::size_t(vertex) * colors->componentCount;
        std::copy_n(colors->byteValues.data() + first, colors->componentCount, rgba.begin());
        return rgba;
    }
    std::array<float, 2> texCoordAt(int vertex) const { return texCoordMapping().at(vertex); }

    /// Readies OpenGL to draw from this buffer: uploads what has changed, sets the client arrays and
    /// multiplies `positionTransform` onto the model-view matrix. A skin is drawn from client memory, in its
    /// rest pose.
    void updateBuffer(const SkinnedMesh* skin);

    // For the software renderer: each fills its share of `vertices`. The positions must be usable.
    /// Also gives each vertex its factor in `fog`, which is computed once here rather than once for each of
    /// its triangles.
    void transformToScreen(Transform modelToScreen, const com::halvora::m3g::SoftwareFog& fog);
    void transformToView(const Transform& modelToView);

    /// A box round the float copy of the positions.
    struct Bounds {
        std::array<float, 3> least{};
        std::array<float, 3> most{};
    };

    /// Kept until the positions change. They must be usable.
    const Bounds& positionBounds();

    bool isCompatible(const AnimationTrack& track) const override;
    void read(M3GInputStream& stream, M3GObjectList& objects) override;

    ArrayReference<float> positionBias;
    float positionScale = 1;
    ArrayReference<float> texCoordBias;
    float texCoordScale = 0;
    Reference<VertexArray> positions;
    Reference<VertexArray> normals;
    Reference<VertexArray> colors;
    Reference<VertexArray> texCoords;
    int defaultColor = static_cast<int>(0xFFFFFFFF);  ///< of every vertex, when there is no colour array

    std::vector<StagedVertex> stagedVertices;
    std::vector<Vertex> vertices;  ///< at least one for each vertex

private:
    /// The version of an array that was staged last.
    class StagedVersion {
    public:
        void forget() { _isKnown = false; }

        /// Whether there is an array and it has to be staged, which the caller then does.
        bool catchUp(const VertexArray* array);

    private:
        bool _isKnown = false;
        int _version = 0;
    };

    void applyProperty(int property, const ArrayReference<float>& value) override;
    Reference<Object3D> getDublicate() const override;

    const VertexArray* ifUsable(const Reference<VertexArray>& array, int fewest, int most) const;
    void readTexCoords(M3GInputStream& stream, M3GObjectList& objects);
    void ensureWorkingBlock();
    void stage();
    void setClientArrays(std::uintptr_t start) const;

    com::halvora::m3g::OpenGLName bufferName{com::halvora::m3g::OpenGLName::Kind::VertexBuffer};
    StagedVersion positionsVersion;
    StagedVersion colorsVersion;
    StagedVersion texCoordsVersion;
    StagedVersion boundsVersion;
    Bounds bounds;
    bool uploadPending = false;
};

}  // namespace javax::microedition::m3g
