#include "tests/m3g/Fixture.h"

#include <zlib.h>

namespace rida::testing {
namespace {

const Bytef* bytesOf(const std::string& text) {
    return reinterpret_cast<const Bytef*>(text.data());
}

std::string framed(int type, const std::string& fields) {
    return Fields().u8(type).u32(fields.size()).raw(fields).bytes;
}

std::string plainSection(const std::string& data) {
    return TestFile::section(0, data, static_cast<int>(data.size()));
}

std::string compressedSection(const std::string& data) {
    uLongf length = compressBound(data.size());
    std::string packed(length, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &length, bytesOf(data), data.size());
    return TestFile::section(1, packed.substr(0, length), static_cast<int>(data.size()));
}

}  // namespace

std::string TestFile::section(int compression, const std::string& stored, int uncompressedLength) {
    Fields frame = Fields().u8(compression).u32(stored.size() + 13, uncompressedLength).raw(stored);
    return frame.u32(adler32(1, bytesOf(frame.bytes), frame.bytes.size())).bytes;
}

std::string TestFile::bytes() const {
    std::string external;
    for (const std::string& name : externalNames) external += framed(255, name + '\0');

    std::string halves[2];
    for (std::size_t index = 0; index < records.size(); ++index) {
        halves[2 * index / records.size()] += framed(records[index].type, records[index].fields.bytes);
    }

    const std::string body = (external.empty() ? "" : plainSection(external)) + plainSection(halves[0]) +
                             compressedSection(halves[1]) + lastSection;
    const auto start = [&](std::size_t size) {
        const Fields header = Fields().u8(1, minorVersion, !external.empty()).u32(size, size).u8(0);
        return "\xABJSR184\xBB\r\n\x1A\n" + plainSection(framed(0, header.bytes));
    };
    return start(start(0).size() + body.size()) + body;
}

TestFile TestFile::withEveryType() {
    const auto mesh = [](int id) { return node(id).u32(VERTICES, 1, IMPLICIT_STRIPS, APPEARANCE); };

    // clang-format off
    return {.records = {
        {19, object(SEQUENCE).u8(176, 193, 1).u32(1000, 0, 1, 3, 2).f32(1, 0, -8).f32(2, 0, 0)
                 .u32(0).u8(0, 0, 0).u32(500).u8(255, 0, 0)},
        {1, object(CONTROLLER).f32(2, 1).u32(10, 5000).f32(50).u32(100)},
        {2, object(TRACK).u32(SEQUENCE, CONTROLLER, 275)},
        {23, Fields().raw("from a later version")},
        {10, object(INDEXED_IMAGE).u8(99, 0).u32(2, 1).u32(6).u8(1, 2, 3, 4, 5, 6).u32(2).u8(1, 0)},
        {10, object(RAW_IMAGE).u8(100, 0).u32(1, 1).u32(0).u32(4).u8(10, 20, 30, 40)},
        {17, object(TEXTURE).u8(0, 0).u32(INDEXED_IMAGE).u8(1, 2, 3).u8(228, 240, 241, 210, 209)},
        {6, object(COMPOSITING).u8(1, 0, 1, 0).u8(65, 255).f32(1.5, -2)},
        {7, object(FOG).u8(10, 20, 30).u8(80).f32(0.25)},
        {8, object(POLYGON).u8(162, 164, 169).u8(1, 0, 1)},
        {13, object(MATERIAL).u8(1, 2, 3).u8(4, 5, 6, 7).u8(8, 9, 10).u8(11, 12, 13).f32(64).u8(1)},
        {3, object(APPEARANCE).u8(3).u32(COMPOSITING, FOG, POLYGON, MATERIAL).u32(2, TEXTURE, 0)},
        {20, object(POSITIONS).u8(2, 3, 1).u16(4).u16(-1, -1, 0, 2, 0, 0, -2, 2, 0, 2, 0, 0)},
        {20, object(COLORS).u8(1, 3, 1).u16(4).u8(100, 0, 0, 100, 0, 0, 0, 1, 0, 0, 0, 2)},
        {20, object(TEX_COORDS).u8(1, 3, 0).u16(4).u8(0, 0, 9, 4, 0, 9, 0, 4, 9, 4, 4, 9)},
        {21, object(VERTICES).u8(1, 2, 3, 4).u32(POSITIONS).f32(0, 0, 0.5, 1.0 / 1024).u32(0, COLORS)
                 .u32(2).u32(TEX_COORDS).f32(0.5, 0, 0, 0.25).u32(COLORS).f32(9, 9, 9, 9)},
        {11, object(EXPLICIT_STRIPS).u8(129).u32(4).u8(0, 1, 2, 3).u32(1, 4)},
        {11, object(IMPLICIT_STRIPS).u8(2).u16(1).u32(1, 3)},
        {14, Fields().u32(MESH, 2, 0, TRACK).u32(1, 7, 3).raw("abc")
                 .u8(1).f32(1, 2, 3).f32(2, 2, 2).f32(90, 0, 0, 5).u8(0).u8(1, 0, 51).u32(6).u8(0)
                 .u32(VERTICES, 2, EXPLICIT_STRIPS, APPEARANCE, IMPLICIT_STRIPS, 0)},
        {15, mesh(MORPHING).u32(1, VERTICES).f32(0.75)},
        {9, node(BONE).u32(1, 0)},
        {16, mesh(SKINNED).u32(BONE).u32(2).u32(BONE, 1, 2, 10).u32(BONE, 0, 4, 0)},
        {18, node(SPRITE).u32(RAW_IMAGE, APPEARANCE).u8(1).u32(1, 2, -3, 4)},
        {12, node(LIGHT).f32(1, 2, 3).u8(128, 128, 128).u8(131).f32(0.5, 30, 8).raw("padding")},
        {5, node(CAMERA).u8(49).f32(2, 1, 0, 1)},
        {4, object(BACKGROUND).u8(10, 20, 30, 40).u32(RAW_IMAGE).u8(33, 32).u32(1, 2, 3, 4).u8(0, 1)},
        {22, node(WORLD).u32(6, MESH, MORPHING, SKINNED, SPRITE, LIGHT, CAMERA).u32(CAMERA, BACKGROUND)},
        {5, object(STRAY_CAMERA).u8(0, 1).f32(1, 0, 0, 5, 0, 1, 0, 6, 0, 0, 1, 7, 0, 0, 0, 1)
                .u8(0, 1, 0).u32(-1).u8(1, 145, 145).u32(LIGHT, 0)
                .u8(48).f32(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16)},
    }};
    // clang-format on
}

}  // namespace rida::testing
