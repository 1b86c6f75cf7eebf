// Runs the screen flow: enters, ticks and leaves views, and turns triggers into transitions.
#pragma once

#include "defaultpkg/base/Runtime.h"
#include "defaultpkg/constants/CEvents.h"

namespace defaultpkg {

class TextBox;

class ViewHandler {
public:
    static constexpr int NO_TIMEOUT = 0x7FFFFFFF;

    static inline int _currentView = 0;

    /// Delivered at the end of the frame. There is one slot: the last trigger raised wins.
    static inline int _lastTrigger = CEvents::NONE;

    // Milliseconds on the application clock.
    static inline int _entryTime = 0;
    static inline int _timeout = NO_TIMEOUT;
    static inline int _lastPaintTime = 0;

    /// The current view's text box, if it has one.
    static Reference<TextBox> _textBox;

    // Where each list's selection is remembered.
    static inline ArrayReference<int> _selectedMenuItemIndices;  ///< by view
    static inline int selectedAboutPage = 0;
    static inline int selectedHelpChapter = 0;
    static inline int selectedRaceSelectMenu = 0;

    static inline bool _inTransition = false;
    static inline bool _viewAlreadyPainted = false;

    /// Enters the first view.
    static void _initializeViewHandler();

    /// A return follows the back link of the view that is left, and drops it.
    static void enterView(int view, bool isReturn);

    /// These three answer whether the target, the junction or the trigger was acted on.
    static bool enterTarget(int target);
    static bool enterJunction(int junction);
    static bool _triggerNow(int trigger);

    static void trigger(int id) { _lastTrigger = id; }

    static void _tickViewHandler();

    /// The selected row of the current view's list. It is never below 0.
    static int getSelectedIndex() { return selection(); }
    static void setSelectedIndex(int index);

    static int backLinkOf(int view) { return _lastView[view]; }

protected:
    static void initStatics();
    static void releaseStatics();

private:
    static void enterCurrentView();
    static void exitCurrentView();
    static void setTimeoutForCurrentView();

    static void updateBackLinks(int view, bool isReturn);
    static void setUpList();
    static void moveListSelection();
    static void performFirstPaintOperation(int operation);
    static void fireSelectedItem();
    static void exitApplication();
    static int& selection();

    static inline ArrayReference<int> _lastView;  ///< by view, where it was entered from
    static inline int _listItemCount = 0;
    static inline int _selectedListItemIndex = 0;
    static inline bool _viewSpecificOperationAlreadyPerformed = false;
    static inline bool _viewSpecificThreadAlreadyStarted = false;
    static inline int _targetDepth = 0;  ///< targets that are being acted on, one inside the other
};

}  // namespace defaultpkg
