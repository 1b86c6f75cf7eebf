#include "tools/bundle/models/M3gWriter.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <bit>
#include <map>

#include "tools/bundle/models/Palette.h"

namespace bundle::models {
namespace {

constexpr std::array<std::uint8_t, 12> FILE_IDENTIFIER = {0xAB, 0x4A, 0x53, 0x52, 0x31, 0x38,
                                                          0x34, 0xBB, 0x0D, 0x0A, 0x1A, 0x0A};

enum ObjectType {
    HEADER = 0,
    GROUP = 9,
    TRIANGLE_STRIP_ARRAY = 11,
    MESH = 14,
    VERTEX_ARRAY = 20,
    VERTEX_BUFFER = 21
};

constexpr int ROOT_ID = 99;
constexpr int FIRST_MESH_ID = 100;
constexpr int NO_OBJECT = 0;
constexpr int EXPLICIT_SHORT_INDICES = 130;
constexpr int LARGEST_COMPONENT = 127;
constexpr int TEXTURE_CENTRE = Palette::TEXTURE_UNITS / 2;

/// Little-endian fields.
struct Fields {
    std::vector<std::uint8_t> bytes;

    Fields& u8(std::size_t value) {
        bytes.push_back(std::uint8_t(value));
        return *this;
    }
    Fields& u16(std::size_t value) { return u8(value).u8(value >> 8); }
    Fields& u32(std::size_t value) { return u16(value).u16(value >> 16); }
    Fields& real(double value) { return u32(std::bit_cast<std::uint32_t>(float(value))); }
    Fields& vector(Vector value) { return real(value.x).real(value.y).real(value.z); }
    Fields& append(const Fields& more) {
        bytes.insert(bytes.end(), more.bytes.begin(), more.bytes.end());
        return *this;
    }
    Fields& record(ObjectType type, const Fields& data) {
        return u8(type).u32(data.bytes.size()).append(data);
    }
};

/// The objects of a file, each of which may refer to the earlier ones.
struct Scene {
    Fields records;
    int lastIndex = 1;  ///< the header's

    int add(ObjectType type, const Fields& data) {
        records.record(type, data);
        return ++lastIndex;
    }
};

/// x, y, z, u and v as signed bytes.
using PackedVertex = std::array<int, 5>;

struct PackedMesh {
    Vector centre;
    double step = 0;  ///< model units for each step of a position byte
    std::vector<PackedVertex> vertices = {};
    std::vector<std::size_t> indices = {};
};

/// Fits the byte range round the mesh.
PackedMesh measured(const Mesh& mesh) {
    Vector low = mesh[0][0].position;
    Vector high = low;
    for (const Strip& strip : mesh) {
        for (const Vertex& vertex : strip) {
            const Vector point = vertex.position;
            low = {std::min(low.x, point.x), std::min(low.y, point.y), std::min(low.z, point.z)};
            high = {std::max(high.x, point.x), std::max(high.y, point.y), std::max(high.z, point.z)};
        }
    }

    const Vector reach = (high - low) * 0.5;
    return {low + reach, std::max({reach.x, reach.y, reach.z}) / LARGEST_COMPONENT};
}

PackedMesh packed(const Mesh& mesh) {
    PackedMesh result = measured(mesh);
    std::map<PackedVertex, std::size_t> known;

    for (const Strip& strip : mesh) {
        for (const Vertex& vertex : strip) {
            const Vector steps = (vertex.position - result.centre) * (1 / result.step);
            const Palette::TexturePoint texel = Palette::locate(vertex.colour, vertex.shade);
            const PackedVertex bytes = {int(std::lround(steps.x)), int(std::lround(steps.y)),
                                        int(std::lround(steps.z)), texel.u - TEXTURE_CENTRE,
                                        texel.v - TEXTURE_CENTRE};

            const auto [entry, isNew] = known.emplace(bytes, result.vertices.size());
            if (isNew) result.vertices.push_back(bytes);
            result.indices.push_back(entry->second);
        }
    }
    return result;
}

/// With no animation tracks and no user parameters.
Fields object(int userId = 0) {
    return Fields().u32(userId).u32(0).u32(0);
}

/// With no transform and no alignment; drawn, pickable, opaque and in every scope.
Fields node(int userId) {
    return object(userId).u8(false).u8(false).u8(true).u8(true).u8(255).u32(~0u).u8(false);
}

Fields vertexArray(const PackedMesh& mesh, int firstComponent, int components) {
    constexpr int COMPONENT_SIZE = 1;
    constexpr int PLAIN_VALUES = 0;

    Fields fields = object().u8(COMPONENT_SIZE).u8(components).u8(PLAIN_VALUES).u16(mesh.vertices.size());
    for (const PackedVertex& vertex : mesh.vertices) {
        for (int component = 0; component < components; ++component)
            fields.u8(vertex[firstComponent + component]);
    }
    return fields;
}

int addVertexBuffer(Scene& scene, const PackedMesh& mesh) {
    constexpr std::uint32_t WHITE = 0xFFFFFFFF;
    const int positions = scene.add(VERTEX_ARRAY, vertexArray(mesh, 0, 3));
    const int texels = scene.add(VERTEX_ARRAY, vertexArray(mesh, 3, 2));

    Fields fields = object().u32(WHITE);
    fields.u32(positions).vector(mesh.centre).real(mesh.step);
    fields.u32(NO_OBJECT).u32(NO_OBJECT);  // normals and colours
    fields.u32(1).u32(texels).vector({0.5, 0.5, 0}).real(1.0 / Palette::TEXTURE_UNITS);
    return scene.add(VERTEX_BUFFER, fields);
}

int addMesh(Scene& scene, const Mesh& mesh, int userId) {
    const PackedMesh data = packed(mesh);
    const int vertexBuffer = addVertexBuffer(scene, data);

    Fields strips = object().u8(EXPLICIT_SHORT_INDICES).u32(data.indices.size());
    for (const std::size_t index : data.indices) strips.u16(index);
    strips.u32(mesh.size());
    for (const Strip& strip : mesh) strips.u32(strip.size());
    const int indexBuffer = scene.add(TRIANGLE_STRIP_ARRAY, strips);

    // One submesh, to which the game gives its appearance.
    return scene.add(MESH, node(userId).u32(vertexBuffer).u32(1).u32(indexBuffer).u32(NO_OBJECT));
}

Fields section(const Fields& records) {
    constexpr int UNCOMPRESSED = 0;
    constexpr std::size_t FRAME_SIZE = 13;

    const std::size_t size = records.bytes.size();
    Fields fields = Fields().u8(UNCOMPRESSED).u32(size + FRAME_SIZE).u32(size).append(records);
    return fields.u32(adler32_z(1, fields.bytes.data(), fields.bytes.size()));
}

/// Version 1.0, no external references, no author.
Fields headerSection(std::size_t fileSize) {
    return section(Fields().record(HEADER, Fields().u8(1).u8(0).u8(false).u32(fileSize).u32(fileSize).u8(0)));
}

}  // namespace

std::vector<std::uint8_t> m3gFile(const std::vector<Mesh>& meshes) {
    Scene scene;
    Fields root = node(ROOT_ID).u32(meshes.size());
    int userId = FIRST_MESH_ID;
    for (const Mesh& mesh : meshes) root.u32(addMesh(scene, mesh, userId++));
    scene.add(GROUP, root);

    const Fields body = section(scene.records);
    const std::size_t fileSize = FILE_IDENTIFIER.size() + headerSection(0).bytes.size() + body.bytes.size();

    Fields file{{FILE_IDENTIFIER.begin(), FILE_IDENTIFIER.end()}};
    return file.append(headerSection(fileSize)).append(body).bytes;
}

}  // namespace bundle::models
