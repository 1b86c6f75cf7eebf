// The phone maker's extension of `Graphics`: colours with alpha.
#pragma once

namespace com::handset::mid::ui {

class DirectGraphics {
public:
    /// Sets the drawing colour 0xAARRGGBB.
    virtual void setARGBColor(int argb) = 0;

protected:
    ~DirectGraphics() = default;
};

}  // namespace com::handset::mid::ui
