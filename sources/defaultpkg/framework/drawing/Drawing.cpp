#include "defaultpkg/framework/drawing/Drawing.h"

#include "com/handset/mid/ui/DirectUtils.h"
#include "defaultpkg/framework/input/Pointers.h"

namespace defaultpkg {

namespace {
constexpr int FULL_TURN = 360;
}

void Drawing::initStatics() {
    releaseStatics();
    cw = ch = 0;
    _translatedX = _translatedY = 0;
    _savedClip = {};
    _argbColor = 0xFF00FF;
}

void Drawing::releaseStatics() {
    graphics = nullptr;
    _itemStack = {};
}

void Drawing::resetElements(const Reference<Graphics>& g) {
    graphics = g;
    _itemStack.clear();
    _translatedX = _translatedY = 0;
    cw = SCREEN_WIDTH;
    ch = SCREEN_HEIGHT;
    setClip(g, 0, 0, cw, ch);
}

void Drawing::__if(int x, int y, int width, int height, int dx, int dy) {
    _itemStack.push_back({x, y, dx, dy, width, height});
    moveOrigin(x, y, dx, dy);
    clipRect(graphics, 0, 0, cw, ch);
}

void Drawing::_if(PackedRect item, int offsetX, int offsetY) {
    const int dx = itemD1(item) - _translatedX;
    const int dy = itemD2(item) - _translatedY;
    __if(dx + offsetX, dy + offsetY, itemD3(item), itemD4(item), dx, dy);
}

void Drawing::_endIf() {
    if (_itemStack.empty()) return;

    const Item closed = _itemStack.back();
    _itemStack.pop_back();
    moveOrigin(-closed.x, -closed.y, -closed.dx, -closed.dy);
    setClip(graphics, 0, 0, cw, ch);
}

/// Brings all coordinates over to the element that has just become the innermost one.
void Drawing::moveOrigin(int x, int y, int dx, int dy) {
    cw = innermost().width;
    ch = innermost().height;
    graphics->translate(x, y);
    _translatedX += dx;
    _translatedY += dy;

    Pointers::px -= x;
    Pointers::py -= y;
    Pointers::_tx -= x;
    Pointers::_ty -= y;
}

PackedRect Drawing::getCurrentItem() {
    const Item& item = innermost();
    return packRect(item.x, item.y, item.width, item.height);
}

void Drawing::useItem(int rgb) {
    setColor(graphics, rgb);
    fillRect(graphics, 0, 0, cw, ch);
}

void Drawing::fillScreen(int rgb) {
    const ScopedElement screen(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
    useItem(rgb);
}

void Drawing::setARGBColor(const Reference<Graphics>& g, int argb) {
    _argbColor = argb;
    com::handset::mid::ui::DirectUtils::getDirectGraphics(g)->setARGBColor(argb);
}

void Drawing::fillRect(const Reference<Graphics>& g, int x, int y, int width, int height) {
    if (width > 0 && height > 0) g->fillRect(x, y, width, height);
}

void Drawing::drawLine(const Reference<Graphics>& g, int x1, int y1, int x2, int y2) {
    g->drawLine(x1, y1, x2, y2);
}

void Drawing::drawVerticalLine(const Reference<Graphics>& g, int x, int y1, int y2) {
    g->drawLine(x, y1, x, y2);
}

void Drawing::drawHorizontalLine(const Reference<Graphics>& g, int x1, int y, int x2) {
    g->drawLine(x1, y, x2, y);
}

void Drawing::drawEllipse(const Reference<Graphics>& g, int x, int y, int width, int height) {
    g->drawArc(x, y, width, height, 0, FULL_TURN);
}

void Drawing::fillEllipse(const Reference<Graphics>& g, int x, int y, int width, int height) {
    g->fillArc(x, y, width, height, 0, FULL_TURN);
}

void Drawing::setClip(const Reference<Graphics>& g, int x, int y, int width, int height) {
    g->setClip(x, y, width, height);
}

void Drawing::clipRect(const Reference<Graphics>& g, int x, int y, int width, int height) {
    g->clipRect(x, y, width, height);
}

void Drawing::saveClip(const Reference<Graphics>& g) {
    _savedClip = {g->getClipX(), g->getClipY(), g->getClipWidth(), g->getClipHeight()};
}

void Drawing::restoreClip(const Reference<Graphics>& g) {
    setClip(g, _savedClip.x, _savedClip.y, _savedClip.width, _savedClip.height);
}

void Drawing::_drawRegion(const Reference<Graphics>& g, const Reference<Image>& image, int sourceX,
                          int sourceY, int width, int height, int transform, int x, int y, int anchor) {
    g->drawRegion(image, sourceX, sourceY, width, height, transform, x, y, anchor);
}

void Drawing::_drawImage(const Reference<Graphics>& g, const Reference<Image>& image, int x, int y,
                         int anchor, int transform) {
    if (image) _drawRegion(g, image, 0, 0, image->getWidth(), image->getHeight(), transform, x, y, anchor);
}

void Drawing::_paintTile(const Reference<Graphics>& g, int x, int y, int tileWidth, int tileHeight,
                         const Reference<Image>& sheet, int tile, int transform) {
    if (!sheet || tileWidth <= 0 || tileHeight <= 0 || tile < 0) return;

    const int tilesPerRow = std::max(sheet->getWidth(), tileWidth) / tileWidth;
    const int column = tile % tilesPerRow;
    const int row = tile / tilesPerRow;
    if (row >= sheet->getHeight() / tileHeight) return;

    _drawRegion(g, sheet, column * tileWidth, row * tileHeight, tileWidth, tileHeight, transform, x, y,
                ANCHOR_TOP_LEFT);
}

}  // namespace defaultpkg
