#include "defaultpkg/world/SceneAssets.h"

#include "defaultpkg/framework/resources/Resources.h"
#include "defaultpkg/world/Level.h"
#include "java/util/Hashtable.h"
#include "javax/microedition/m3g/Loader.h"
#include "javax/microedition/m3g/TriangleStripArray.h"

namespace defaultpkg {
namespace {

using namespace m3g;

Reference<PolygonMode> makePolygonMode(int culling, int shading) {
    const auto mode = makeReference<PolygonMode>();
    mode->setCulling(culling);
    mode->setShading(shading);
    mode->setPerspectiveCorrectionEnable(false);
    return mode;
}

Reference<Texture2D> loadTexture(const Reference<String>& name, int format, bool modulate, bool nearest) {
    const Reference<Image> image = Resources::loadImage(name);
    if (!image) Level::stopOnBroken(name, "it is missing or no picture");

    const auto texture = makeReference<Texture2D>(makeReference<Image2D>(format, image));
    texture->setWrapping(Texture2D::WRAP_REPEAT, Texture2D::WRAP_REPEAT);
    texture->setFiltering(Texture2D::FILTER_NEAREST,
                          nearest ? Texture2D::FILTER_NEAREST : Texture2D::FILTER_LINEAR);
    texture->setBlending(modulate ? Texture2D::FUNC_MODULATE : Texture2D::FUNC_REPLACE);
    return texture;
}

Reference<Group> loadModel(const Reference<String>& name) {
    const Loader::Outcome file = Loader::tryLoad(name);
    if (!file.failure.empty()) Level::stopOnBroken(name, file.failure.c_str());

    const auto root = file.objects.hasIndex(0) ? file.objects[0]->find(SceneAssets::MODEL_ROOT_ID) : nullptr;
    const auto group = referenceCast<Group>(root);
    if (!group) Level::stopOnBroken(name, "it has no group with user ID 99");
    return group;
}

Reference<Mesh> dressMesh(const Reference<String>& name, Group& model, int userId,
                          const Reference<Appearance>& appearance) {
    const auto mesh = referenceCast<Mesh>(model.find(userId));
    if (!mesh || mesh->getSubmeshCount() == 0) Level::stopOnBroken(name, "its body or its driver is missing");

    mesh->setAppearance(0, appearance);
    return mesh;
}

}  // namespace

void SceneAssets::releaseStatics() {
    _gameWorld = nullptr;
    _polyModeCullBack = _polyModeCullFront = _polyModeCullNone = nullptr;
    _compositingModeNoDepthBuffer = nullptr;
    _globalFog = nullptr;
    _g3d = nullptr;
    _runningOnDevice = false;
}

void SceneAssets::createSharedState() {
    if (_gameWorld) return;

    _g3d = Graphics3D::getInstance();
    _runningOnDevice = !Graphics3D::getProperties()->get("Hybrid"_s);

    _gameWorld = makeReference<World>();
    _polyModeCullFront = makePolygonMode(PolygonMode::CULL_FRONT, PolygonMode::SHADE_SMOOTH);
    _polyModeCullNone = makePolygonMode(PolygonMode::CULL_NONE, PolygonMode::SHADE_FLAT);
    _polyModeCullBack = makePolygonMode(PolygonMode::CULL_BACK, PolygonMode::SHADE_SMOOTH);

    _compositingModeNoDepthBuffer = makeReference<CompositingMode>();
    _compositingModeNoDepthBuffer->setDepthWriteEnable(true);
    _compositingModeNoDepthBuffer->setDepthTestEnable(false);
}

Reference<Texture2D> SceneAssets::loadTexture2D(const Reference<String>& name, bool modulate, bool nearest) {
    return loadTexture(name, Image2D::RGB, modulate, nearest);
}

Reference<Texture2D> SceneAssets::loadAlphaTexture2D(const Reference<String>& name, bool modulate,
                                                     bool nearest) {
    return loadTexture(name, Image2D::RGBA, modulate, nearest);
}

Reference<Appearance> SceneAssets::makeAppearance(const Reference<Texture2D>& texture,
                                                  const Reference<PolygonMode>& mode, Layer layer) {
    const auto appearance = makeReference<Appearance>();
    appearance->setTexture(0, texture);
    appearance->setPolygonMode(mode);
    appearance->setLayer(layer);
    appearance->setFog(_globalFog);
    return appearance;
}

Reference<CompositingMode> SceneAssets::makeTranslucent(bool depthTest) {
    const auto mode = makeReference<CompositingMode>();
    mode->setBlending(CompositingMode::ALPHA);
    mode->setDepthTestEnable(depthTest);
    mode->setDepthWriteEnable(false);
    return mode;
}

Reference<Mesh> SceneAssets::load3dThing(const Reference<String>& name, const Reference<Texture2D>& texture) {
    return dressMesh(name, *loadModel(name), MODEL_BODY_ID,
                     makeAppearance(texture, _polyModeCullBack, LAYER_PROPS));
}

Reference<Group> SceneAssets::load3dCar(const Reference<String>& name, const Reference<Texture2D>& texture) {
    const Reference<Group> model = loadModel(name);
    const auto appearance = makeAppearance(texture, _polyModeCullBack, LAYER_VEHICLES);
    for (const int userId : {MODEL_BODY_ID, MODEL_DRIVER_ID}) dressMesh(name, *model, userId, appearance);
    return model;
}

Reference<Mesh> SceneAssets::makeStrip(const Reference<VertexArray>& positions, float scale,
                                       const ArrayReference<char>& texCoords,
                                       const ArrayReference<int>& indices,
                                       const Reference<Appearance>& appearance) {
    const auto vertices = makeReference<VertexBuffer>();
    vertices->setPositions(positions, scale, nullptr);
    vertices->setTexCoords(0, makeVertexArray(texCoords, 2), 1.0F / 32, nullptr);

    const Reference<IndexBuffer> strip =
        makeReference<TriangleStripArray>(indices, arrayOf({indices.length()}));
    return makeReference<Mesh>(vertices, strip, appearance);
}

Reference<Mesh> SceneAssets::instantiate(const Mesh& model) {
    const auto mesh =
        makeReference<Mesh>(model.getVertexBuffer(), model.getIndexBuffer(0), model.getAppearance(0));
    mesh->setUserID(model.getUserID());
    return mesh;
}

void SceneAssets::cleanGroup(const Reference<Group>& group, int kept) {
    while (group && group->getChildCount() > kept) group->removeChild(group->getChild(kept));
}

}  // namespace defaultpkg
