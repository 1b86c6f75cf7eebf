#include "defaultpkg/framework/views/Commands.h"

#include <algorithm>
#include <bit>

#include "defaultpkg/constants/CDirections.h"
#include "defaultpkg/constants/CStrings.h"
#include "defaultpkg/constants/ViewCommandSets.h"
#include "defaultpkg/framework/application/Lifecycle.h"
#include "defaultpkg/framework/audio/SoundOptions.h"
#include "defaultpkg/framework/input/Keys.h"
#include "defaultpkg/framework/input/Pointers.h"
#include "defaultpkg/framework/resources/Strings.h"
#include "defaultpkg/framework/text/TextBox.h"
#include "defaultpkg/framework/text/TextBoxes.h"
#include "defaultpkg/framework/views/ViewHandler.h"
#include "defaultpkg/framework/views/ViewPainting.h"
#include "defaultpkg/framework/views/ViewTables.h"
#include "defaultpkg/model/Timing.h"

namespace defaultpkg {
namespace {

/// Calls `visit` with each command of the current view's set, in ascending order.
void forEachViewCommand(auto visit) {
    for (std::uint64_t set = VIEW_COMMAND_SETS[ViewHandler::_currentView]; set != 0; set &= set - 1) {
        visit(std::countr_zero(set));
    }
}

bool isMenuCommand(int command) {
    return ViewTables::slotOfCommand(command) == CCommands::SLOT_MENU;
}

std::span<int> menu() {
    return Commands::_menuItems.span(0, Commands::_menuItemCount);
}

/// Fires the command in a slot; false when the slot is empty.
bool fireSlot(int slot) {
    const int command = Commands::_currentCommands[slot];
    if (command == CCommands::NONE) return false;

    ViewHandler::_triggerNow(command);
    return true;
}

/// The right soft key's command, as its button fires it. A player presses the back key to go back, not to
/// leave the game, and the exit goes without a question, so that key never fires the exit.
bool fireBackKey() {
    const int slot = Commands::_currentCommands[CCommands::SLOT_SECONDARY] != CCommands::NONE
                         ? CCommands::SLOT_SECONDARY
                         : CCommands::SLOT_SECONDARY_FALLBACK;
    return Commands::_currentCommands[slot] != CCommands::EXIT && fireSlot(slot);
}

}  // namespace

void Commands::clearCommands() {
    _menuItemCount = 0;
    _currentCommands.fill(CCommands::NONE);
}

bool Commands::isCommandOffered(int command) {
    return _currentCommands.hasIndex(ViewTables::slotOfCommand(command)) &&
           ViewTables::invokePredicate(ViewTables::triggerRow(ViewHandler::_currentView, command).predicate);
}

bool Commands::isCommandPresent(int command) {
    if (isMenuCommand(command)) return std::ranges::count(menu(), command) > 0;

    const int slot = ViewTables::slotOfCommand(command);
    return _currentCommands.hasIndex(slot) && _currentCommands[slot] == command;
}

void Commands::placeCommand(int command) {
    const int slot = ViewTables::slotOfCommand(command);
    if (slot == CCommands::SLOT_MENU) {
        if (_menuItemCount < MAX_MENU_ITEMS) _menuItems[_menuItemCount++] = command;
    } else if (_currentCommands.hasIndex(slot)) {
        _currentCommands[slot] = command;
    }
}

void Commands::addCommandsForCurrentView() {
    // The menu comes first, since the predicates of soft keys ask about its selected row.
    forEachViewCommand([](int command) {
        if (isMenuCommand(command) && isCommandOffered(command)) placeCommand(command);
    });

    int& selected = ViewHandler::_selectedMenuItemIndices[ViewHandler::_currentView];
    selected = std::max(0, std::min(selected, _menuItemCount - 1));

    forEachViewCommand([](int command) {
        if (!isMenuCommand(command) && isCommandOffered(command)) placeCommand(command);
    });

    _lastComponentPrimaryCommand = CCommands::NONE;
    swapComponentCommands();
}

bool Commands::areCommandsChanged() {
    bool changed = false;
    forEachViewCommand(
        [&](int command) { changed = changed || isCommandOffered(command) != isCommandPresent(command); });
    return changed;
}

void Commands::refreshCommands() {
    if (ViewHandler::_inTransition || !areCommandsChanged()) return;

    clearCommands();
    addCommandsForCurrentView();
    announceCommands();
}

void Commands::removeCommand(int command) {
    if (command == CCommands::NONE) return;

    const int slot = ViewTables::slotOfCommand(command);
    if (slot == CCommands::SLOT_MENU) {
        const auto items = menu();
        _menuItemCount = static_cast<int>(std::remove(items.begin(), items.end(), command) - items.begin());
    } else if (_currentCommands.hasIndex(slot)) {
        _currentCommands[slot] = CCommands::NONE;
    }
}

void Commands::swapComponentCommands() {
    if (!ViewHandler::_textBox) return;

    const int more = ViewHandler::_textBox->_getMoreCommand();
    if (std::exchange(_lastComponentPrimaryCommand, more) == more) return;

    removeCommand(_currentCommands[CCommands::SLOT_PRIMARY]);
    removeCommand(_currentCommands[CCommands::SLOT_FIRE]);
    if (more == CCommands::NONE) {
        refreshCommands();
    } else {
        placeCommand(more);
    }
    announceCommands();
}

void Commands::announceCommands() {
    game()._commandsChanged();
    ViewPainting::requestRepaint(true);
}

Reference<TextBox> Commands::getTextBoxComponent() {
    const ViewTables::View view = ViewTables::viewRow(ViewHandler::_currentView);
    const bool hasBox =
        view.component == ViewTables::Component::TextBox && TextBoxes::_textBoxes.hasIndex(view.textBox);
    return hasBox ? TextBoxes::_textBoxes[view.textBox] : nullptr;
}

void Commands::_setUpTextBoxForCurrentState() {
    ViewHandler::_textBox = getTextBoxComponent();
    if (!ViewHandler::_textBox) return;

    const int text = ViewTables::viewRow(ViewHandler::_currentView).text;
    ViewHandler::_textBox->_setText(text != 0 ? Strings::getString(CStrings::VIEW_TEXT + text)
                                              : game()._getCustomTextBoxText());
}

int Commands::getSelectedMenuItem() {
    const int row = ViewHandler::_selectedMenuItemIndices[ViewHandler::_currentView];
    return row >= 0 && row < _menuItemCount ? _menuItems[row] : CCommands::NONE;
}

bool Commands::_handleSoftKey(int key) {
    if (Lifecycle::isApplicationSuspended()) {
        if (key == PRIMARY_SOFT_KEY) Lifecycle::_resumeFromSuspendedState();
        return true;
    }
    if (key == AppCanvas::KEY_BACK) return fireBackKey();
    return key == PRIMARY_SOFT_KEY && (fireSlot(CCommands::SLOT_PRIMARY) || fireSlot(CCommands::SLOT_FIRE));
}

bool Commands::_sendActionEvent(int action) {
    if ((action == AppCanvas::FIRE && fireSlot(CCommands::SLOT_FIRE)) ||
        (action == 0 && fireSlot(CCommands::SLOT_ACTION))) {
        Keys::resetAllKeys();
        return true;
    }
    return ViewHandler::_triggerNow(-action);
}

void Commands::_stepSelectedOption(int keyCode, int action) {
    if (action != AppCanvas::LEFT && action != AppCanvas::RIGHT) return;

    // Each press is one step, as a tap on an arrow is, and stops at the ends where the arrows go. Stepping
    // on the view's tick by the held direction merged the presses between two ticks, and went round
    // through off.
    const int step = action == AppCanvas::LEFT ? -1 : 1;
    if (!SoundOptions::stepVolume(step)) return;

    _volumeKey = keyCode;
    _volumeKeyStep = step;
    _volumeKeyStepTime = Timing::getGlobalTime();
    _volumeKeyRow = ViewHandler::getSelectedIndex();
}

void Commands::endVolumeKeyRepeat() {
    _volumeKey = 0;
}

void Commands::hook_adjustSelectedOption() {
    if (ViewHandler::getSelectedIndex() != lastSelectedListIndex) refreshCommands();

    // The key that stepped a volume steps it again while it is held, as a held arrow does. Another key
    // pressed since, a move to another row by key or by touch, or leaving the view ends that.
    const int now = Timing::getGlobalTime();
    if (_volumeKey != 0 && Keys::_lastKeyPress == _volumeKey && Keys::isKeyPressed(_volumeKey) &&
        ViewHandler::getSelectedIndex() == _volumeKeyRow &&
        now - _volumeKeyStepTime >= Pointers::REPEAT_INTERVAL_MS && SoundOptions::stepVolume(_volumeKeyStep))
        _volumeKeyStepTime = now;

    // A held arrow is let go of, so that it does not carry over into the next view.
    const int held = Keys::getCurrentDirection();
    if (held == CDirections::LEFT || held == CDirections::RIGHT) Keys::resetAllActions();
}

void Commands::initStatics() {
    _currentCommands = makeArray<int>(CCommands::SLOT_COUNT);
    _menuItems = makeArray<int>(MAX_MENU_ITEMS);
    _menuItemCount = lastSelectedListIndex = 0;
    _lastComponentPrimaryCommand = CCommands::NONE;
    _volumeKey = _volumeKeyStep = _volumeKeyStepTime = _volumeKeyRow = 0;
}

}  // namespace defaultpkg
