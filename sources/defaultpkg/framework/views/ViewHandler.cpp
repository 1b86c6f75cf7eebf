#include "defaultpkg/framework/views/ViewHandler.h"

#include "defaultpkg/constants/CJunctions.h"
#include "defaultpkg/constants/CTransitions.h"
#include "defaultpkg/constants/CViews.h"
#include "defaultpkg/framework/application/Startup.h"
#include "defaultpkg/framework/input/Keys.h"
#include "defaultpkg/framework/input/Pointers.h"
#include "defaultpkg/framework/text/Lists.h"
#include "defaultpkg/framework/text/TextBox.h"
#include "defaultpkg/framework/views/Commands.h"
#include "defaultpkg/framework/views/ViewPainting.h"
#include "defaultpkg/framework/views/ViewTables.h"
#include "defaultpkg/model/Timing.h"

namespace defaultpkg {

Reference<TextBox> ViewHandler::_textBox;

void ViewHandler::_initializeViewHandler() {
    Commands::clearCommands();
    enterView(CViews::INITIAL_WAIT, false);
}

void ViewHandler::enterView(int view, bool isReturn) {
    const int previous = _currentView;
    updateBackLinks(view, isReturn);

    _inTransition = true;
    exitCurrentView();
    _currentView = view;
    enterCurrentView();
    _inTransition = false;

    game()._commandsChanged();
    ViewPainting::requestRepaint(view != previous);
}

void ViewHandler::updateBackLinks(int view, bool isReturn) {
    if (isReturn) {
        _lastView[_currentView] = CViews::NONE;
    } else if (_lastView[view] == CViews::NONE) {
        _lastView[view] = _currentView;
    } else {
        // The view is in the history already: cut the chain back to it.
        for (int link = _currentView; link != CViews::NONE && link != view;) {
            link = std::exchange(_lastView[link], CViews::NONE);
        }
    }
}

void ViewHandler::enterCurrentView() {
    _viewSpecificOperationAlreadyPerformed = _viewAlreadyPainted = _viewSpecificThreadAlreadyStarted = false;

    const ViewTables::View view = ViewTables::viewRow(_currentView);
    ViewTables::performOperation(view.enterOperation);
    if (view.component == ViewTables::Component::TextBox) Commands::_setUpTextBoxForCurrentState();
    if (view.component == ViewTables::Component::List) setUpList();

    Commands::addCommandsForCurrentView();
    setTimeoutForCurrentView();
}

void ViewHandler::setUpList() {
    _listItemCount = Lists::getListItemCount();
    if (selection() >= _listItemCount) setSelectedIndex(_listItemCount - 1);
    _selectedListItemIndex = selection();
}

void ViewHandler::exitCurrentView() {
    const ViewTables::View view = ViewTables::viewRow(_currentView);
    performFirstPaintOperation(view.firstPaintOperation);
    ViewTables::performOperation(view.exitOperation);

    if (_textBox) _textBox->_empty();
    _textBox = nullptr;
    _listItemCount = _selectedListItemIndex = 0;
    Commands::clearCommands();
    Commands::endVolumeKeyRepeat();
    Keys::_lastKeyPressTime = Keys::_lastKeyReleaseTime = 0;
    Pointers::unlockPointer();
}

void ViewHandler::performFirstPaintOperation(int operation) {
    if (!std::exchange(_viewSpecificOperationAlreadyPerformed, true)) ViewTables::performOperation(operation);
}

void ViewHandler::setTimeoutForCurrentView() {
    _entryTime = Timing::_clock->update();

    // Quirk: when the predicate fails the old time-out stays. The same predicate then turns its trigger down.
    if (!ViewTables::invokePredicate(
            ViewTables::triggerRow(_currentView, CEvents::TRIGGER_TIMEOUT).predicate))
        return;

    const int duration = ViewTables::viewRow(_currentView).timeout;
    _timeout = duration != 0 ? _entryTime + duration : NO_TIMEOUT;
}

bool ViewHandler::enterTarget(int target) {
    if (target == CTransitions::UNHANDLED || target < CTransitions::BACK) return false;
    if (_targetDepth > CJunctions::MAX_DEPTH) return false;

    ++_targetDepth;
    bool handled = true;
    if (target >= CJunctions::FIRST) {
        handled = enterJunction(target);
    } else if (target > CViews::NONE) {
        enterView(target, false);
    } else if (target == CTransitions::BACK && _lastView[_currentView] != CViews::NONE) {
        enterView(_lastView[_currentView], true);
    } else if (target == CTransitions::SELECTED) {
        fireSelectedItem();
    } else if (target == CTransitions::EXIT) {
        exitApplication();
    }
    --_targetDepth;
    return handled;
}

bool ViewHandler::enterJunction(int junction) {
    const std::optional<ViewTables::Transition> branch = ViewTables::chooseBranch(junction);
    if (!branch) return false;

    ViewTables::performOperation(branch->operation);
    return branch->target == CViews::NONE || enterTarget(branch->target);
}

void ViewHandler::fireSelectedItem() {
    const int command = Commands::getSelectedMenuItem();
    if (command != CCommands::NONE) _triggerNow(command);
}

void ViewHandler::exitApplication() {
    _currentView = CViews::NONE;
    Commands::clearCommands();
    game().destroyApp(true);
    game().notifyDestroyed();
}

bool ViewHandler::_triggerNow(int trigger) {
    _lastTrigger = CEvents::NONE;
    moveListSelection();

    if (_textBox && trigger == _textBox->_getMoreCommand()) {
        _textBox->nextPage();
        Commands::swapComponentCommands();
        return true;
    }

    const int view = _currentView;
    const ViewTables::Transition row = ViewTables::triggerRow(view, trigger);
    if (!ViewTables::invokePredicate(row.predicate)) return false;

    ViewTables::performOperation(row.operation);
    return _currentView == view && enterTarget(row.target);
}

void ViewHandler::moveListSelection() {
    const bool hasOwnList =
        _currentView == CViews::ABOUT_VIEW_TRANSITION || _currentView == CViews::HELP_MENU;
    if (_listItemCount <= 0 || !hasOwnList) return;

    // From the remembered selection, which a touch may have moved since the view was entered.
    _selectedListItemIndex = Keys::_scrollUpDown(selection(), _listItemCount, true);
    setSelectedIndex(_selectedListItemIndex);
}

void ViewHandler::_tickViewHandler() {
    if (_lastPaintTime >= _timeout) _triggerNow(CEvents::TRIGGER_TIMEOUT);

    const ViewTables::View view = ViewTables::viewRow(_currentView);
    ViewTables::performOperation(view.tickOperation);

    if (_viewAlreadyPainted) {
        performFirstPaintOperation(view.firstPaintOperation);
        if (!std::exchange(_viewSpecificThreadAlreadyStarted, true)) Startup::startThread(view.thread, 1);
    }
    if (_textBox) {
        _textBox->_tick();
        Commands::swapComponentCommands();
    }
}

int& ViewHandler::selection() {
    if (_currentView == CViews::ABOUT_VIEW_TRANSITION) return selectedAboutPage;
    if (_currentView == CViews::HELP_MENU) return selectedHelpChapter;
    return _selectedMenuItemIndices[_currentView];
}

void ViewHandler::setSelectedIndex(int index) {
    index = std::max(index, 0);
    if (std::exchange(selection(), index) == index) return;

    ViewPainting::requestRepaint(false);
    Commands::refreshCommands();
}

void ViewHandler::initStatics() {
    _selectedMenuItemIndices = makeArray<int>(CViews::LAST + 1);
    _lastView = makeArray<int>(CViews::LAST + 1);
    _textBox = nullptr;

    _currentView = CViews::NONE;
    _lastTrigger = CEvents::NONE;
    _timeout = NO_TIMEOUT;
    _entryTime = _lastPaintTime = 0;
    selectedAboutPage = selectedHelpChapter = selectedRaceSelectMenu = 0;
    _listItemCount = _selectedListItemIndex = _targetDepth = 0;
    _inTransition = _viewAlreadyPainted = false;
    _viewSpecificOperationAlreadyPerformed = _viewSpecificThreadAlreadyStarted = false;
}

void ViewHandler::releaseStatics() {
    _selectedMenuItemIndices = _lastView = nullptr;
    _textBox = nullptr;
}

}  // namespace defaultpkg
