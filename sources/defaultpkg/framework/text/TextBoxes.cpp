#include "defaultpkg/framework/text/TextBoxes.h"

#include "defaultpkg/constants/CCommands.h"
#include "defaultpkg/constants/CFonts.h"
#include "defaultpkg/constants/CViews.h"
#include "defaultpkg/framework/text/TextBox.h"
#include "defaultpkg/framework/views/ViewHandler.h"

namespace defaultpkg {

namespace {

struct BoxLayout {
    Reference<TextBox> (*create)();
    PackedRect rectangle;
    int bodyFont;
    int headingFont;
};

/// In the order of `CTextBoxes`.
constexpr BoxLayout BOX_LAYOUTS[] = {
    {TextBoxes::createTextBox_Pixel, packRect(85, 78, 311, 161), CFonts::SMALL, CFonts::MEDIUM},
    {TextBoxes::createTextBox_Pixel, packRect(89, 118, 303, 114), CFonts::SMALL, CFonts::MEDIUM},
    {TextBoxes::createTextBox_Pixel, packRect(45, 45, 390, 42), CFonts::SMALL, CFonts::MEDIUM},
    {TextBoxes::createTextBox_Page, packRect(86, 123, 296, 77), CFonts::MEDIUM, CFonts::MEDIUM},
    {TextBoxes::createTextBox_Pixel, packRect(147, 38, 160, 80), CFonts::SHOP_BOARD, CFonts::SHOP_BOARD},
};

struct ViewText {
    int view;
    Reference<String> (ICustomTextBoxSupport::*text)();
};

using Texts = ICustomTextBoxSupport;
constexpr ViewText VIEW_TEXTS[] = {
    {CViews::ABOUT_VIEW, &Texts::getTextForView_AboutView},
    {CViews::TRACK_NOT_YET_AVAILABLE, &Texts::getTextForView_TrackNotYetAvailable},
    {CViews::TRACK_SELECTION_CONFIRM, &Texts::getTextForView_TrackSelectionConfirm},
    {CViews::SHOP_GREETING, &Texts::getTextForView_ShopGreeting},
    {CViews::SHOP_ITEM_INFO, &Texts::getTextForView_ShopItemInfo},
    {CViews::TUTORIAL_MESSAGE_WORLD_MAP, &Texts::getTextForView_TutorialMessageWorldMap},
    {CViews::CONGRATULATIONS_TEXT_BOX_WORLD_MAP, &Texts::getTextForView_CongratulationsTextBoxWorldMap},
    {CViews::HELP_SELECTED, &Texts::getTextForView_Help},
    {CViews::HELP, &Texts::getTextForView_Help},
    {CViews::GAME_OVER, &Texts::getTextForView_GameOver},
    {CViews::TUTORIAL_MESSAGE, &Texts::getTextForView_TutorialMessage},
    {CViews::OPEN_BROWSER_CONFIRM, &Texts::getTextForView_OpenBrowserConfirm},
    {CViews::BROWSER_MESSAGE, &Texts::getTextForView_BrowserMessage},
    {CViews::EXIT_TO_OPEN_BROWSER_CONFIRM, &Texts::getTextForView_ExitToOpenBrowserConfirm},
};

}  // namespace

void TextBoxes::initStatics() {
    _textBoxes = makeArray<Reference<TextBox>>(std::ssize(BOX_LAYOUTS));
}

void TextBoxes::releaseStatics() {
    _textBoxes = nullptr;
}

void TextBoxes::_initTextBoxSupport() {
    for (int index = 0; index < _textBoxes.length(); ++index) {
        const BoxLayout& layout = BOX_LAYOUTS[index];
        _textBoxes[index] = layout.create();
        _textBoxes[index]->_init(layout.rectangle, layout.bodyFont, layout.headingFont, CCommands::MORE);
    }
}

Reference<TextBox> TextBoxes::createTextBox_Page() {
    return makeReference<TextBox>(TextBox::Mode::Line, true);
}

Reference<TextBox> TextBoxes::createTextBox_Pixel() {
    return makeReference<TextBox>(TextBox::Mode::Pixel);
}

Reference<String> TextBoxes::_getCustomTextBoxText() {
    for (const ViewText& entry : VIEW_TEXTS)
        if (entry.view == ViewHandler::_currentView) return (this->*entry.text)();
    return ""_s;
}

}  // namespace defaultpkg
