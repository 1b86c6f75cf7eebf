#include "javax/microedition/m3g/Loader.h"

#include <sys/resource.h>

#include "com/halvora/m3g/M3GFile.h"
#include "com/halvora/m3g/M3GObjectList.h"
#include "tests/m3g/Fixture.h"
#include "tests/m3g/Scenes.h"

namespace rida::testing {
namespace {

using com::halvora::m3g::M3GFile;
using com::halvora::m3g::M3GObjectList;
using java::lang::operator""_s;
using ::testing::HasSubstr;

Object3D::Objects load(const std::string& bytes) {
    return Loader::load(arrayFrom<char>(bytes), 0, static_cast<int>(bytes.size()));
}

std::string failureOf(const TestFile& file) {
    return M3GFile(arrayFrom<char>(file.bytes())).getFailure();
}

TEST(Loader, ReadsAFileWrittenByHand) {
    // clang-format off
    const auto file = arrayFrom<char>(std::initializer_list<int>{
        0xEE,                                                                    // not part of the file
        0xAB, 0x4A, 0x53, 0x52, 0x31, 0x38, 0x34, 0xBB, 0x0D, 0x0A, 0x1A, 0x0A,  // identifier
        0,  32, 0, 0, 0,  19, 0, 0, 0,                      // a plain section
        0,  14, 0, 0, 0,                                    //   the header
        1, 0,  0,  124, 0, 0, 0,  124, 0, 0, 0,             //     version, no externals, sizes
        'Z', 'V', 0,                                        //     author
        0xEB, 0x01, 0xAD, 0x10,                             //   checksum
        0,  80, 0, 0, 0,  67, 0, 0, 0,                      // a plain section
        7,  24, 0, 0, 0,                                    //   a fog
        0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0,               //     ID, no tracks, no parameters
        0x43, 0xBD, 0xC8,  81,                              //     colour, linear
        0, 0, 0x20, 0x40,  0, 0, 0x20, 0x41,                //     from 2.5 to 10
        3,  33, 0, 0, 0,                                    //   an appearance
        0x2C, 1, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0,            //     ID 300
        4,  0, 0, 0, 0,  2, 0, 0, 0,                        //     layer, no compositing mode, the fog
        1, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0,               //     the header counts as null
        0xE5, 0x03, 0xA2, 0xC2,                             //   checksum
        0xEE,                                               // beyond the size in the header
    });
    // clang-format on

    const auto roots = Loader::load(file, 1, file.length() - 1);

    ASSERT_EQ(roots.length(), 1);
    const auto appearance = referenceCast<Appearance>(roots[0]);
    EXPECT_EQ(appearance->getUserID(), 300);
    EXPECT_EQ(appearance->layer, 4);
    EXPECT_FALSE(appearance->polygonMode);
    const Fog& fog = *appearance->getFog();
    EXPECT_EQ(std::tuple(fog.getColor(), fog.getNearDistance(), fog.getFarDistance(), fog.getDensity()),
              std::tuple(0x43BDC8, 2.5F, 10.0F, 1.0F));
}

/// Each case runs on the objects as loaded and on their duplicates, which must agree in their own fields.
class EveryType : public ::testing::TestWithParam<bool> {
protected:
    template <typename T>
    Reference<T> loaded(FixtureIndex index) {
        return referenceCast<T>(
            _file.sceneSections[index < FIRST_COMPRESSED ? 0 : 1]
                .objects[index - (index < FIRST_COMPRESSED ? SEQUENCE : FIRST_COMPRESSED)]);
    }

    template <typename T>
    Reference<T> get(FixtureIndex index) {
        const Reference<T> object =
            GetParam() ? referenceCast<T>(loaded<T>(index)->duplicate()) : loaded<T>(index);
        EXPECT_EQ(object->getUserID(), index);
        return object;
    }

    static constexpr FixtureIndex FIRST_COMPRESSED = TEX_COORDS;

    M3GFile _file{arrayFrom<char>(TestFile::withEveryType().bytes())};
};

INSTANTIATE_TEST_SUITE_P(Loader, EveryType, ::testing::Bool(),
                         [](const auto& run) { return run.param ? "Duplicated" : "Loaded"; });

TEST_P(EveryType, Animation) {
    const auto sequence = get<KeyframeSequence>(SEQUENCE);
    EXPECT_EQ(std::tuple(sequence->interpolation, sequence->repeatMode, sequence->duration,
                         sequence->validRangeLast),
              std::tuple(176, 193, 1000, 1));
    EXPECT_THAT(sequence->keyframeTimes, ElementsAre(0, 500));
    EXPECT_THAT(sequence->keyframes, ElementsAre(1, 0, -8, 3, 0, -8));

    const auto controller = get<AnimationController>(CONTROLLER);
    EXPECT_EQ(controller->getPosition(200), 250);
    EXPECT_EQ(std::tuple(controller->activeIntervalStart, controller->activeIntervalEnd),
              std::tuple(10, 5000));

    EXPECT_EQ(get<AnimationTrack>(TRACK)->controller, loaded<Object3D>(CONTROLLER));

    const auto mesh = get<Mesh>(MESH);
    EXPECT_EQ(mesh->animationTracks.size(), 1U);
    EXPECT_TRUE(mesh->userObject);
    EXPECT_EQ(mesh->applyAnimation(200), 1);
    EXPECT_THAT(mesh->translation, ElementsAre(2, 0, -8));
}

TEST_P(EveryType, ImagesAndAppearance) {
    EXPECT_THAT(get<Image2D>(INDEXED_IMAGE)->data, ElementsAre(6, 5, 4, 255, 3, 2, 1, 255));
    EXPECT_THAT(get<Image2D>(RAW_IMAGE)->data, ElementsAre(30, 20, 10, 40));

    const auto texture = get<Texture2D>(TEXTURE);
    EXPECT_EQ(texture->getImage(), loaded<Object3D>(INDEXED_IMAGE));
    EXPECT_EQ(std::tuple(texture->blendColor, texture->blending, texture->wrapS, texture->wrapT,
                         texture->levelFilter, texture->imageFilter),
              std::tuple(0x010203, 228, 240, 241, 210, 209));

    const auto mode = get<CompositingMode>(COMPOSITING);
    EXPECT_EQ(std::tuple(mode->depthTestEnable, mode->depthWriteEnable, mode->colorWriteEnable,
                         mode->alphaWriteEnable),
              std::tuple(true, false, true, false));
    EXPECT_EQ(
        std::tuple(mode->blending, mode->alphaThreshold, mode->depthOffsetFactor, mode->depthOffsetUnits),
        std::tuple(65, 1.0F, 1.5F, -2.0F));

    const auto fog = get<Fog>(FOG);
    EXPECT_EQ(std::tuple(fog->getColor(), fog->getMode(), fog->getDensity()),
              std::tuple(0x0A141E, 80, 0.25F));

    const auto polygon = get<PolygonMode>(POLYGON);
    EXPECT_EQ(
        std::tuple(polygon->culling, polygon->shading, polygon->winding, polygon->twoSidedLightingEnable,
                   polygon->localCameraLightingEnable, polygon->perspectiveCorrectionEnable),
        std::tuple(162, 164, 169, true, false, true));

    const auto material = get<Material>(MATERIAL);
    EXPECT_EQ(
        std::tuple(material->ambientColor, material->diffuseColor, material->emissiveColor,
                   material->specularColor, material->shininess, material->isVertexColorTrackingEnabled()),
        std::tuple(0x010203, 0x07040506, 0x08090A, 0x0B0C0D, 64.0F, true));

    const auto appearance = get<Appearance>(APPEARANCE);
    EXPECT_EQ(appearance->layer, 3);
    for (const FixtureIndex component : {COMPOSITING, FOG, POLYGON, MATERIAL, TEXTURE}) {
        EXPECT_EQ(appearance->find(component), loaded<Object3D>(component));
    }
}

TEST_P(EveryType, Geometry) {
    EXPECT_THAT(get<VertexArray>(POSITIONS)->shortValues,
                ElementsAre(-1, -1, 0, 1, -1, 0, -1, 1, 0, 1, 1, 0));
    EXPECT_EQ(get<VertexArray>(COLORS)->valueAt(1, 0), -56);

    const auto vertices = get<VertexBuffer>(VERTICES);
    EXPECT_EQ(vertices->defaultColor, 0x04010203);
    EXPECT_THAT(transformed(vertices->positionTransform(), {1.0F / 64, 0, 0}), ElementsAre(1, 0, 0.5));
    EXPECT_THAT(vertices->rgbaAt(3), ElementsAre(200, 1, 2, 255));
    EXPECT_THAT(vertices->texCoordAt(1), ElementsAre(1.5, 0));
    EXPECT_EQ(vertices->vertices.size(), 4U);

    EXPECT_THAT(get<TriangleStripArray>(EXPLICIT_STRIPS)->indices.span(), ElementsAre(0, 1, 2, 3));
    const auto implicit = get<TriangleStripArray>(IMPLICIT_STRIPS);
    EXPECT_EQ(std::tuple(implicit->isExplicit(), implicit->firstIndex, implicit->fits(4), implicit->fits(3)),
              std::tuple(false, 1, true, false));

    const auto mesh = get<Mesh>(MESH);
    EXPECT_EQ(mesh->getIndexBuffer(1), loaded<Object3D>(IMPLICIT_STRIPS));
    EXPECT_EQ(mesh->getAppearance(0), loaded<Object3D>(APPEARANCE));
    EXPECT_FALSE(mesh->getAppearance(1));
}

TEST_P(EveryType, CamerasLightsAndPictures) {
    const Transform parallel = get<Camera>(CAMERA)->getProjection();
    EXPECT_THAT(parallel.elements(), areNear({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -2, 0, 0, 0, -1, 1}));
    EXPECT_EQ(get<Camera>(STRAY_CAMERA)->getProjection().at(0, 3), 4);
    EXPECT_EQ(get<Camera>(STRAY_CAMERA)->spriteDepthOffset, 65536);

    const auto light = get<Light>(LIGHT);
    EXPECT_EQ(std::tuple(light->getMode(), light->attenuationLinear, light->scaledGreen(), light->spotAngle,
                         light->spotExponent),
              std::tuple(131, 2.0F, 64, 30.0F, 8.0F));

    const auto sprite = get<Sprite3D>(SPRITE);
    EXPECT_EQ(
        std::tuple(sprite->pickable(), sprite->cropX, sprite->cropY, sprite->cropWidth, sprite->cropHeight),
        std::tuple(true, 1, 2, -3, 4));

    const auto background = get<Background>(BACKGROUND);
    EXPECT_EQ(background->getImage(), sprite->image);
    EXPECT_EQ(std::tuple(background->getColor(), background->getImageModeX(), background->getCropY(),
                         background->getCropWidth(), background->isDepthClearEnabled(),
                         background->isColorClearEnabled()),
              std::tuple(0x280A141E, 33, 2, 3, false, true));
}

TEST(Loader, AnswersTheRootsWithTheirNodesInPlace) {
    TestHost host;
    host.addText("/all.m3g", TestFile::withEveryType().bytes());

    const auto roots = Loader::load("/all.m3g"_s);

    ASSERT_EQ(roots.length(), 2);
    const auto world = referenceCast<World>(roots[0]);
    EXPECT_EQ(world->getChildCount(), 6);
    EXPECT_EQ(world->activeCamera, world->find(CAMERA));
    EXPECT_EQ(world->background->getUserID(), BACKGROUND);
    EXPECT_EQ(referenceCast<Camera>(roots[1])->generalTransform->at(1, 3), 6);

    const auto mesh = referenceCast<Mesh>(world->find(MESH));
    Transform toWorld;
    ASSERT_TRUE(mesh->getTransformTo(world.get(), toWorld));
    EXPECT_THAT(transformed(toWorld, {1, 0, 0}), areNear({1, 4, 3}));
    EXPECT_EQ(std::tuple(mesh->isRenderingEnabled(), mesh->pickable(), mesh->alphaFactor, mesh->scope),
              std::tuple(true, false, 0.2F, 6));

    EXPECT_THAT(referenceCast<MorphingMesh>(world->find(MORPHING))->weights, ElementsAre(0.75));
    const auto skinned = referenceCast<SkinnedMesh>(world->find(SKINNED));
    EXPECT_THAT(skinned->boneRecords[0].bones, ElementsAre(nullptr, nullptr));
    EXPECT_THAT(skinned->boneRecords[2].bones, ElementsAre(world->find(BONE).get(), nullptr));
}

TEST(Loader, RefusesEveryTruncationAndEveryChangedByte) {
    const CapturedLog log;
    const std::string file = TestFile::withEveryType().bytes();

    for (std::size_t index = 0; index < file.size(); ++index) {
        std::string damaged = file;
        damaged[index] ^= 0x41;
        EXPECT_EQ(load(damaged).length(), 0) << "changed byte " << index;
        EXPECT_EQ(load(file.substr(0, index)).length(), 0) << "cut at " << index;
    }
    EXPECT_EQ(log.lines().size(), 2 * file.size());
}

TEST(Loader, RefusesEveryRecordThatIsCutShort) {
    for (const auto& [type, fields] : TestFile::withEveryType().records) {
        const auto index = static_cast<FixtureIndex>(fields.bytes[0]);
        if (type == 23 || index == LIGHT) continue;  // these two have bytes to spare

        for (std::size_t length = 0; length < fields.bytes.size(); ++length) {
            TestFile file = TestFile::withEveryType();
            file.record(index).resize(length);
            EXPECT_NE(failureOf(file), "") << "object " << index << " cut at " << length;
        }
    }
}

TEST(Loader, SaysWhatIsWrongWithARecord) {
    constexpr int OBJECT = 12;  // the sizes of the base classes' fields
    constexpr int NODE = 22;
    const struct {
        FixtureIndex object;
        int offset;
        Fields patch;
        const char* reason;
    } cases[] = {
        {TRACK, OBJECT, Fields().u32(TRACK), "out of range"},
        {TRACK, OBJECT, Fields().u32(-1), "out of range"},
        {TRACK, OBJECT, Fields().u32(CONTROLLER), "wrong class"},
        {FOG, 4, Fields().u32(0x7FFFFFFF), "count"},
        {WORLD, NODE, Fields().u32(-1), "count"},
        {SEQUENCE, OBJECT + 2, Fields().u8(3), "unknown encoding"},
        {SEQUENCE, OBJECT + 11, Fields().u32(2), "valid range"},
        {SEQUENCE, OBJECT + 19, Fields().u32(0), "valid range"},
        {SEQUENCE, OBJECT + 15, Fields().u32(0x40000000), "count"},
        {SEQUENCE, OBJECT + 19, Fields().u32(0x40000000), "count"},
        {RAW_IMAGE, OBJECT, Fields().u8(101), "unknown format"},
        {RAW_IMAGE, OBJECT + 1, Fields().u8(1).u32(65536, 65536), "impossible size"},
        {RAW_IMAGE, OBJECT + 2, Fields().u32(2), "wrong length"},
        {INDEXED_IMAGE, OBJECT + 24, Fields().u8(2), "outside its palette"},
        {POSITIONS, OBJECT, Fields().u8(4), "impossible components"},
        {POSITIONS, OBJECT + 2, Fields().u8(2), "unknown encoding"},
        {POSITIONS, OBJECT + 1, Fields().u8(2), "do not fit"},
        {COLORS, OBJECT + 3, Fields().u16(3), "do not fit"},
        {VERTICES, OBJECT + 28, Fields().u32(POSITIONS), "do not fit"},
        {EXPLICIT_STRIPS, OBJECT, Fields().u8(131), "unknown encoding"},
        {EXPLICIT_STRIPS, OBJECT + 13, Fields().u32(5), "impossible length"},
        {EXPLICIT_STRIPS, OBJECT + 13, Fields().u32(0), "impossible length"},
        {IMPLICIT_STRIPS, OBJECT + 7, Fields().u32(0x7FFFFFFF), "impossible length"},
        {EXPLICIT_STRIPS, OBJECT + 5, Fields().u8(4), "submesh names a vertex"},
        {MORPHING, NODE, Fields().u32(0), "no vertex buffer"},
        {MORPHING, NODE + 8, Fields().u32(0), "no index buffer"},
        {SKINNED, NODE + 24, Fields().u32(0), "null bone"},
        {SKINNED, NODE + 28, Fields().u32(3), "bone names a vertex"},
    };

    for (const auto& [object, offset, patch, reason] : cases) {
        TestFile file = TestFile::withEveryType();
        file.record(object).replace(offset, patch.bytes.size(), patch.bytes);
        EXPECT_THAT(failureOf(file), HasSubstr(reason)) << "object " << object << " at " << offset;
    }
}

TEST(Loader, SaysWhatIsWrongWithASection) {
    const std::string nothingDeflated("\x78\x9C\x03\x00\x00\x00\x00\x01", 8);
    const std::string endlessRecord = Fields().u8(99).u32(0x80000000).bytes;

    EXPECT_EQ(failureOf({.lastSection = TestFile::section(1, nothingDeflated, 0)}), "");
    EXPECT_THAT(failureOf({.lastSection = TestFile::section(1, nothingDeflated, 5)}), HasSubstr("inflate"));
    EXPECT_THAT(failureOf({.lastSection = TestFile::section(1, nothingDeflated, 0x7FFFFFFF)}),
                HasSubstr("inflate"));
    EXPECT_THAT(failureOf({.lastSection = TestFile::section(0, "", 0x7FFFFFFF)}), HasSubstr("length"));
    EXPECT_THAT(failureOf({.lastSection = TestFile::section(0, endlessRecord, 5)}), HasSubstr("length"));
    EXPECT_THAT(failureOf({.lastSection = TestFile::section(2, "", 0)}), HasSubstr("compression"));
    EXPECT_THAT(failureOf({.minorVersion = 1}), HasSubstr("version"));
}

long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void useInEveryWay(Object3D& object, const TestHost& host) {
    object.applyAnimation(200);
    object.duplicate()->find(-1);

    const auto world = referenceCast<World>(Reference<Object3D>(&object));
    if (!world) return;

    RayIntersection hit;
    world->pick(Node::ALL_SCOPES, {{0, 0, 9}, {0, 0, -1}}, hit);
    world->calculateFinalSkinMatrix({}, 15);

    const auto g3d = Graphics3D::getInstance();
    g3d->bindTarget(host.graphics(), true, 0);
    g3d->render(world);
    g3d->releaseTarget();
}

TEST(Loader, DamageBehindASoundChecksumIsRefusedOrHarmless) {
    const TestHost host(Renderer::OpenGL);
    host.graphics()->setClip(0, 0, 8, 8);
    const TestFile sound = TestFile::withEveryType();
    int accepted = 0;
    int refused = 0;

    for (std::size_t record = 0; record < sound.records.size(); ++record) {
        for (std::size_t offset = 0; offset < sound.records[record].fields.bytes.size(); ++offset) {
            for (const char value : {'\x00', '\x7F', '\xFF'}) {
                TestFile file = sound;
                if (std::exchange(file.records[record].fields.bytes[offset], value) == value) continue;
                const std::string bytes = file.bytes();

                const long before = peakKilobytes();
                const auto roots = load(bytes);
                ASSERT_LT(peakKilobytes() - before, 8 * 1024) << "record " << record << " at " << offset;

                ++(roots.length() > 0 ? accepted : refused);
                for (const auto& root : roots) useInEveryWay(*root, host);
            }
        }
    }
    EXPECT_GT(accepted, 0);
    EXPECT_EQ(host.log().count("cannot load"), refused);
}

/// Groups inside each other under a world, each holding the one before it `shares` times.
std::string nestedGroups(int levels, int shares) {
    TestFile file;
    for (int level = 0; level < levels; ++level) {
        const bool isTop = level == levels - 1;
        Fields group = TestFile::node(level).u32(level == 0 ? 0 : shares);
        for (int share = 0; level > 0 && share < shares; ++share) group.u32(SEQUENCE + level - 1);
        if (isTop) group.u32(0, 0);  // no camera, no background
        file.records.push_back({isTop ? 22 : 9, group});
    }
    return file.bytes();
}

TEST(Loader, RefusesScenesTooDeepOrTooSharedToWalk) {
    constexpr int DEEPEST = M3GObjectList::DEEPEST_NESTING;
    const struct {
        int levels;
        int shares;
        const char* refusal;
    } cases[] = {
        {DEEPEST, 1, nullptr},
        {DEEPEST + 1, 1, "cannot load 3D data in memory: its objects are nested more than 256 deep"},
        {100'000, 1, "nested more than 256 deep"},
        {16, 2, nullptr},
        {23, 2, "share each other too often"},
        {64, 2, "share each other too often"},
    };

    const TestHost host(Renderer::OpenGL);
    host.graphics()->setClip(0, 0, 8, 8);
    for (const auto& [levels, shares, refusal] : cases) {
        const std::size_t linesBefore = host.log().lines().size();
        const auto roots = load(nestedGroups(levels, shares));
        std::vector<std::string> newLines = host.log().lines();
        newLines.erase(newLines.begin(), newLines.begin() + static_cast<std::ptrdiff_t>(linesBefore));

        if (refusal) {
            EXPECT_EQ(roots.length(), 0) << levels << " levels";
            EXPECT_THAT(newLines, ElementsAre(HasSubstr(refusal))) << levels << " levels";
        } else {
            ASSERT_EQ(roots.length(), 1) << levels << " levels: " << ::testing::PrintToString(newLines);
            EXPECT_EQ(roots[0]->find(0)->getUserID(), 0);
            useInEveryWay(*roots[0], host);
        }
    }
}

TEST(Loader, ResolvesExternalReferences) {
    TestHost host;
    host.addResource("/dot.png", host::encodePng(host::Bitmap(1, 1, 0x80102030)));
    const Fields texture = TestFile::object(5).u8(0, 0).u32(2).u8(0, 0, 0).u8(227, 241, 241, 208, 210);
    host.addText("/user.m3g", TestFile{.externalNames = {"dot.png"}, .records = {{17, texture}}}.bytes());

    const auto roots = Loader::load("/user.m3g"_s);

    ASSERT_EQ(roots.length(), 2);
    const auto dot = referenceCast<Texture2D>(roots[1])->getImage();
    EXPECT_EQ(dot, roots[0]);
    EXPECT_EQ(dot->format, Image2D::RGBA);
    EXPECT_THAT(dot->data, ElementsAre(0x30, 0x20, 0x10, 0x80));
}

TEST(Loader, NamesTheFileAndTheReasonInOneLine) {
    TestHost host;
    const auto referringTo = [](const char* name) { return TestFile{.externalNames = {name}}.bytes(); };
    host.addText("/empty.m3g", TestFile().bytes());
    host.addText("/ping.m3g", referringTo("pong.m3g"));
    host.addText("/pong.m3g", referringTo("ping.m3g"));
    host.addText("/escape.m3g", referringTo("../bundle/empty.m3g"));
    host.addText("/hollow.m3g", referringTo("empty.m3g"));
    host.addText("/bad.png", "\x89PNG\r\n\x1A\nnonsense");

    for (const char* name :
         {"/empty.m3g", "/missing.m3g", "/ping.m3g", "/escape.m3g", "/hollow.m3g", "/bad.png"}) {
        EXPECT_EQ(Loader::load(java::lang::String::fromUtf8(name)).length(), 0);
    }
    EXPECT_EQ(Loader::load(makeArray<char>(20), 15, 6).length(), 0);

    EXPECT_THAT(host.log().lines(),
                ElementsAre(HasSubstr("/missing.m3g: it is missing from the bundle"),
                            HasSubstr("refers back to itself"),
                            HasSubstr("/escape.m3g: in ../bundle/empty.m3g: it is missing from the bundle"),
                            HasSubstr("/hollow.m3g: in empty.m3g: it holds no object"),
                            HasSubstr("/bad.png: the PNG"), HasSubstr("range")));
}

TEST(M3GInputStream, DecodesStringsUpToTheirEndOrACutSequence) {
    M3GInputStream stream(arrayFrom<char>(std::string_view("\0a\xC3\xA9\xE2\x82\xAC\0b\xE2\x82", 11)));

    EXPECT_TRUE(stream.readString()->view().empty());
    EXPECT_TRUE(stream.readString()->view() == u"a\u00E9\u20AC");
    EXPECT_TRUE(stream.readString()->view() == u"b");
    EXPECT_FALSE(stream.hasFailed());
    EXPECT_EQ(stream.readInt32(), -1);
    EXPECT_TRUE(stream.hasFailed());
}

}  // namespace

}  // namespace rida::testing
