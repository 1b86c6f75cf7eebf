// The 2D drawing context: origin, clip, colour and font, and every drawing operation.
#pragma once

#include <cstdint>

#include "com/handset/mid/ui/DirectGraphics.h"
#include "java/lang/String.h"
#include "javax/microedition/lcdui/Image.h"
#include "javax/microedition/lcdui/Rect.h"

namespace javax::microedition::lcdui {

class Font;

/// Shapes are broken into clipped rectangles here, so a renderer has just two things to draw, and all
/// renderers cover the same pixels. Any coordinates are safe.
class Graphics : public java::lang::Identified<Graphics, 3>, public com::handset::mid::ui::DirectGraphics {
public:
    // Anchor bits: which point of a text or an image lies at the given position. None means top left.
    static constexpr int HCENTER = 1;
    static constexpr int VCENTER = 2;
    static constexpr int LEFT = 4;
    static constexpr int RIGHT = 8;
    static constexpr int TOP = 16;
    static constexpr int BOTTOM = 32;
    static constexpr int BASELINE = 64;

    int surfaceWidth() const { return _surface.width; }
    int surfaceHeight() const { return _surface.height; }

    void translate(int dx, int dy);
    int getTranslateX() const { return _translateX; }
    int getTranslateY() const { return _translateY; }

    // The clip is given and answered relative to the translated origin, and never leaves the surface.
    void setClip(int x, int y, int width, int height) {
        _clip = toSurface(x, y, width, height).intersection(_surface);
    }
    void clipRect(int x, int y, int width, int height) {
        _clip = toSurface(x, y, width, height).intersection(_clip);
    }
    int getClipX() const { return _clip.x - _translateX; }
    int getClipY() const { return _clip.y - _translateY; }
    int getClipWidth() const { return _clip.width; }
    int getClipHeight() const { return _clip.height; }

    /// Sets the opaque colour 0xRRGGBB.
    void setColor(int rgb) { _colour = static_cast<std::uint32_t>(rgb) | OPAQUE; }
    void setARGBColor(int argb) override { _colour = static_cast<std::uint32_t>(argb); }
    int getColor() const { return static_cast<int>(_colour & ~OPAQUE); }

    void setFont(const Reference<Font>& font) { _font = font; }

    void fillRect(int x, int y, int width, int height) {
        fillClipped(toSurface(x, y, width, height), _colour);
    }

    /// Blends from one 0xAARRGGBB colour at the top edge to another at the bottom edge.
    void fillVerticalGradient(int x, int y, int width, int height, int topColour, int bottomColour);

    /// Includes both end points.
    void drawLine(int x1, int y1, int x2, int y2);

    /// Outlines are one pixel wider and higher than their box. Angles are degrees, anticlockwise from the
    /// right.
    void drawRect(int x, int y, int width, int height);
    void drawArc(int x, int y, int width, int height, int startAngle, int arcAngle);
    void fillArc(int x, int y, int width, int height, int startAngle, int arcAngle);

    /// A null image, or a region that is not inside its image, draws nothing.
    void drawImage(const Reference<Image>& image, int x, int y, int anchor);
    void drawRegion(const Reference<Image>& image, int sourceX, int sourceY, int width, int height,
                    int transform, int x, int y, int anchor);

    void drawChar(char16_t character, int x, int y, int anchor) { drawText({&character, 1}, x, y, anchor); }
    void drawChars(const ArrayReference<char16_t>& characters, int offset, int length, int x, int y,
                   int anchor);
    void drawString(const Reference<java::lang::String>& text, int x, int y, int anchor);
    void drawSubstring(const Reference<java::lang::String>& text, int offset, int length, int x, int y,
                       int anchor);

    /// These bracket any drawing into the surface that does not go through this class.
    virtual void startRendering() {}
    virtual void endRendering() {}

    /// Copies 0xAARRGGBB pixels, made opaque, to a rectangle of the surface, whatever the origin and the
    /// clip. `pixels` is the rectangle's top left pixel, and its rows lie `stride` pixels apart.
    virtual void copyTargetDirect(const std::uint32_t* pixels, int stride, int x, int y, int width,
                                  int height) = 0;

    /// Shows the surface on the host's screen.
    virtual void present() = 0;

    /// A copy of the surface with all that has been drawn so far.
    virtual Bitmap readPixels() = 0;

protected:
    static constexpr std::uint32_t OPAQUE = 0xFF000000;
    static constexpr std::uint32_t WHITE = 0xFFFFFFFF;

    /// Pixels of an image on their way to the surface.
    struct Blit {
        Rect target;         ///< inside the surface
        Rect source;         ///< inside the image; the same pixels before the transform
        int transform;       ///< see `game::Sprite`
        std::uint32_t tint;  ///< multiplies every pixel
    };

    Graphics(int width, int height) : _surface{0, 0, width, height}, _clip(_surface) {}

    const Rect& surface() const { return _surface; }
    const Rect& surfaceClip() const { return _clip; }

    // The two things that a renderer draws, blended by their alpha. The areas are clipped and not empty.
    virtual void fill(const Rect& area, std::uint32_t argb) = 0;
    virtual void blit(const Reference<Image>& image, const Blit& placement) = 0;

private:
    Rect toSurface(int x, int y, int width, int height) const {
        return {x + _translateX, y + _translateY, width, height};
    }

    void fillClipped(const Rect& area, std::uint32_t argb);
    void blitClipped(const Reference<Image>& image, const Blit& placement);
    void drawText(std::u16string_view text, int x, int y, int anchor);
    void paintArc(const Rect& box, int startAngle, int arcAngle, bool filled);

    Rect _surface;
    Rect _clip;
    int _translateX = 0;
    int _translateY = 0;
    std::uint32_t _colour = OPAQUE;
    Reference<Font> _font;
};

}  // namespace javax::microedition::lcdui
