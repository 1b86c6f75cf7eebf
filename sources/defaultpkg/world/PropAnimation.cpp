// The idle motion of crates and barrels.
#include "defaultpkg/model/FixedPoint.h"
#include "defaultpkg/model/Timing.h"
#include "defaultpkg/world/StaticObjects.h"
#include "javax/microedition/m3g/Mesh.h"
#include "javax/microedition/m3g/Transform.h"

namespace defaultpkg {

void StaticObjects::updateMineAndCrateTransformsStuff() {
    constexpr int SPINNING_PROP = 0;
    constexpr int BOBBING_PROP = 1;

    const int spin = Timing::tickNumber * 8 % 360;
    const float bob = static_cast<float>(FixedPoint::sin(Timing::tickNumber * 32, 256)) / 256 * 0.5f;
    const auto transform = makeReference<javax::microedition::m3g::Transform>();

    for (int prop = 0; prop < _numStaticObjects; ++prop) {
        const int type = _staticObjectTypes[prop];
        if (type != SPINNING_PROP && type != BOBBING_PROP) continue;
        if (!_staticObjects[prop]->isRenderingEnabled()) continue;

        // Neighbours bob against each other, and spin a quarter turn apart.
        const bool isOdd = prop % 2 != 0;
        const std::span<const float> base = _staticObjectBasePos.span(3 * prop, 3);
        const float hover = type == SPINNING_PROP ? 1.25f : 1.0f;

        transform->setIdentity();
        transform->postTranslate(base[0], base[1] + hover + (isOdd ? -bob : bob), base[2]);
        if (type == SPINNING_PROP)
            transform->postRotate(static_cast<float>(isOdd ? spin + 90 : spin), 0, 1, 0);
        _staticObjects[prop]->setTransform(transform);
    }
}

}  // namespace defaultpkg
