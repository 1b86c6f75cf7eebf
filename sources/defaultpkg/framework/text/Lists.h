// The current view's list: its rows, their labels, the selection, and which rows fit on the screen.
#pragma once

#include "defaultpkg/base/Runtime.h"

namespace defaultpkg {

/// The rows are the about pages, the help chapters, or in any other view the menu's commands.
class Lists {
public:
    static constexpr int LIST_ROW_HEIGHT = 45;

    /// The window of rows on display, kept by `formatList`.
    static inline int firstVisibleListItem = 0;
    static inline int visibleListItemCount = 0;

    /// Set when the selection moves, cleared when the player scrolls away from it.
    static inline bool keepSelectedVisible = false;

    static int getListItemCount();

    /// Null for an index that is no row.
    static Reference<String> getListItemLabel(int index);

    /// The command of a menu's row; no command for an index that is no row.
    static int getMenuItem(int index);

    /// What a command is called, on a menu row or on a soft key; null for no command.
    static Reference<String> getCommandLabel(int command);

    /// Moves the selection of a menu by the up and down keys; true when it moved.
    static bool _handleMenu();

    static bool isMultiLineElement(int listType, const Reference<String>& label);
    static int getListItemHeight(int listType, const Reference<String>& label);

    /// The height on the screen of the area that a list has to itself.
    static int getListAreaHeight(int listType);

    /// Fits the window of rows into the list's area, and answers how many pixels of that are left over.
    static int formatList(int listType);

protected:
    static void initStatics();
    static void releaseStatics() {}
};

}  // namespace defaultpkg
