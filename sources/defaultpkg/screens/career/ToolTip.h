// The card that slides in over the world map and the race end, its ticker, and the frame that boxes share.
#pragma once

#include <cstdint>

#include "defaultpkg/base/Runtime.h"

namespace defaultpkg {

class ToolTip {
public:
    // Phases of `s_toolTipTimer`: the card slides in up to `OPEN`, is held there, and slides out from
    // `CLOSING`.
    static constexpr int TOOL_TIP_OPENING = 8;
    static constexpr int TOOL_TIP_OPEN = 13;
    static constexpr int TOOL_TIP_CLOSING = 1000;

    /// The width that a text on the card is given to run in.
    static constexpr int CARD_TICKER_WIDTH = 114;

    /// The fill of every framed box.
    static constexpr int FRAMED_BOX_COLOUR = 0x245059;

    static inline int s_toolTipTimer = 0;

    /// Counts the timer on, holding an open card open.
    static void tickToolTip();

    /// Sends the card back from wherever it has got to.
    static void closeToolTip();

    static void paintToolTip(bool raceEnd);

    /// Puts the prizes and times of the selected map tile into the ticker; the shop's tile leaves it as it
    /// is.
    static void formToolTipScrollerText();

    /// The text enters three quarters of the way across an area of this width.
    static void setScrollerTextContent(const Reference<String>& text, int width);

    /// For `paintScrollerText`: the ticker stands on nothing drawn.
    static constexpr int NO_TICKER_OUTFIT = 0;

    /// Paints the ticker, on `outfit` unless that is `NO_TICKER_OUTFIT`, and moves it on. Both boxes are
    /// packed elements.
    static void paintScrollerText(int outfit, std::int64_t frame, std::int64_t textArea);

    static void paintSelectionStyleBackgroundBorders(int x, int y, int width, int height, int colour);
    static void paintSelectionStyleBackgroundBorders(std::int64_t element, int colour);

protected:
    static void initStatics();
    static void releaseStatics() { s_scrollerText = nullptr; }

private:
    static inline Reference<String> s_scrollerText;
    static inline int s_scrollerTextWidth = 0;
    static inline int s_scrollPos = 0;  ///< how far the text has moved to the left of its area
};

}  // namespace defaultpkg
