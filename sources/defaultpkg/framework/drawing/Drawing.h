// What every painter draws with: the frame's graphics, thin wrappers around it, and nested elements.
#pragma once

#include <vector>

#include "defaultpkg/base/Runtime.h"
#include "defaultpkg/framework/drawing/PackedRect.h"
#include "javax/microedition/lcdui/Graphics.h"

namespace defaultpkg {

/// The anchors that painters use most.
constexpr int ANCHOR_TOP_LEFT = Graphics::TOP | Graphics::LEFT;
constexpr int ANCHOR_CENTER = Graphics::HCENTER | Graphics::VCENTER;

/// An element is a rectangle with its own origin and clip. Opening one moves the pointer's coordinates too,
/// so a painter hit-tests in the coordinates that it draws in. Prefer `ScopedElement` to `__if` and `_endIf`.
class Drawing {
public:
    /// Null outside a paint.
    static inline Reference<Graphics> graphics;

    /// The size of the innermost element.
    static inline int cw = 0;
    static inline int ch = 0;

    /// The layout origin of the innermost element: where it lies on the screen, scrolling aside.
    static inline int _translatedX = 0;
    static inline int _translatedY = 0;

    /// Starts a frame on `g`: no element is open, and the clip is the whole screen.
    static void resetElements(const Reference<Graphics>& g);

    /// Opens an element at (x, y) of the current one, and moves the layout origin by (dx, dy).
    static void __if(int x, int y, int width, int height, int dx, int dy);

    /// Opens the element that is laid out at `item` on the screen, and draws it shifted by the offset.
    static void _if(PackedRect item, int offsetX, int offsetY);

    /// Quirk: the clip becomes the whole enclosing element, whatever it was before.
    static void _endIf();

    /// The innermost element, placed within the one that encloses it; the screen when none is open.
    static PackedRect getCurrentItem();

    /// All four edges count as inside.
    static bool isInsideElement(int x, int y) { return x >= 0 && x <= cw && y >= 0 && y <= ch; }

    /// Fills the innermost element with an opaque colour.
    static void useItem(int rgb);

    /// Fills the screen with an opaque colour, from inside any element.
    static void fillScreen(int rgb);

    static void setColor(const Reference<Graphics>& g, int rgb) { g->setColor(rgb); }
    static void setARGBColor(const Reference<Graphics>& g, int argb);

    static void fillRect(const Reference<Graphics>& g, int x, int y, int width, int height);
    static void drawLine(const Reference<Graphics>& g, int x1, int y1, int x2, int y2);
    static void drawVerticalLine(const Reference<Graphics>& g, int x, int y1, int y2);
    static void drawHorizontalLine(const Reference<Graphics>& g, int x1, int y, int x2);
    static void drawEllipse(const Reference<Graphics>& g, int x, int y, int width, int height);
    static void fillEllipse(const Reference<Graphics>& g, int x, int y, int width, int height);

    static void setClip(const Reference<Graphics>& g, int x, int y, int width, int height);
    static void clipRect(const Reference<Graphics>& g, int x, int y, int width, int height);

    /// Quirk: there is one slot, so these do not nest.
    static void saveClip(const Reference<Graphics>& g);
    static void restoreClip(const Reference<Graphics>& g);

    static void _drawRegion(const Reference<Graphics>& g, const Reference<Image>& image, int sourceX,
                            int sourceY, int width, int height, int transform, int x, int y, int anchor);
    static void _drawImage(const Reference<Graphics>& g, const Reference<Image>& image, int x, int y,
                           int anchor, int transform);

    /// Draws a tile by its top left corner. Tiles are numbered along the rows of the sheet; one that is not
    /// on the sheet draws nothing.
    static void _paintTile(const Reference<Graphics>& g, int x, int y, int tileWidth, int tileHeight,
                           const Reference<Image>& sheet, int tile, int transform);

protected:
    static void initStatics();
    static void releaseStatics();

private:
    struct Item {
        int x, y;    ///< the translation of the graphics
        int dx, dy;  ///< the move of the layout origin
        int width, height;
    };
    static constexpr Item SCREEN{0, 0, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};

    static const Item& innermost() { return _itemStack.empty() ? SCREEN : _itemStack.back(); }
    static void moveOrigin(int x, int y, int dx, int dy);

    static inline std::vector<Item> _itemStack;
    static inline javax::microedition::lcdui::Rect _savedClip;

    /// The last colour that was set with its alpha.
    static inline int _argbColor = 0;

    // Reserved for filling polygons where the graphics cannot; here they can.
    static inline ArrayReference<int> _argbBuffer, _edgeLeft, _edgeRight, _clipLeft, _clipRight;
};

/// An element that is open while this object lives. Positions are on the screen, whatever else is open.
class [[nodiscard]] ScopedElement {
public:
    ScopedElement(int x, int y, int width, int height) {
        const int dx = x - Drawing::_translatedX;
        const int dy = y - Drawing::_translatedY;
        Drawing::__if(dx, dy, width, height, dx, dy);
    }
    explicit ScopedElement(PackedRect item, int offsetX = 0, int offsetY = 0) {
        Drawing::_if(item, offsetX, offsetY);
    }
    ScopedElement(const ScopedElement&) = delete;
    ScopedElement& operator=(const ScopedElement&) = delete;
    ~ScopedElement() { Drawing::_endIf(); }
};

/// Shifts the drawing, and nothing else, while this object lives.
class [[nodiscard]] ScopedTranslation {
public:
    ScopedTranslation(int dx, int dy) : _dx(dx), _dy(dy) { Drawing::graphics->translate(dx, dy); }
    ScopedTranslation(const ScopedTranslation&) = delete;
    ScopedTranslation& operator=(const ScopedTranslation&) = delete;
    ~ScopedTranslation() { Drawing::graphics->translate(-_dx, -_dy); }

private:
    int _dx;
    int _dy;
};

}  // namespace defaultpkg
