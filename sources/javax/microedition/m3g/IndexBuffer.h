// The triangles of a submesh.
#pragma once

#include "javax/microedition/m3g/Object3D.h"

namespace javax::microedition::m3g {

class TriangleStripArray;

class IndexBuffer : public Object3D {
public:
    /// Strips are the only kind there is.
    TriangleStripArray& strips();

private:
    friend class TriangleStripArray;
    IndexBuffer() = default;
};

}  // namespace javax::microedition::m3g
