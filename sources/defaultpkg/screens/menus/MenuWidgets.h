// The small things that screens share: arrows, soft-key buttons and the loading picture.
#pragma once

#include "defaultpkg/framework/GameServices.h"
#include "defaultpkg/framework/drawing/PackedRect.h"

namespace defaultpkg {

class MenuWidgets : public virtual GameServices {
public:
    /// What the pointer does to the innermost element.
    struct Touch {
        bool pressed;
        bool acts;
    };

    /// For a button, which acts when it is released.
    static Touch touchButton(PackedRect element, PackedRect locker);
    static Touch touchButton(PackedRect element) { return touchButton(element, element); }

    /// For a button that acts when it is pressed, and again and again while it is held.
    static Touch touchRepeatingButton(PackedRect element, bool actOnRelease);

    // These draw in the centre of the innermost element.
    static void drawCenteredOutfit(int outfit, int frame);
    static void drawTitleBar(const Reference<String>& title);
    static void drawArrow(int direction, bool pressed, bool alternate);
    static void drawArrowButton(bool pressed, int direction);

    /// Paints and hit-tests the buttons of the two soft keys; true when one acted.
    static bool paintSoftKeyButtons();
    void paintButtons() override { paintSoftKeyButtons(); }

    /// A release over the button triggers its command; true when that happened.
    static bool paintButton(PackedRect rectangle, int command, const Reference<String>& label);

    /// A bobbing figure over a label. Quirk: the progress is not shown.
    static void paintLoadingBar(const Reference<String>& label, int progress, int total);

protected:
    static void initStatics() {}
    static void releaseStatics() {}
};

}  // namespace defaultpkg
