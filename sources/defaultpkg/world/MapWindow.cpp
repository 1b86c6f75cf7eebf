#include "defaultpkg/world/MapWindow.h"

#include <algorithm>

#include "defaultpkg/model/RaceSignals.h"
#include "defaultpkg/world/Level.h"
#include "defaultpkg/world/LevelGrid.h"

namespace defaultpkg {
namespace {

constexpr int CELL = LevelGrid::CELL_SIZE >> 16;

int keptOnMap(int position, int cellCount, int windowSize) {
    const int margin = windowSize / 2 << 16;
    return position < margin ? margin : std::min(position, cellCount * LevelGrid::CELL_SIZE - margin);
}

int edgeOf(int anchor, int windowSize) {
    return (anchor >> 16) - windowSize / 2;
}

int lastCellOf(int edge, int windowSize) {
    return edge / CELL + (edge % CELL + windowSize - 1) / CELL;
}

}  // namespace

void MapWindow::initStatics() {
    _anchor_x = _anchor_y = _viewportAnchor_x = _viewportAnchor_y = _lastMovement_x = _lastMovement_y = 0;
    _firstVisibleCol = _lastVisibleCol = _firstVisibleRow = _lastVisibleRow = 0;
}

void MapWindow::moveAnchor(int x, int y, int dx, int dy) {
    _lastMovement_x = (dx + _lastMovement_x) / 2;
    _lastMovement_y = (dy + _lastMovement_y) / 2;
    updateAnchor(x + _lastMovement_x, y + _lastMovement_y);
    updateViewportLocation();
}

void MapWindow::updateAnchor(int x, int y) {
    const auto move = [](int& anchor, int position, int cellCount, int windowSize) {
        const int firstCell = edgeOf(anchor, windowSize) / CELL;
        anchor = keptOnMap(position, cellCount, windowSize);
        if (edgeOf(anchor, windowSize) / CELL != firstCell) RaceSignals::_shouldPaintCanvas = true;
    };
    move(_anchor_x, x, Level::s_colCount, SCREEN_WIDTH);
    move(_anchor_y, y, Level::s_rowCount, SCREEN_HEIGHT);
}

void MapWindow::updateViewportLocation() {
    const int left = edgeOf(_anchor_x, SCREEN_WIDTH);
    const int top = edgeOf(_anchor_y, SCREEN_HEIGHT);

    _firstVisibleCol = left / CELL;
    _lastVisibleCol = lastCellOf(left, SCREEN_WIDTH);
    _firstVisibleRow = top / CELL;
    _lastVisibleRow = lastCellOf(top, SCREEN_HEIGHT);
    _viewportAnchor_x = std::max(left, 0);
    _viewportAnchor_y = std::max(top, 0);
}

}  // namespace defaultpkg
