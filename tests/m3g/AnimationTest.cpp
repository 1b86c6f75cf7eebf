#include <climits>
#include <cmath>

#include "tests/m3g/Scenes.h"

namespace rida::testing {
namespace {

using Sequence = KeyframeSequence;
using Track = AnimationTrack;
constexpr int FOREVER = Object3D::FOREVER;

Reference<Sequence> sequence(const std::vector<int>& times, const std::vector<float>& values) {
    const auto result = makeReference<Sequence>();
    result->interpolation = Sequence::LINEAR;
    result->repeatMode = Sequence::CONSTANT;
    result->keyframeTimes = times;
    result->keyframes = values;
    result->keyframeCount = static_cast<int>(times.size());
    result->componentCount = static_cast<int>(values.size() / times.size());
    result->validRangeLast = result->keyframeCount - 1;
    result->accumulator = makeArray<float>(result->componentCount);
    return result;
}

Reference<Track> constantTrack(int property, const std::vector<float>& value, float weight = 1) {
    const auto track = makeReference<Track>(sequence({0}, value), property);
    track->controller = makeReference<AnimationController>();
    track->controller->weight = weight;
    return track;
}

void animate(Object3D& object, int property, const std::vector<float>& value) {
    object.animationTracks = {constantTrack(property, value)};
    EXPECT_TRUE(object.isCompatible(*object.animationTracks[0])) << property;
    object.applyAnimation(0);
}

TEST(KeyframeSequence, Samples) {
    const struct {
        int interpolation, repeatMode, duration;
        float time, value;
        int validity;
    } cases[] = {
        {Sequence::LINEAR, Sequence::CONSTANT, 0, 50, 10, 50},
        {Sequence::LINEAR, Sequence::CONSTANT, 0, -1e20F, 10, FOREVER},
        {Sequence::LINEAR, Sequence::CONSTANT, 0, 125, 12.5F, 1},
        {Sequence::SPLINE, Sequence::CONSTANT, 0, 300, 40, 1},
        {Sequence::SQUAD, Sequence::CONSTANT, 0, 300, 40, 1},
        {Sequence::LINEAR, Sequence::CONSTANT, 0, 400, 60, FOREVER},
        {Sequence::STEP, Sequence::CONSTANT, 0, 250, 20, 150},
        {Sequence::STEP, Sequence::CONSTANT, 0, NAN, 10, 0},
        {Sequence::LINEAR, Sequence::LOOP, 1000, 2150, 15, 1},
        {Sequence::LINEAR, Sequence::LOOP, 1000, -850, 15, 1},
        {Sequence::LINEAR, Sequence::LOOP, 1000, 750, 60, 1},
        {Sequence::LINEAR, Sequence::LOOP, 1000, 1050, 60, 1},
        {Sequence::LINEAR, Sequence::LOOP, 0, 2150, 60, FOREVER},
    };
    const auto keys = sequence({0, 100, 200, 400}, {-1, 10, 20, 60});
    keys->validRangeFirst = 1;

    for (const auto& test : cases) {
        keys->interpolation = test.interpolation;
        keys->repeatMode = test.repeatMode;
        keys->duration = test.duration;
        float value = 0;
        EXPECT_EQ(keys->getSample(test.time, {&value, 1}), test.validity) << test.time;
        EXPECT_FLOAT_EQ(value, test.value) << test.time;
    }
}

TEST(KeyframeSequence, TurnsAtAnEvenPaceWithSlerp) {
    const auto keys = sequence({0, 300, 600}, {0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 1, 0});
    keys->interpolation = Sequence::SLERP;
    std::vector<float> value(4);

    keys->getSample(100, value);
    EXPECT_THAT(value, areNear({0, 0, 0.5, 0.8660F}));
    keys->getSample(450, value);
    EXPECT_THAT(value, areNear({0, 0, 1, 0})) << "equal keyframes";
}

TEST(AnimationController, KnowsItsIntervalOverTheWholeRangeOfTime) {
    AnimationController controller;
    EXPECT_TRUE(controller.isActive(-5));

    controller.activeIntervalStart = 100;
    controller.activeIntervalEnd = 200;
    const std::tuple<int, bool, int, int> cases[] = {{INT_MIN, false, FOREVER, FOREVER},
                                                     {99, false, 1, 101},
                                                     {100, true, 0, 100},
                                                     {200, false, FOREVER, FOREVER}};
    for (const auto& expected : cases) {
        const int time = std::get<0>(expected);
        EXPECT_EQ(std::tuple(time, controller.isActive(time), controller.timeToActivation(time),
                             controller.timeToDeactivation(time)),
                  expected);
    }

    controller.refWorldTime = INT_MIN;
    EXPECT_FLOAT_EQ(controller.getPosition(INT_MAX), 4294967296.0F);
}

TEST(Animation, MixesTheTracksOfAPropertyThroughoutATree) {
    const auto later = constantTrack(Track::SCALE, {9});
    later->controller->activeIntervalStart = 40;
    later->controller->activeIntervalEnd = 50;

    const auto node = makeReference<Group>();
    node->addAnimationTrack(makeReference<Track>(nullptr, Track::TRANSLATION));
    node->addAnimationTrack(constantTrack(Track::TRANSLATION, {4, 0, 0}, 0.25F));
    node->addAnimationTrack(later);
    node->addAnimationTrack(nullptr);
    node->addAnimationTrack(constantTrack(Track::TRANSLATION, {0, 4, 0, 99, 99}, 0.5F));
    node->addAnimationTrack(constantTrack(Track::TRANSLATION, {2}));
    SkinnedMesh root;
    root.skeleton = makeReference<Group>();
    root.skeleton->addChild(node);

    EXPECT_EQ(root.applyAnimation(10), 30);
    EXPECT_THAT(node->translation, ElementsAre(3, 2, 0));
    EXPECT_FALSE(node->hasScale());

    EXPECT_EQ(root.applyAnimation(45), 5);
    EXPECT_THAT(node->translation, ElementsAre(3, 2, 0));
    EXPECT_THAT(node->scale, ElementsAre(9, 9, 9));
}

TEST(Animation, SetsThePropertiesOfNodes) {
    Camera camera;
    camera.setPerspective(90, 1, 1, 3);
    animate(camera, Track::ORIENTATION, {0, 3, 0, 4});
    animate(camera, Track::ALPHA, {7});
    animate(camera, Track::VISIBILITY, {0.4F});
    animate(camera, Track::PICKABILITY, {0.5F});
    animate(camera, Track::FIELD_OF_VIEW, {200});
    animate(camera, Track::NEAR_DISTANCE, {-1});
    animate(camera, Track::FAR_DISTANCE, {8});
    EXPECT_FLOAT_EQ(camera.orientation.y, 0.6F);
    EXPECT_EQ(std::tuple(camera.alphaFactor, camera.renderingEnabled, camera.pickingEnabled),
              std::tuple(1.0F, false, true));
    EXPECT_EQ(std::tuple(camera.fovy, camera.near, camera.far, camera.getProjection().at(2, 2)),
              std::tuple(180.0F, 0.0F, 8.0F, -1.0F));

    Light light;
    animate(light, Track::COLOR, {1, 0.5F, 0});
    animate(light, Track::INTENSITY, {2});
    animate(light, Track::SPOT_ANGLE, {120});
    animate(light, Track::SPOT_EXPONENT, {300});
    EXPECT_EQ(std::tuple(light.scaledRed(), light.scaledGreen(), light.scaledBlue(), light.spotAngle,
                         light.spotExponent),
              std::tuple(510, 256, 0, 90.0F, 128.0F));

    Sprite3D sprite;
    animate(sprite, Track::CROP, {2.6F, -1.5F, 1e20F, NAN});
    EXPECT_EQ(std::tuple(sprite.cropX, sprite.cropY, sprite.cropWidth, sprite.cropHeight),
              std::tuple(3, -2, 1024, 0));

    MorphingMesh mesh;
    mesh.weights = {1, 1, 1};
    animate(mesh, Track::MORPH_WEIGHTS, {0.25F, 0.5F});
    EXPECT_THAT(mesh.weights, ElementsAre(0.25, 0.5, 0));
    EXPECT_EQ(mesh.baseWeight, 0.25);
    EXPECT_FALSE(mesh.isCompatible(Track(nullptr, Track::CROP)));
}

TEST(Animation, SetsColoursAndTheirAlphaApart) {
    EXPECT_EQ(Object3D::getColor(floats({2, -1, 0.5F, 0})), 0x00FF0080);

    Background background;
    Material material;
    VertexBuffer vertices;
    for (const auto& [object, property] : std::initializer_list<std::pair<Object3D*, int>>{
             {&background, Track::COLOR}, {&material, Track::DIFFUSE_COLOR}, {&vertices, Track::COLOR}}) {
        animate(*object, Track::ALPHA, {0.25F});
        animate(*object, property, {1, 0, 0.5F});
    }
    EXPECT_THAT((std::array{background.getColor(), material.diffuseColor, vertices.defaultColor}),
                ::testing::Each(0x40FF0080));

    animate(background, Track::CROP, {1, 2, -3, 4});
    animate(background, Track::CROP, {5, 6});
    EXPECT_EQ(std::tuple(background.getCropX(), background.getCropWidth(), background.getCropHeight()),
              std::tuple(5, 0, 4));

    Fog fog;
    animate(fog, Track::DENSITY, {-2});
    animate(fog, Track::FAR_DISTANCE, {-2});
    EXPECT_EQ(std::tuple(fog.getDensity(), fog.getFarDistance()), std::tuple(0.0F, -2.0F));

    Texture2D texture;
    animate(texture, Track::COLOR, {0, 1, 0, 0});
    EXPECT_EQ(texture.blendColor, 0x00FF00);
}

TEST(Animation, SetsTheLightingOfMaterialsAndTheLookOfFog) {
    Material material;
    animate(material, Track::AMBIENT_COLOR, {1, 0, 0.5F});
    animate(material, Track::EMISSIVE_COLOR, {0, 1, 0, 0.5F});
    animate(material, Track::SPECULAR_COLOR, {0.5F, 0.5F, 0.5F});
    animate(material, Track::SHININESS, {300});
    EXPECT_THAT((std::array{material.ambientColor, material.emissiveColor, material.specularColor}),
                ElementsAre(int(0xFFFF0080), int(0x8000FF00), int(0xFF808080)));
    EXPECT_EQ(material.shininess, 128.0F);
    animate(material, Track::SHININESS, {-4});
    EXPECT_EQ(material.shininess, 0.0F);

    // A property that a material does not own changes none of its colours.
    material.animationTracks = {constantTrack(Track::CROP, {1, 2, 3, 4})};
    EXPECT_FALSE(material.isCompatible(*material.animationTracks[0]));
    material.applyAnimation(0);
    EXPECT_EQ(material.ambientColor, int(0xFFFF0080));

    Fog fog;
    animate(fog, Track::COLOR, {0, 0, 1});
    animate(fog, Track::NEAR_DISTANCE, {-3});
    EXPECT_EQ(std::tuple(fog.getColor(), fog.getNearDistance()), std::tuple(int(0xFF0000FF), -3.0F));
}

TEST(Animation, IgnoresAValueThatIsTooShort) {
    Sprite3D sprite;
    animate(sprite, Track::TRANSLATION, {1, 2});
    animate(sprite, Track::SCALE, {2, 2});
    animate(sprite, Track::ORIENTATION, {1, 0, 0});
    animate(sprite, Track::CROP, {1, 2, 3});
    animate(sprite, Track::VISIBILITY, {});

    EXPECT_FALSE(sprite.hasCompositeTransform());
    EXPECT_EQ(sprite.cropX, 0);
    EXPECT_TRUE(sprite.isRenderingEnabled());
}

}  // namespace

}  // namespace rida::testing
