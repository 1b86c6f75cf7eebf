#include "defaultpkg/screens/menus/TextBoxViews.h"

#include "defaultpkg/constants/CDirections.h"
#include "defaultpkg/constants/CFonts.h"
#include "defaultpkg/constants/COutfits.h"
#include "defaultpkg/framework/drawing/Drawing.h"
#include "defaultpkg/framework/drawing/Outfits.h"
#include "defaultpkg/framework/text/TextBox.h"
#include "defaultpkg/framework/text/TextDrawing.h"
#include "defaultpkg/framework/text/TextMetrics.h"
#include "defaultpkg/framework/views/Commands.h"
#include "defaultpkg/race/GameLogic.h"
#include "defaultpkg/screens/career/MapTiles.h"
#include "defaultpkg/screens/career/ShopScreens.h"
#include "defaultpkg/screens/career/ToolTip.h"
#include "defaultpkg/screens/career/WorldMap.h"
#include "defaultpkg/screens/menus/MenuWidgets.h"
#include "defaultpkg/screens/menus/Tutorial.h"

namespace defaultpkg {

namespace {

// The box that fits its text: as wide as the standard one, and centred on a line above the screen's middle.
constexpr int FITTED_TEXT_X = 85;
constexpr int FITTED_TEXT_WIDTH = 311;
constexpr int FITTED_TEXT_MAX_HEIGHT = 160;
constexpr int FITTED_BOX_CENTER_Y = 108;

constexpr int MESSAGE_BOX_MARGIN = 16;

constexpr PackedRect SHOP_BOARD = packRect(75, 3, 301, 155);
constexpr PackedRect SPEECH_BUBBLE = packRect(115, 31, 191, 167);
constexpr PackedRect SPEECH_UP_ARROW = packRect(180, 25, 94, 11);
constexpr PackedRect SPEECH_DOWN_ARROW = packRect(180, 121, 94, 10);

/// A value of the map card's timer by which it has long slid out.
constexpr int CARD_GONE = 100'000;

/// True when the arrow acts.
bool paintPagingArrow(PackedRect arrow, int dx, int dy, int direction) {
    const ScopedElement element(arrow, dx, dy);
    const MenuWidgets::Touch touch = MenuWidgets::touchButton(arrow);

    const bool isSideways = direction == CDirections::LEFT || direction == CDirections::RIGHT;
    if (!TextBoxViews::isSpeechBubbleTextBox)
        MenuWidgets::drawCenteredOutfit(COutfits::ARROW_BACK, isSideways ? 2 : 0);
    MenuWidgets::drawArrow(direction, touch.pressed, false);
    return touch.acts;
}

/// The map is not ticked under a message, so its card and its tiles are brought to rest here. `cardTimer`
/// is the point from which the card goes on sliding out; read it after the scroll, whose end resets it.
void paintMessageOverMap(int cardTimer) {
    const bool hasCard = !MapTiles::isShopTile(WorldMap::s_currentMapElement);
    ToolTip::s_toolTipTimer = hasCard ? std::min(cardTimer + 1, CARD_GONE) : 0;
    WorldMap::settleTiles();

    game().paintView_WorldMap();
    TextBoxViews::paintMessageBox();
}

void paintKeeperSpeaking() {
    ShopScreens::paintShopBackground(false, 0);
    TextBoxViews::isSpeechBubbleTextBox = true;
    TextBoxViews::paintTextBox(SPEECH_BUBBLE, SPEECH_UP_ARROW, SPEECH_DOWN_ARROW);
}

}  // namespace

void TextBoxViews::initStatics() {
    isSpeechBubbleTextBox = false;
    lastTextBoxElement = 0;
}

void TextBoxViews::paintTextBox(const Reference<TextBox>& textBox, PackedRect box, PackedRect up,
                                PackedRect down, int dx, int dy, bool horizontal) {
    if (box != 0 && isSpeechBubbleTextBox)
        paintSpeechBubbleTextBoxBackground(box);
    else if (box != 0)
        ToolTip::paintSelectionStyleBackgroundBorders(box, ToolTip::FRAMED_BOX_COLOUR);

    if (!textBox) return;
    textBox->paint(Drawing::graphics, dx, dy);

    const int forwards = horizontal ? CDirections::RIGHT : CDirections::DOWN;
    const int backwards = horizontal ? CDirections::LEFT : CDirections::UP;
    if (textBox->canScrollDown() && paintPagingArrow(down, dx, dy, forwards)) textBox->nextPage();
    if (textBox->canScrollUp() && paintPagingArrow(up, dx, dy, backwards)) textBox->previousPage();
}

void TextBoxViews::paintTextBox(PackedRect box, PackedRect up, PackedRect down) {
    paintTextBox(Commands::getTextBoxComponent(), box, up, down, 0, 0, false);
}

void TextBoxViews::paintStandardTextBox(PackedRect up) {
    isSpeechBubbleTextBox = false;
    paintTextBox(STANDARD_TEXT_BOX, up, STANDARD_DOWN_ARROW);
    lastTextBoxElement = STANDARD_TEXT_BOX;
}

/// The bubble is the shop's board, which has a place of its own.
void TextBoxViews::paintSpeechBubbleTextBoxBackground(PackedRect /*box*/) {
    const ScopedElement board(SHOP_BOARD);
    Outfits::drawOutfit(COutfits::SHOP_BOARD, 0, 0);
}

bool TextBoxViews::paintScalableTextBox(const Reference<String>& text, int headingFont, int bodyFont) {
    // Quirk: it is measured in these two fonts, whichever it is drawn in.
    const int textHeight = TextMetrics::getTextHeight(FITTED_TEXT_WIDTH, FITTED_TEXT_MAX_HEIGHT + 1, text,
                                                      CFonts::MEDIUM, CFonts::SMALL);
    if (textHeight > FITTED_TEXT_MAX_HEIGHT) return false;

    const int margin = TextMetrics::getFontHeight(CFonts::SMALL) * 3 >> 1;
    const int textTop = (2 * FITTED_BOX_CENTER_Y - textHeight) >> 1;
    const int top = std::max(0, textTop - margin);
    const int bottom = textTop + textHeight + margin;
    lastTextBoxElement = packRect(itemD1(STANDARD_TEXT_BOX), top, itemD3(STANDARD_TEXT_BOX), bottom - top);

    ToolTip::paintSelectionStyleBackgroundBorders(lastTextBoxElement, ToolTip::FRAMED_BOX_COLOUR);
    TextDrawing::drawMultiLineStringNoScroll(Drawing::graphics, FITTED_TEXT_X, textTop, FITTED_TEXT_WIDTH,
                                             textHeight, text, headingFont, bodyFont, ANCHOR_TOP_LEFT);
    return true;
}

void TextBoxViews::paintFittingTextBox(const Reference<String>& text) {
    if (!paintScalableTextBox(text, CFonts::MEDIUM, CFonts::SMALL)) paintStandardTextBox();
}

void TextBoxViews::paintTutorialTextBox() {
    isSpeechBubbleTextBox = false;
    paintFittingTextBox(Tutorial::getTutorialMessageText());
}

/// Quirk: the frame leaves no margin below the text's area.
void TextBoxViews::paintMessageBox() {
    isSpeechBubbleTextBox = false;
    const Reference<TextBox> textBox = Commands::getTextBoxComponent();
    if (!textBox) return;

    const PackedRect area = textBox->rectangle();
    const PackedRect frame =
        packRect(itemD1(area) - MESSAGE_BOX_MARGIN, itemD2(area) - MESSAGE_BOX_MARGIN,
                 itemD3(area) + 2 * MESSAGE_BOX_MARGIN, itemD4(area) + MESSAGE_BOX_MARGIN);
    paintTextBox(frame, STANDARD_UP_ARROW, STANDARD_DOWN_ARROW);
}

Reference<String> TextBoxViews::getViewText() {
    const Reference<TextBox> textBox = Commands::getTextBoxComponent();
    return textBox ? textBox->_getText() : nullptr;
}

bool TextBoxViews::isOnPagingArrow(int x, int y) {
    const Reference<TextBox> textBox = Commands::getTextBoxComponent();
    if (!textBox || lastTextBoxElement != STANDARD_TEXT_BOX) return false;

    // A button answers on all four of its edges.
    const auto isOn = [&](PackedRect arrow) { return containsPoint(arrow + packRect(0, 0, 1, 1), x, y); };
    return (textBox->canScrollUp() && isOn(STANDARD_UP_ARROW)) ||
           (textBox->canScrollDown() && isOn(STANDARD_DOWN_ARROW));
}

void TextBoxViews::paintView_TrackNotYetAvailable() {
    WorldMap::updateWorldMapScrollAnimation();
    paintMessageOverMap(std::max(ToolTip::s_toolTipTimer, ToolTip::TOOL_TIP_CLOSING));
}

void TextBoxViews::paintView_TrackSelectionConfirm() {
    WorldMap::updateWorldMapScrollAnimation();

    // A card that has not appeared stays away, and one on its way in turns round where it is.
    const int timer = ToolTip::s_toolTipTimer;
    const int stillToOpen = std::max(0, ToolTip::TOOL_TIP_OPEN - timer);
    paintMessageOverMap(timer < ToolTip::TOOL_TIP_OPENING
                            ? CARD_GONE
                            : std::max(timer, ToolTip::TOOL_TIP_CLOSING + stillToOpen));
}

void TextBoxViews::paintView_ShopGreeting() {
    paintKeeperSpeaking();
    ShopScreens::paintShopAlphaFade();
}

void TextBoxViews::paintView_ShopItemInfo() {
    paintKeeperSpeaking();
}

void TextBoxViews::paintView_TutorialMessageWorldMap() {
    paintView_WorldMap();
    paintTutorialTextBox();
    paintButtons();
}

void TextBoxViews::paintView_CongratulationsTextBoxWorldMap() {
    paintView_WorldMap();
    paintStandardTextBox();
    paintButtons();
}

void TextBoxViews::paintView_TutorialMessage() {
    GameLogic::s_firstFrame = true;
    paintView_Game();
    paintTutorialTextBox();
    paintButtons();
}

}  // namespace defaultpkg
