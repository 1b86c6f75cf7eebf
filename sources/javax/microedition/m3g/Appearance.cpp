#include "javax/microedition/m3g/Appearance.h"

#include "com/halvora/m3g/M3GObjectList.h"

namespace javax::microedition::m3g {

void Appearance::setTexture(int index, const Reference<Texture2D>& newTexture) {
    if (index == 0) texture = newTexture;
}

const PolygonMode& Appearance::effectivePolygonMode() const {
    static const PolygonMode DEFAULTS;
    return polygonMode ? *polygonMode : DEFAULTS;
}

const CompositingMode& Appearance::effectiveCompositingMode() const {
    static const CompositingMode DEFAULTS;
    return compositingMode ? *compositingMode : DEFAULTS;
}

int Appearance::getReferences(const Objects& references) const {
    const Reference<Object3D> components[] = {polygonMode, compositingMode, material, fog, texture};

    int count = Object3D::getReferences(references);
    for (const Reference<Object3D>& component : components)
        count = addReference(references, count, component);
    return count;
}

Reference<Object3D> Appearance::getDublicate() const {
    const auto copy = makeReference<Appearance>();
    copy->layer = layer;
    copy->polygonMode = polygonMode;
    copy->compositingMode = compositingMode;
    copy->texture = texture;
    copy->material = material;
    copy->fog = fog;
    return copy;
}

void Appearance::read(M3GInputStream& stream, M3GObjectList& objects) {
    Object3D::read(stream, objects);
    layer = stream.readByte();
    compositingMode = objects.read<CompositingMode>(stream);
    fog = objects.read<Fog>(stream);
    polygonMode = objects.read<PolygonMode>(stream);
    material = objects.read<Material>(stream);

    const int units = stream.readCount(M3GObjectList::INDEX_SIZE);
    for (int unit = 0; unit < units; ++unit) setTexture(unit, objects.read<Texture2D>(stream));
}

}  // namespace javax::microedition::m3g
