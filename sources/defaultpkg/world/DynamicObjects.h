// The physics objects as they appear in the scene.
#pragma once

#include <array>
#include <vector>

#include "defaultpkg/model/RaceState.h"
#include "defaultpkg/world/SceneAssets.h"
#include "defaultpkg/world/WorldSpace.h"

namespace defaultpkg {

/// Each slot of the object pool has a group. A car's holds its model; other objects are painted as sprites,
/// and have only their visibility here.
class DynamicObjects {
public:
    static constexpr float OBJECT_BOUND_RADIUS = 0.5F;

    /// By slot: whether the last frame showed the object.
    static inline ArrayReference<bool> _dynamicObjectsVisibility;
    static inline std::vector<Reference<m3g::Group>> _dynamicObjects;

    static void initDynamicObjects3d();
    static void cleanDynamicObjects3d();

    static void addDynamicObjectToScene(int slot);
    static void removeDynamicObjectFromScene(int slot);
    static void setDriverRendering(int slot, bool visible);

    /// Finds what the camera sees, and poses the cars among it. `shakeOf` tells how far a car jolts upwards.
    static void updateDynamicObjectVisibilities(int (*shakeOf)(int carIndex));

protected:
    static void initStatics() { releaseStatics(); }
    static void releaseStatics();

private:
    static void initShadow();
    static void loadVehicles();
    static int getObjectModelIndex(int slot);
    static void hide(int slot);
    static void processVisiblePolygonalModel(int slot, WorldVector place, int (*shakeOf)(int carIndex));
    static int dampedHeading(int carIndex, int heading, bool wasHidden);
    static WorldVector smoothedNormal(int carIndex, WorldVector normal, bool wasHidden);

    static inline Reference<m3g::Group> _dynamicObjectsGroup;
    static inline Reference<m3g::Transform> _dynamicObjectTransform;  ///< scratch

    // These are kept from race to race.
    static inline std::vector<Reference<m3g::Group>> _dynamicObjectModels;
    static inline Reference<m3g::Texture2D> _carTexture;
    static inline Reference<m3g::Texture2D> _shadowTexture;
    static inline Reference<m3g::Mesh> _shadowMesh;

    static inline std::array<int, RaceState::CAR_COUNT> _carDampedOri{};
    static inline std::array<WorldVector, RaceState::CAR_COUNT> _carNormals;
};

}  // namespace defaultpkg
