#include "com/halvora/m3g/M3GFile.h"

#include "com/halvora/zip/InflaterInputStream.h"
#include "java/io/ByteArrayInputStream.h"
#include "javax/microedition/m3g/AnimationTrack.h"
#include "javax/microedition/m3g/Light.h"
#include "javax/microedition/m3g/Loader.h"
#include "javax/microedition/m3g/MorphingMesh.h"
#include "javax/microedition/m3g/SkinnedMesh.h"
#include "javax/microedition/m3g/Sprite3D.h"
#include "javax/microedition/m3g/World.h"

namespace com::halvora::m3g {
namespace {

using namespace javax::microedition::m3g;

constexpr int UNCOMPRESSED = 0;
constexpr int ZLIB = 1;

/// The compression byte, two lengths and the checksum.
constexpr int SECTION_FRAME_SIZE = 13;

/// DEFLATE cannot do better, so a section that claims more is damaged.
constexpr std::int64_t BEST_COMPRESSION_RATIO = 1032;
constexpr int LARGEST_INFLATED_SECTION = 64 << 20;

template <typename T>
Reference<Object3D> make() {
    return makeReference<T>();
}

/// By object type, from 1 on.
constexpr std::array FACTORIES{
    make<AnimationController>,
    make<AnimationTrack>,
    make<Appearance>,
    make<Background>,
    make<Camera>,
    make<CompositingMode>,
    make<Fog>,
    make<PolygonMode>,
    make<Group>,
    make<Image2D>,
    make<TriangleStripArray>,
    make<Light>,
    make<Material>,
    make<Mesh>,
    make<MorphingMesh>,
    make<SkinnedMesh>,
    make<Texture2D>,
    make<Sprite3D>,
    make<KeyframeSequence>,
    make<VertexArray>,
    make<VertexBuffer>,
    make<World>,
};

Reference<Object3D> makeObject(int type) {
    return type >= 1 && type <= std::ssize(FACTORIES) ? FACTORIES[type - 1]() : nullptr;
}

/// Confines the stream to the next record while it lives, and then goes on from that record's end.
class Record {
public:
    explicit Record(M3GInputStream& stream)
        : type(stream.readByte()), _stream(stream), _outerLimit(stream.getLimit()) {
        const int length = stream.readCount(1);
        stream.setLimit(stream.getPosition() + length);
    }

    ~Record() {
        _stream.skip(_stream.available());
        _stream.setLimit(_outerLimit);
    }

    const int type;

private:
    M3GInputStream& _stream;
    int _outerLimit;
};

/// Null unless the bytes inflate to the whole length.
ArrayReference<char> inflate(const ArrayReference<char>& compressed, int length) {
    if (length < 0 || length > LARGEST_INFLATED_SECTION) return nullptr;
    if (length > BEST_COMPRESSION_RATIO * compressed.length()) return nullptr;

    const ArrayReference<char> bytes = makeArray<char>(length);
    zip::InflaterInputStream inflater(makeReference<java::io::ByteArrayInputStream>(compressed), false);
    return inflater.readInto(bytes.span()) == length ? bytes : nullptr;
}

}  // namespace

M3GFile::M3GFile(const ArrayReference<char>& data) {
    M3GInputStream file(data);
    for (const int expected : Loader::M3G_IDENTIFIER) {
        constexpr int END_OF_DATA = -1;
        const int actual = file.read();
        file.require(actual != END_OF_DATA, "it is cut short, within its identifier");
        file.require(actual == expected, "it is neither an M3G file nor a PNG image");
    }
    readSections(file);
    failure = file.getFailure();
}

void M3GFile::readSections(M3GInputStream& file) {
    M3GObjectList list;
    list.add(nullptr);  // index 0 is the null reference

    header.read(file, list);
    file.require(header.totalFileSize >= 0 && header.totalFileSize <= file.getLimit(),
                 "it is cut short: the file is shorter than its header says");
    file.setLimit(header.totalFileSize);

    if (header.hasExternalReferences) externalReferences.read(file, list);
    while (file.available() > 0) sceneSections.emplace_back().read(file, list);
}

Object3D::Objects M3GFile::getObjects() const {
    if (!failure.empty()) return makeArray<Reference<Object3D>>(0);

    std::vector<Reference<Object3D>> roots = externalReferences.objects;
    for (const SceneSection& section : sceneSections) {
        for (const Reference<Object3D>& object : section.objects) {
            if (object && object->isRoot) roots.push_back(object);
        }
    }
    return memory::arrayFrom<Reference<Object3D>>(roots);
}

void M3GFile::FileSection::read(M3GInputStream& file, M3GObjectList& list) {
    file.resetAdler32();
    const int compression = file.readByte();
    totalSectionLength = file.readUInt32();
    uncompressedLength = file.readUInt32();
    file.require(compression == UNCOMPRESSED || compression == ZLIB, "a section has an unknown compression");

    const bool isCompressed = compression == ZLIB;
    const auto stored =
        file.readBytes(isCompressed ? totalSectionLength - SECTION_FRAME_SIZE : uncompressedLength);
    const int actualChecksum = file.getAdler32Value();
    checksum = file.readUInt32();
    if (!file.require(checksum == actualChecksum, "a section has the wrong checksum")) return;

    const auto bytes = isCompressed ? inflate(stored, uncompressedLength) : stored;
    if (!file.require(bytes != nullptr, "a section does not inflate to its length")) return;

    M3GInputStream data(bytes);
    readObjects(data, list);
    if (data.hasFailed()) file.refuse(data.getFailure());
}

void M3GFile::HeaderSection::readObjects(M3GInputStream& data, M3GObjectList& list) {
    const Record record(data);
    versionMajor = data.readByte();
    versionMinor = data.readByte();
    data.require(versionMajor == 1 && versionMinor == 0, "its version is not 1.0");

    hasExternalReferences = data.readBoolean();
    totalFileSize = data.readUInt32();
    approximateContentSize = data.readUInt32();
    authoringField = data.readString();
    list.add(nullptr);  // the header takes index 1
}

void M3GFile::ExternalReferencesSection::readObjects(M3GInputStream& data, M3GObjectList& list) {
    while (data.available() > 0) {
        const Record record(data);
        const auto name = data.readString();
        if (data.hasFailed()) return;

        const auto [loaded, failureThere] = Loader::tryLoad(name);
        if (loaded.length() == 0) {
            data.refuse("in " + name->toUtf8() + ": " +
                        (failureThere.empty() ? "it holds no object" : failureThere));
            return;
        }
        objects.push_back(loaded[0]);
        list.add(loaded[0]);
    }
}

void M3GFile::SceneSection::readObjects(M3GInputStream& data, M3GObjectList& list) {
    while (data.available() > 0) {
        const Record record(data);
        const Reference<Object3D> object = makeObject(record.type);
        if (object) object->read(data, list);
        if (object && !data.hasFailed()) list.bound(data, *object);

        objects.push_back(object);
        list.add(object);
    }
}

}  // namespace com::halvora::m3g
