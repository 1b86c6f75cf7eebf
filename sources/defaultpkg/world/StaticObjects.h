// The props of the track: crates, barrels and decorations.
#pragma once

#include <vector>

#include "defaultpkg/base/Runtime.h"
#include "defaultpkg/world/WorldSpace.h"

namespace javax::microedition::m3g {
class Mesh;
}

namespace defaultpkg {

class StaticObjects {
public:
    using Mesh = javax::microedition::m3g::Mesh;

    static constexpr int STATIC_OBJECT_CAPACITY = 64;

    /// The models. The six of the theme follow these two; the first two of those are fence posts.
    enum Model { CRATE_MODEL, BARREL_MODEL, FIRST_THEME_MODEL, MODEL_COUNT = 8 };

    // The barrels, then the crates. Decorations have no entry.
    static inline ArrayReference<Reference<Mesh>> _staticObjects;
    static inline ArrayReference<int> _staticObjectTypes;      ///< the model, or -1
    static inline ArrayReference<float> _staticObjectBasePos;  ///< x, height and z of each
    static inline int _numStaticObjects = 0;

    static inline int _staticObjectsLoadingPhase = 0;

    /// One short phase of the build; true after the last.
    static bool initStaticObjects3d();
    static void cleanStaticObjects3d();

    /// Hides the crates, and shows everything else.
    static void resetStatic3dObjectVisibilities();

    /// Spins and bobs the crates and barrels, once a painted frame.
    static void updateMineAndCrateTransformsStuff();

    /// Stands a mesh at a packed position: crate or barrel `index` at the centre of a cell, whose base it
    /// records, or, when `normalised`, decoration `index` at a share of the level, leaning with the ground.
    static void calculateStaticObjectTransform(Mesh& mesh, int index, int position, bool normalised);

    /// The axis about which a decoration turns, to lean a little with the ground.
    static WorldVector getStaticObjectNormal(Vector point);

protected:
    static void initStatics() { releaseStatics(); }
    static void releaseStatics();

private:
    static void prepareTables();
    static void loadModels();

    /// Places the barrels (kind 0), the crates (1) or the decorations (2); any other kind places nothing.
    static void placeStaticObjectsToLevel(int kind);
    static void placeItems(const ArrayReference<int>& cells, Model model);
    static void placeDecorations();
    static Reference<Mesh> addStaticObjectToScene(int model);

    /// Crate or barrel `item`, sunk a little into the ground; records its base.
    static void standItem(Mesh& mesh, int item, Vector point);
    /// Decoration `decoration`, leaning with the ground and turned its own way.
    static void standDecoration(Mesh& mesh, int decoration, Vector point);

    static std::vector<Reference<Mesh>> _staticObjectModels;
};

}  // namespace defaultpkg
