#include "defaultpkg/screens/menus/MenuContent.h"

#include <optional>

#include "defaultpkg/constants/CCommands.h"
#include "defaultpkg/constants/CStrings.h"
#include "defaultpkg/framework/audio/SoundOptions.h"
#include "defaultpkg/framework/resources/Strings.h"
#include "defaultpkg/framework/text/Lists.h"
#include "defaultpkg/framework/text/Markup.h"
#include "defaultpkg/framework/views/Commands.h"
#include "defaultpkg/framework/views/ViewHandler.h"
#include "defaultpkg/screens/career/MapTiles.h"

namespace defaultpkg {

namespace {

/// The level on a volume row, 0 while its channel is off; nothing for any other row.
std::optional<int> volumeOnRow(int index) {
    switch (Lists::getMenuItem(index)) {
        case CCommands::MUSIC: return SoundOptions::getMusicVolumeLevel();
        case CCommands::SOUNDS: return SoundOptions::getAmbienceVolumeLevel();
        default: return std::nullopt;
    }
}

std::optional<int> volumeOnSelectedRow() {
    return volumeOnRow(ViewHandler::_selectedMenuItemIndices[ViewHandler::_currentView]);
}

int commandIn(int slot, int fallbackSlot) {
    const int command = Commands::_currentCommands[slot];
    return command != CCommands::NONE ? command : Commands::_currentCommands[fallbackSlot];
}

Reference<String> appProperty(const Reference<String>& key) {
    const Reference<String> value = game().getAppProperty(key);
    return value ? value : "Not available"_s;
}

}  // namespace

int MenuContent::getMenuStatus(int index) {
    const std::optional<int> level = volumeOnRow(index);
    return level ? STATUS_VOLUME_ROW | *level : 0;
}

bool MenuContent::canAdjustVolumeLeft() {
    return volumeOnSelectedRow().value_or(0) > 0;
}

bool MenuContent::canAdjustVolumeRight() {
    return volumeOnSelectedRow().value_or(SoundOptions::MAX_VOLUME_LEVEL) < SoundOptions::MAX_VOLUME_LEVEL;
}

int MenuContent::getPrimarySoftKeyCommand() {
    return commandIn(CCommands::SLOT_PRIMARY, CCommands::SLOT_FIRE);
}

int MenuContent::getSecondarySoftKeyCommand() {
    return commandIn(CCommands::SLOT_SECONDARY, CCommands::SLOT_SECONDARY_FALLBACK);
}

Reference<String> MenuContent::getPrimarySoftKeyLabel() {
    return Lists::getCommandLabel(getPrimarySoftKeyCommand());
}

Reference<String> MenuContent::getSecondarySoftKeyLabel() {
    return Lists::getCommandLabel(getSecondarySoftKeyCommand());
}

Reference<String> MenuContent::getListItemLabel_AboutPage(int index) {
    return Strings::getString(CStrings::ABOUT_HEADING + index);
}

Reference<String> MenuContent::getListItemLabel_HelpChapter(int index) {
    return Strings::getString(CStrings::HELP_CHAPTER + index);
}

Reference<String> MenuContent::getListItemLabel_RaceSelectMenu(int index) {
    return " "_s + (index + 1);
}

/// 0 for an open track, 1 for a locked one.
int MenuContent::getListItemStatus_RaceSelectMenu(int index) {
    return MapTiles::isTrackUnlocked(index) ? 0 : 1;
}

Reference<String> MenuContent::getTextForView_AboutView() {
    const int page = ViewHandler::selectedAboutPage;
    const Reference<String> text = Strings::getString(CStrings::ABOUT_PAGE + page);
    if (page != 0) return text;

    return Markup::expandTags(text, {appProperty("MIDlet-Version"_s), appProperty("MIDlet-Name"_s)});
}

Reference<String> MenuContent::getTextForView_Help() {
    return Strings::getString(CStrings::HELP_TEXT + ViewHandler::selectedHelpChapter);
}

Reference<String> MenuContent::getTextForView_TrackNotYetAvailable() {
    return Strings::getString(CStrings::NEEDS_TWO_VEHICLES);
}

Reference<String> MenuContent::getTextForView_TrackSelectionConfirm() {
    return Strings::getString(CStrings::TRACK_QUESTION);
}

Reference<String> MenuContent::getTextForView_GameOver() {
    return ""_s;
}

}  // namespace defaultpkg
