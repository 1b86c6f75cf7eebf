// Writes M3G files, among them one that holds every type of object.
#pragma once

#include <bit>
#include <string>
#include <vector>

namespace rida::testing {

/// Little-endian fields, one call after the other.
struct Fields {
    Fields& u8(auto... values) { return (put(values, 1), ...); }
    Fields& u16(auto... values) { return (put(values, 2), ...); }
    Fields& u32(auto... values) { return (put(values, 4), ...); }
    Fields& f32(auto... values) { return u32(std::bit_cast<int>(static_cast<float>(values))...); }

    Fields& raw(std::string_view more) {
        bytes += more;
        return *this;
    }

    Fields& put(unsigned value, int size) {
        for (int index = 0; index < size; ++index) bytes += static_cast<char>(value >> 8 * index);
        return *this;
    }

    std::string bytes;
};

/// The objects of the fixture by their index in the file, which is also their user ID.
enum FixtureIndex {
    SEQUENCE = 2,
    CONTROLLER,
    TRACK,
    UNKNOWN,
    INDEXED_IMAGE,
    RAW_IMAGE,
    TEXTURE,
    COMPOSITING,
    FOG,
    POLYGON,
    MATERIAL,
    APPEARANCE,
    POSITIONS,
    COLORS,
    TEX_COORDS,
    VERTICES,
    EXPLICIT_STRIPS,
    IMPLICIT_STRIPS,
    MESH,
    MORPHING,
    BONE,
    SKINNED,
    SPRITE,
    LIGHT,
    CAMERA,
    BACKGROUND,
    WORLD,
    STRAY_CAMERA
};

struct TestFile {
    struct Record {
        int type;
        Fields fields;
    };

    /// An object without tracks or parameters, and a node that is also enabled and not transformed.
    static Fields object(int userID) { return Fields().u32(userID, 0, 0); }
    static Fields node(int userID) { return object(userID).u8(0, 0).u8(1, 1, 255).u32(-1).u8(0); }

    static TestFile withEveryType();
    static std::string section(int compression, const std::string& stored, int uncompressedLength);

    std::string& record(FixtureIndex index) { return records[index - SEQUENCE].fields.bytes; }

    /// The first half of the records goes into a plain section, the rest into a compressed one.
    std::string bytes() const;

    std::vector<std::string> externalNames{};
    std::vector<Record> records{};
    std::string lastSection{};  ///< appended as it is
    int minorVersion = 0;
};

}  // namespace rida::testing
