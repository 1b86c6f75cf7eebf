// A bevelled, glossy box made of plain fills, so that it can be drawn before any picture is loaded.
#pragma once

namespace defaultpkg {

class DecoratedBox {
public:
    static constexpr int _COLOR_PLATFORM_LIGHT_MENU_ITEM_TOP_FILL = 0xC3F0FF;
    static constexpr int _COLOR_PLATFORM_LIGHT_MENU_ITEM_FILL = 0x9FE5FF;
    static constexpr int _COLOR_PLATFORM_LIGHT_MENU_ITEM_TOP_DECORATION = 0xC3F0FF;
    static constexpr int _COLOR_PLATFORM_LIGHT_MENU_ITEM_BOTTOM_DECORATION = 0xC3E9F9;
    static constexpr int _COLOR_PLATFORM_DARK_MENU_ITEM_TOP_FILL = 0x219AD9;
    static constexpr int _COLOR_PLATFORM_DARK_MENU_ITEM_FILL = 0x0071B2;
    static constexpr int _COLOR_PLATFORM_DARK_MENU_ITEM_TOP_DECORATION = 0x61BEEB;
    static constexpr int _COLOR_PLATFORM_DARK_MENU_ITEM_BOTTOM_DECORATION = 0x61A9DE;

    /// Fills the innermost element. `tall` asks for the longer band of gloss.
    static void _drawDecoratedBackground(bool dark, bool tall);

protected:
    static void initStatics() {}
    static void releaseStatics() {}
};

}  // namespace defaultpkg
