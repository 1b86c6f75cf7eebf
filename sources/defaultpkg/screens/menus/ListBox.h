// The vertical menus: paints their rows, and turns touches into selecting, scrolling and changes of volume.
#pragma once

#include "defaultpkg/base/Runtime.h"

namespace defaultpkg {

class ListBox {
public:
    /// Lays out, hit-tests and paints the current view's list, `offset` pixels below its usual place.
    static void paintListBox(int listType, int offset);

    /// Paints a row `y` pixels below the top of the innermost element.
    static void paintListItem(int listType, int index, int y);

    /// The heading of one of `count` pages, between arrows that turn to its neighbours.
    static void paintSectionHeader(const Reference<String>& label, int index, int count);

protected:
    static void initStatics();
    static void releaseStatics() {}

private:
    static void followSelection();
    static void paintRows(int listType);
    static void paintVolumeArrows(int y);

    /// The view whose list was painted last.
    static inline int prevListPaintState = -1;

    /// How far the row that was painted last has swayed sideways.
    static inline int menuElement_xOffset = 0;

    // Reserved: no list of this game needs them.
    static constexpr int selectedListItemY = -1;
    static constexpr bool mainMenuPainterFlag = false;
};

}  // namespace defaultpkg
