// All that decides how a submesh or a sprite looks.
#pragma once

#include "javax/microedition/m3g/CompositingMode.h"
#include "javax/microedition/m3g/Fog.h"
#include "javax/microedition/m3g/Material.h"
#include "javax/microedition/m3g/PolygonMode.h"
#include "javax/microedition/m3g/Texture2D.h"

namespace javax::microedition::m3g {

/// Any component may be null, and may be shared with other appearances.
class Appearance final : public Object3D {
public:
    void setLayer(int newLayer) { layer = newLayer; }
    void setPolygonMode(const Reference<PolygonMode>& mode) { polygonMode = mode; }
    void setCompositingMode(const Reference<CompositingMode>& mode) { compositingMode = mode; }
    void setFog(const Reference<Fog>& newFog) { fog = newFog; }
    Reference<Fog> getFog() const { return fog; }

    /// There is one texture unit; any index but 0 is ignored.
    void setTexture(int index, const Reference<Texture2D>& newTexture);

    // What to draw with: a missing mode acts as a default one, a texture without pixels as none.
    const PolygonMode& effectivePolygonMode() const;
    const CompositingMode& effectiveCompositingMode() const;
    Texture2D* effectiveTexture() const { return texture && texture->hasPixels() ? texture.get() : nullptr; }

    bool isBlended() const { return effectiveCompositingMode().blending != CompositingMode::REPLACE; }

    int getReferences(const Objects& references) const override;
    void read(M3GInputStream& stream, M3GObjectList& objects) override;

    int layer = 0;  ///< lower layers are drawn first
    Reference<PolygonMode> polygonMode;
    Reference<CompositingMode> compositingMode;
    Reference<Texture2D> texture;
    Reference<Material> material;
    Reference<Fog> fog;

private:
    Reference<Object3D> getDublicate() const override;
};

}  // namespace javax::microedition::m3g
