// The render state that the whole race scene shares, and the loading of its textures and models.
#pragma once

#include "defaultpkg/base/Runtime.h"
#include "javax/microedition/m3g/Appearance.h"
#include "javax/microedition/m3g/Graphics3D.h"
#include "javax/microedition/m3g/Mesh.h"
#include "javax/microedition/m3g/World.h"

namespace defaultpkg {

namespace m3g = javax::microedition::m3g;

/// A texture or model that is missing or senseless ends the program.
class SceneAssets {
public:
    // User IDs in the model files.
    static constexpr int MODEL_ROOT_ID = 99;
    static constexpr int MODEL_BODY_ID = 100;
    static constexpr int MODEL_DRIVER_ID = 101;

    /// The order of drawing.
    enum Layer {
        LAYER_TERRAIN = -1,
        LAYER_SHADOWS = 0,
        LAYER_PROPS = 1,
        LAYER_VEHICLES = 3,
        LAYER_FINISH_LINE = 4
    };

    // These live from the first race on.
    static inline Reference<m3g::Graphics3D> _g3d;
    static inline bool _runningOnDevice = false;
    static inline Reference<m3g::World> _gameWorld;
    static inline Reference<m3g::PolygonMode> _polyModeCullBack, _polyModeCullFront, _polyModeCullNone;
    static inline Reference<m3g::CompositingMode> _compositingModeNoDepthBuffer;

    /// Made anew for each race.
    static inline Reference<m3g::Fog> _globalFog;

    static void createSharedState();

    static Reference<m3g::Texture2D> loadTexture2D(const Reference<String>& name, bool modulate,
                                                   bool nearest);
    static Reference<m3g::Texture2D> loadAlphaTexture2D(const Reference<String>& name, bool modulate,
                                                        bool nearest);

    /// In the current race's fog.
    static Reference<m3g::Appearance> makeAppearance(const Reference<m3g::Texture2D>& texture,
                                                     const Reference<m3g::PolygonMode>& mode, Layer layer);

    /// Blends by alpha, and leaves the depth buffer as it is.
    static Reference<m3g::CompositingMode> makeTranslucent(bool depthTest);

    static Reference<m3g::Mesh> load3dThing(const Reference<String>& name,
                                            const Reference<m3g::Texture2D>& texture);
    static Reference<m3g::Group> load3dCar(const Reference<String>& name,
                                           const Reference<m3g::Texture2D>& texture);

    /// Of bytes or shorts. The renderer draws shorts in 64ths, whatever scale they are given.
    template <typename Value>
    static Reference<m3g::VertexArray> makeVertexArray(const ArrayReference<Value>& values, int components) {
        const int count = values.length() / components;
        const auto array = makeReference<m3g::VertexArray>(count, components, int{sizeof(Value)});
        array->set(0, count, values);
        return array;
    }

    /// A mesh of one strip. Positions have three components, and texture coordinates two, in 32nds.
    static Reference<m3g::Mesh> makeStrip(const Reference<m3g::VertexArray>& positions, float scale,
                                          const ArrayReference<char>& texCoords,
                                          const ArrayReference<int>& indices,
                                          const Reference<m3g::Appearance>& appearance);

    /// A new node that shares the model's geometry and appearance.
    static Reference<m3g::Mesh> instantiate(const m3g::Mesh& model);

    /// Removes all children but the first `kept`.
    static void cleanGroup(const Reference<m3g::Group>& group, int kept = 0);

protected:
    static void initStatics() { releaseStatics(); }
    static void releaseStatics();
};

}  // namespace defaultpkg
