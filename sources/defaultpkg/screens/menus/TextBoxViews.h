// Boxes of text over the map, the race and the shop, with their frames and paging arrows.
#pragma once

#include "defaultpkg/framework/GameServices.h"
#include "defaultpkg/framework/drawing/PackedRect.h"

namespace defaultpkg {

class TextBox;

class TextBoxViews : public virtual GameServices {
public:
    // The large box in the middle of the screen.
    static constexpr PackedRect STANDARD_TEXT_BOX = packRect(74, 51, 333, 216);
    static constexpr PackedRect STANDARD_UP_ARROW = packRect(227, 61, 24, 17);
    static constexpr PackedRect STANDARD_DOWN_ARROW = packRect(227, 242, 24, 17);

    /// Boxes are painted as the shop keeper's speech bubble.
    static inline bool isSpeechBubbleTextBox = false;

    /// The box that was painted last; a tap inside it closes a tutorial message.
    static inline PackedRect lastTextBoxElement = 0;

    /// Paints the background `box` (0 for none), the text, and the arrows that have somewhere to go.
    static void paintTextBox(const Reference<TextBox>& textBox, PackedRect box, PackedRect up,
                             PackedRect down, int dx, int dy, bool horizontal);

    /// The same for the current view's text box.
    static void paintTextBox(PackedRect box, PackedRect up, PackedRect down);
    static void paintStandardTextBox(PackedRect up = STANDARD_UP_ARROW);

    static void paintSpeechBubbleTextBoxBackground(PackedRect box);

    /// A frame that fits its text. False, with nothing painted, when the text is too long for one.
    static bool paintScalableTextBox(const Reference<String>& text, int headingFont, int bodyFont);

    /// A frame that fits the text if there is one, or else the standard box.
    static void paintFittingTextBox(const Reference<String>& text);

    static void paintMessageBox();
    static void paintTutorialTextBox();

    /// The text in the current view's text box; null when it has none.
    static Reference<String> getViewText();

    /// Whether a point of the screen lies on an arrow that the standard box shows.
    static bool isOnPagingArrow(int x, int y);

    void paintView_TrackNotYetAvailable() override;
    void paintView_TrackSelectionConfirm() override;
    void paintView_ShopGreeting() override;
    void paintView_ShopItemInfo() override;
    void paintView_TutorialMessageWorldMap() override;
    void paintView_CongratulationsTextBoxWorldMap() override;
    void paintView_TutorialMessage() override;

protected:
    static void initStatics();
    static void releaseStatics() {}

    /// Reserved: a tutorial's box looks like any other.
    static constexpr bool isTutorialTextBox = false;
};

}  // namespace defaultpkg
