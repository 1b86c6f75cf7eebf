// What a stand-alone view needs of an OpenGL ES context and the layer that it shows its picture on.
#pragma once

#include <memory>

#include "qkads/QKads/Geometry.h"

namespace qkads {

class ViewContext {
public:
    virtual ~ViewContext() = default;

    virtual bool makeCurrent() = 0;

    /// These two work on the renderbuffer that is bound, which holds RGBA with 8 bits each.
    virtual void renderbufferStorage() = 0;
    virtual void presentRenderbuffer() = 0;

    virtual void setOpaque(bool opaque) = 0;
};

/// A layer over an area of the host's screen. Null when that has no OpenGL.
std::shared_ptr<ViewContext> makeScreenContext(CGRect frame);

}  // namespace qkads
