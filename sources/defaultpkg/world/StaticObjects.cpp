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

/// What each placement phase places; the last places nothing.
enum Kind { BARRELS, CRATES, DECORATIONS, NOTHING, KIND_COUNT };

/// The last phases place a kind each.
enum Phase { TABLES, MODELS, FIRST_PLACEMENT, PHASE_COUNT = FIRST_PLACEMENT + KIND_COUNT };

/// Crates and barrels have their base this far under the ground, and hover from there.
constexpr float ITEM_DEPTH = 0.5F;

/// The two kinds of fence post take turns.
int modelOfDecoration(int kind, int index) {
    const int themeModel = kind <= 1 ? index % 2 : kind;
    return std::min<int>(StaticObjects::FIRST_THEME_MODEL + themeModel, StaticObjects::MODEL_COUNT - 1);
}

/// In degrees, from 45 to 134. Decoration i takes number i + 1 of the sequence, whatever came before it, so
/// a level looks the same on every load and one that is dropped leaves the turns of the others as they were.
float turnOfDecoration(int index) {
    return static_cast<float>(45 + ScatterSequence(index).next() % 90);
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
        default: placeStaticObjectsToLevel(_staticObjectsLoadingPhase - FIRST_PLACEMENT); break;
    }
    return ++_staticObjectsLoadingPhase >= PHASE_COUNT;
}

void StaticObjects::placeStaticObjectsToLevel(int kind) {
    switch (kind) {
        case BARRELS: placeItems(Level::s_barrels, BARREL_MODEL); break;
        case CRATES: placeItems(Level::s_crates, CRATE_MODEL); break;
        case DECORATIONS: placeDecorations(); break;
        default: break;
    }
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
        const auto mesh = addStaticObjectToScene(model);
        _staticObjects[index] = mesh;
        calculateStaticObjectTransform(*mesh, index, cell, false);
        LevelGrid::linkStaticObjectToLevelSubdivisionCell(index, cell, false);
        Track::attachStaticObjectToTrackGroup(mesh, cell, false);
        _staticObjectTypes[index] = model;
    }
}

void StaticObjects::placeDecorations() {
    for (int index = 0; index < Level::s_numDecorations; ++index) {
        const int decoration = Level::s_decorations[index];
        if (decoration == 0) continue;

        const auto mesh = addStaticObjectToScene(modelOfDecoration(decoration >> 16, index));
        calculateStaticObjectTransform(*mesh, index, decoration, true);
        Track::attachStaticObjectToTrackGroup(mesh, decoration, true);
    }
}

void StaticObjects::calculateStaticObjectTransform(Mesh& mesh, int index, int position, bool normalised) {
    const Vector point = Level::positionOf(position, normalised);
    if (normalised)
        standDecoration(mesh, index, point);
    else
        standItem(mesh, index, point);
}

void StaticObjects::standItem(Mesh& mesh, int item, Vector point) {
    const WorldVector base = HeightField::groundAt(point) - WorldVector{0, ITEM_DEPTH, 0};
    std::ranges::copy(std::array{base.x, base.y, base.z}, _staticObjectBasePos.span(3 * item, 3).begin());
    mesh.setTransform(placedAt(base));
}

void StaticObjects::standDecoration(Mesh& mesh, int decoration, Vector point) {
    WorldVector axis = getStaticObjectNormal(point);
    if (decoration % 2 != 0) std::swap(axis.x, axis.z);

    const auto transform = placedAt(HeightField::groundAt(point));
    transform->postRotateQuat(axis.x, axis.y, axis.z, 1);
    transform->postRotate(turnOfDecoration(decoration), 0, 1, 0);
    mesh.setTransform(transform);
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
