#include "defaultpkg/world/DynamicObjects.h"

#include "defaultpkg/constants/CObjectKinds.h"
#include "defaultpkg/model/ObjectPool.h"
#include "defaultpkg/model/VectorMath.h"
#include "defaultpkg/world/ChaseCamera.h"
#include "defaultpkg/world/HeightField.h"
#include "defaultpkg/world/LevelGrid.h"
#include "defaultpkg/world/TrackVisibility.h"

namespace defaultpkg {
namespace {

using namespace m3g;

/// An object's bounding sphere lies this far under the ground, and its model this far above that.
constexpr float BOUNDS_DEPTH = 1.5F;
constexpr float MODEL_HEIGHT = 1.66F;
constexpr float SHAKE_SCALE = 0.08F;

/// In map cells.
constexpr int SPRITE_RANGE = 20;

Vector cellOf(Vector point) {
    return {LevelGrid::getCol(point.x), LevelGrid::getRow(point.y)};
}

bool isInSight(const Entity& object, WorldVector place) {
    const Vector cell = cellOf(object.position());
    if (!TrackVisibility::isVisible(cell.x, cell.y)) return false;

    const auto [dx, dy] = cellOf({ChaseCamera::_eyeGameCoords_x, ChaseCamera::_eyeGameCoords_y}) - cell;
    if (!object.isCarBody() && dx * dx + dy * dy >= SPRITE_RANGE * SPRITE_RANGE) return false;

    return ChaseCamera::sphereInFrustum(place - ChaseCamera::_postEye, DynamicObjects::OBJECT_BOUND_RADIUS);
}

}  // namespace

void DynamicObjects::releaseStatics() {
    _dynamicObjectsVisibility = nullptr;
    _dynamicObjects.clear();
    _dynamicObjectsGroup = nullptr;
    _dynamicObjectTransform = nullptr;
    _dynamicObjectModels.clear();
    _carTexture = _shadowTexture = nullptr;
    _shadowMesh = nullptr;
}

void DynamicObjects::initDynamicObjects3d() {
    initShadow();
    loadVehicles();

    _dynamicObjectTransform = makeReference<Transform>();
    _dynamicObjectsVisibility = makeArray<bool>(ObjectPool::OBJECT_CAPACITY);
    _dynamicObjectsGroup = makeReference<Group>();
    _dynamicObjects.resize(ObjectPool::OBJECT_CAPACITY);
    for (Reference<Group>& group : _dynamicObjects) {
        group = makeReference<Group>();
        group->setRenderingEnable(false);
        _dynamicObjectsGroup->addChild(group);
    }
    SceneAssets::_gameWorld->addChild(_dynamicObjectsGroup);
}

void DynamicObjects::initShadow() {
    if (!_shadowMesh) {
        _shadowTexture = SceneAssets::loadAlphaTexture2D("/shadowtexture.png"_s, false, false);
        const auto appearance = SceneAssets::makeAppearance(_shadowTexture, SceneAssets::_polyModeCullBack,
                                                            SceneAssets::LAYER_SHADOWS);
        appearance->setCompositingMode(SceneAssets::makeTranslucent(false));

        const auto corners = SceneAssets::makeVertexArray(
            arrayOf<char>({-25, -4, -25, 25, -4, -25, 25, -4, 25, -25, -4, 25}), 3);
        const auto texCoords = arrayOf<char>({0, 0, 32, 0, 32, 32, 0, 32});
        _shadowMesh =
            SceneAssets::makeStrip(corners, 1.0F / 16, texCoords, arrayOf({0, 3, 1, 2}), appearance);
    }
    _shadowMesh->getAppearance(0)->setFog(SceneAssets::_globalFog);
}

void DynamicObjects::loadVehicles() {
    if (!_carTexture) {
        _carTexture = SceneAssets::loadTexture2D("/cartexture.png"_s, false, true);
        for (int vehicle = CObjectKinds::FIRST_VEHICLE; vehicle <= CObjectKinds::LAST_VEHICLE; ++vehicle)
            _dynamicObjectModels.push_back(
                SceneAssets::load3dCar("/vehicle-0"_s + vehicle + ".m3g", _carTexture));
    }

    // The driver shares the body's appearance.
    for (const auto& model : _dynamicObjectModels)
        referenceCast<Mesh>(model->find(SceneAssets::MODEL_BODY_ID))
            ->getAppearance(0)
            ->setFog(SceneAssets::_globalFog);
}

void DynamicObjects::cleanDynamicObjects3d() {
    for (const auto& group : _dynamicObjects) SceneAssets::cleanGroup(group);
    if (_dynamicObjectsGroup) SceneAssets::_gameWorld->removeChild(_dynamicObjectsGroup);
    _dynamicObjectsGroup = nullptr;
}

int DynamicObjects::getObjectModelIndex(int slot) {
    const Entity& object = ObjectPool::objectAt(slot);
    return object.isCarBody() ? object.kind - CObjectKinds::FIRST_VEHICLE : 0;
}

void DynamicObjects::hide(int slot) {
    _dynamicObjectsVisibility[slot] = false;
    _dynamicObjects.at(slot)->setRenderingEnable(false);
}

void DynamicObjects::addDynamicObjectToScene(int slot) {
    hide(slot);
    const Entity& object = ObjectPool::objectAt(slot);
    Group& group = *_dynamicObjects[slot];
    if (!object.isCarBody() || group.getChildCount() > 0) return;

    const Group& model = *_dynamicObjectModels.at(getObjectModelIndex(slot));
    for (int child = 0; child < model.getChildCount(); ++child) {
        const auto mesh = referenceCast<Mesh>(model.getChild(child));
        if (mesh && mesh->getSubmeshCount() > 0) group.addChild(SceneAssets::instantiate(*mesh));
    }
    if (object.kind != CObjectKinds::FINAL_RIVAL_VEHICLE)
        group.addChild(SceneAssets::instantiate(*_shadowMesh));
}

void DynamicObjects::removeDynamicObjectFromScene(int slot) {
    hide(slot);
    if (ObjectPool::objectAt(slot).isCarBody()) SceneAssets::cleanGroup(_dynamicObjects[slot]);
}

void DynamicObjects::setDriverRendering(int slot, bool visible) {
    if (const auto driver = referenceCast<Node>(_dynamicObjects.at(slot)->find(SceneAssets::MODEL_DRIVER_ID)))
        driver->setRenderingEnable(visible);
}

void DynamicObjects::updateDynamicObjectVisibilities(int (*shakeOf)(int carIndex)) {
    if (ObjectPool::s_numPhysicsObjects == 0) return;

    for (int slot = ObjectPool::s_firstObjectIndex; slot != -1; slot = ObjectPool::objectAt(slot).next) {
        const Entity& object = ObjectPool::objectAt(slot);
        const WorldVector place = HeightField::groundAt(object.position()) - WorldVector{0, BOUNDS_DEPTH, 0};
        if (!isInSight(object, place)) {
            hide(slot);
            continue;
        }
        if (object.isCarBody()) processVisiblePolygonalModel(slot, place, shakeOf);
        _dynamicObjectsVisibility[slot] = true;
    }
}

void DynamicObjects::processVisiblePolygonalModel(int slot, WorldVector place, int (*shakeOf)(int carIndex)) {
    constexpr float DEGREES_PER_UNIT = 360.0F / FixedPoint::FULL_TURN;

    const Entity& body = ObjectPool::objectAt(slot);
    const int carIndex = RaceState::getCarId(slot);
    const bool wasHidden = !_dynamicObjectsVisibility[slot];

    const float lift = carIndex < 0 ? 0 : static_cast<float>(shakeOf(carIndex)) * SHAKE_SCALE;
    const auto heading = static_cast<float>(dampedHeading(carIndex, body.headingAngle(), wasHidden));
    const WorldVector ground = HeightField::softenedNormalAt(body.position(), LevelGrid::CELL_SIZE / 2,
                                                             FixedPoint::FULL_TURN - body.headingAngle());
    const WorldVector normal = smoothedNormal(carIndex, ground, wasHidden);

    // A quarter turn about the normal and one back about the vertical leave just the tilt.
    Transform& pose = *_dynamicObjectTransform;
    pose.setIdentity();
    pose.postTranslate(place.x, place.y + MODEL_HEIGHT + lift, place.z);
    pose.postRotateQuat(normal.x, normal.y, normal.z, 1);
    pose.postRotate(heading * DEGREES_PER_UNIT - 90, 0, 1, 0);

    _dynamicObjects[slot]->setTransform(_dynamicObjectTransform);
    _dynamicObjects[slot]->setRenderingEnable(true);
}

/// Computer drivers steer in jerks, which the model does not show.
int DynamicObjects::dampedHeading(int carIndex, int heading, bool wasHidden) {
    if (carIndex <= RaceState::PLAYER_CAR) return heading;

    int& damped = _carDampedOri[carIndex];
    if (wasHidden) damped = heading;
    damped =
        VectorMath::roundFixed(VectorMath::interpolateBetweenAnglesF(heading << 16, damped << 16, 0.75_fx)) &
        FixedPoint::ANGLE_MASK;
    return damped;
}

WorldVector DynamicObjects::smoothedNormal(int carIndex, WorldVector normal, bool wasHidden) {
    if (carIndex < 0) return normal;

    WorldVector& smoothed = _carNormals[carIndex];
    smoothed = wasHidden ? normal : ((normal + smoothed * 5) * (1.0F / 6)).normalised();
    return smoothed;
}

}  // namespace defaultpkg
