// The commands that the current view offers just now, on its soft keys and in its menu.
#pragma once

#include "defaultpkg/constants/CCommands.h"
#include "defaultpkg/framework/GameServices.h"

namespace defaultpkg {

class TextBox;

class Commands : public virtual GameServices {
public:
    static constexpr int MAX_MENU_ITEMS = 16;

    /// The soft key that `_handleSoftKey` fires its primary command for. No key code reaches it, since the
    /// code 0 means no key; the canvas hands it on for the presses that resume a suspended game.
    static constexpr int PRIMARY_SOFT_KEY = 0;

    /// By slot; `CCommands::NONE` in an empty one.
    static inline ArrayReference<int> _currentCommands;

    /// In ascending order.
    static inline ArrayReference<int> _menuItems;
    static inline int _menuItemCount = 0;

    /// The selection as of the last painted list.
    static inline int lastSelectedListIndex = 0;

    static void clearCommands();
    static void addCommandsForCurrentView();
    static bool areCommandsChanged();

    /// To be called whenever a command's predicate may have changed.
    static void refreshCommands();

    /// Quirk: empties the command's slot, whatever that holds.
    static void removeCommand(int command);

    /// Puts the text box's command for its next page on the primary soft key, or takes it off again.
    static void swapComponentCommands();

    /// Null when the current view has none.
    static Reference<TextBox> getTextBoxComponent();
    static void _setUpTextBoxForCurrentState();

    /// The command of the menu's selected row; `CCommands::NONE` without one.
    static int getSelectedMenuItem();

    /// True when the game action was consumed.
    static bool _sendActionEvent(int action);

    /// Steps the selected volume row for a press of the left or right key, as a tap on its arrow does.
    static void _stepSelectedOption(int keyCode, int action);
    /// A key still held as its view is left does not step a volume when the view comes back.
    static void endVolumeKeyRepeat();

    bool _handleSoftKey(int key) override;
    void hook_adjustSelectedOption() override;

    // Soft keys are painted by the game, so the platform needs no telling.
    void _initializeCommandSupport() override {}
    void _commandsChanged() override {}
    void _performBufferedCommands() override {}

protected:
    static void initStatics();
    static void releaseStatics() { _currentCommands = _menuItems = nullptr; }

private:
    static bool isCommandOffered(int command);
    static bool isCommandPresent(int command);
    static void placeCommand(int command);
    static void announceCommands();

    /// What the text box last put on the soft key.
    static inline int _lastComponentPrimaryCommand = CCommands::NONE;

    /// The key that last stepped a volume, its step, when it did on the application clock, and on which row.
    static inline int _volumeKey = 0;
    static inline int _volumeKeyStep = 0;
    static inline int _volumeKeyStepTime = 0;
    static inline int _volumeKeyRow = 0;
};

}  // namespace defaultpkg
