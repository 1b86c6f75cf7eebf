#include "defaultpkg/world/StaticObjects.h"

#include <algorithm>

#include "defaultpkg/model/Scatter.h"
#include "defaultpkg/world/HeightField.h"
#include "defaultpkg/world/Level.h"
#include "defaultpkg/world/LevelGrid.h"
#include "defaultpkg/world/SceneAssets.h"
#include "defaultpkg/world/Track.h"

namespace defaultpkg {
namespace {

using namespace m3g;

enum Phase { TABLES, MODELS, BARRELS, CRATES, DECORATIONS, PHASE_COUNT = 6 };

/// Crates and barrels have their base this far under the ground, and hover from there.
constexpr float ITEM_DEPTH = 0.5F;

/// The two kinds of fence post take turns.
int modelOfDecoration(int kind, int index) {
    const int themeModel = kind <= 1 ? index % 2 : kind;
    return std::min<int>(StaticObjects::FIRST_THEME_MODEL + themeModel, StaticObjects::MODEL_COUNT - 1);
}

Reference<Transform> placedAt(WorldVector place) {
    const auto transform = makeReference<Transform>();
    transform->postTranslate(place.x, place.y, place.z);
    return transform;
}

}  // namespace

std::vector<Reference<Mesh>> StaticObjects::_staticObjectModels;

void StaticObjects::releaseStatics() {
    cleanStaticObjects3d();
    _staticObjectTypes = nullptr;
    _staticObjectBasePos = nullptr;
    _staticObjectsLoadingPhase = 0;
}

void StaticObjects::cleanStaticObjects3d() {
    _staticObjects = nullptr;
    _staticObjectModels.clear();
    _numStaticObjects = 0;
}

bool StaticObjects::initStaticObjects3d() {
    switch (_staticObjectsLoadingPhase) {
        case TABLES: prepareTables(); break;
        case MODELS: loadModels(); break;
        case BARRELS: placeItems(Level::s_barrels, BARREL_MODEL); break;
        case CRATES: placeItems(Level::s_crates, CRATE_MODEL); break;
        case DECORATIONS: placeDecorations(); break;
        default: break;
    }
    return ++_staticObjectsLoadingPhase >= PHASE_COUNT;
}

void StaticObjects::prepareTables() {
    _staticObjects = makeArray<Reference<Mesh>>(STATIC_OBJECT_CAPACITY);
    _staticObjectTypes = makeArray<int>(STATIC_OBJECT_CAPACITY);
    _staticObjectTypes.fill(-1);
    _staticObjectBasePos = makeArray<float>(3 * STATIC_OBJECT_CAPACITY);
    _numStaticObjects = 0;
}

void StaticObjects::loadModels() {
    // Props are painted from the track's atlas.
    const auto texture = makeReference<Texture2D>(Track::_trackTexture->getImage());
    texture->setBlending(Texture2D::FUNC_REPLACE);
    texture->setFiltering(Texture2D::FILTER_NEAREST, Texture2D::FILTER_NEAREST);

    _staticObjectModels = {SceneAssets::load3dThing("/thing-crate.m3g"_s, texture),
                           SceneAssets::load3dThing("/thing-barrel.m3g"_s, texture)};
    for (int number = 1; number <= MODEL_COUNT - FIRST_THEME_MODEL; ++number)
        _staticObjectModels.push_back(
            SceneAssets::load3dThing("/thing-0"_s + Level::themeArt() + number + ".m3g", texture));
}

Reference<Mesh> StaticObjects::addStaticObjectToScene(int model) {
    const auto mesh = SceneAssets::instantiate(*_staticObjectModels.at(model));
    mesh->setRenderingEnable(model != CRATE_MODEL);
    return mesh;
}

void StaticObjects::placeItems(const ArrayReference<int>& cells, Model model) {
    for (const int cell : cells) {
        const int index = _numStaticObjects++;
        const WorldVector base =
            HeightField::groundAt(Level::positionOf(cell, false)) - WorldVector{0, ITEM_DEPTH, 0};
        const auto mesh = addStaticObjectToScene(model);
        mesh->setTransform(placedAt(base));

        _staticObjects[index] = mesh;
        _staticObjectTypes[index] = model;
        std::ranges::copy(std::array{base.x, base.y, base.z},
                          _staticObjectBasePos.span(3 * index, 3).begin());

        LevelGrid::linkStaticObjectToLevelSubdivisionCell(index, cell, false);
        Track::attachStaticObjectToTrackGroup(mesh, cell, false);
    }
}

void StaticObjects::placeDecorations() {
    ScatterSequence random(0);
    for (int index = 0; index < Level::s_numDecorations; ++index) {
        const int decoration = Level::s_decorations[index];
        const auto degrees = static_cast<float>(45 + random.next() % 90);
        if (decoration == 0) continue;

        const Vector point = Level::positionOf(decoration, true);
        WorldVector axis = getStaticObjectNormal(point);
        if (index % 2 != 0) std::swap(axis.x, axis.z);

        const auto transform = placedAt(HeightField::groundAt(point));
        transform->postRotateQuat(axis.x, axis.y, axis.z, 1);
        transform->postRotate(degrees, 0, 1, 0);

        const auto mesh = addStaticObjectToScene(modelOfDecoration(decoration >> 16, index));
        mesh->setTransform(transform);
        Track::attachStaticObjectToTrackGroup(mesh, decoration, true);
    }
}

WorldVector StaticObjects::getStaticObjectNormal(Vector point) {
    const WorldVector normal =
        HeightField::softenedNormalAt(point, LevelGrid::CELL_SIZE, FixedPoint::QUARTER_TURN);
    return ((normal + WorldVector{0, 1, 0}) * 0.5F).normalised();
}

void StaticObjects::resetStatic3dObjectVisibilities() {
    for (int index = 0; index < _numStaticObjects; ++index)
        _staticObjects[index]->setRenderingEnable(_staticObjectTypes[index] != CRATE_MODEL);
}

}  // namespace defaultpkg
