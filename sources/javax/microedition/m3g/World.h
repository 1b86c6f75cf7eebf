// The top of a scene graph, which also names its camera and its background.
#pragma once

#include "javax/microedition/m3g/Background.h"
#include "javax/microedition/m3g/Camera.h"
#include "javax/microedition/m3g/Group.h"

namespace javax::microedition::m3g {

/// Duplicates as a plain `Group`, and acts as one where it is another group's child.
class World final : public Group {
public:
    void setActiveCamera(const Reference<Camera>& camera) { activeCamera = camera; }
    void setBackground(const Reference<Background>& newBackground) { background = newBackground; }

    void read(M3GInputStream& stream, M3GObjectList& objects) override;

    Reference<Background> background;
    Reference<Camera> activeCamera;
};

}  // namespace javax::microedition::m3g
