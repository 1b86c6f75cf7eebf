#include "javax/microedition/m3g/World.h"

#include "com/halvora/m3g/M3GObjectList.h"

namespace javax::microedition::m3g {

void World::read(M3GInputStream& stream, M3GObjectList& objects) {
    Group::read(stream, objects);
    activeCamera = objects.read<Camera>(stream);
    background = objects.read<Background>(stream);
}

}  // namespace javax::microedition::m3g
