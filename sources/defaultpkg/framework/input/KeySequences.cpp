#include "defaultpkg/framework/input/KeySequences.h"

#include "defaultpkg/framework/GameServices.h"
#include "defaultpkg/framework/text/TextChecks.h"
#include "defaultpkg/framework/views/ViewPainting.h"
#include "javax/microedition/lcdui/Canvas.h"

namespace defaultpkg {

using javax::microedition::lcdui::Canvas;

void KeySequences::_checkCheat(int keyCode) {
    if (keyCode == Canvas::KEY_STAR) {
        _cheatCode = 0;
    } else if (keyCode >= Canvas::KEY_NUM0 && keyCode <= Canvas::KEY_NUM9) {
        _cheatCode = _cheatCode << 4 | (keyCode - Canvas::KEY_NUM0);
    } else if (keyCode == Canvas::KEY_POUND) {
        const int code = std::exchange(_cheatCode, IDLE);
        if (code == 0) return;
        game().cheat(code);
        runDeveloperCode(code);
    }
}

void KeySequences::runDeveloperCode(int code) {
    switch (code) {
        case CODE_TEST_MODE: ViewPainting::_toggleTestMode(); break;
        case CODE_STRING_CHECK:
            if (game().getLanguageCode()) TextChecks::_checkStrings();
            break;
        case CODE_FONT_CHECK: TextChecks::_checkBitmapFonts(); break;
        case CODE_FONT_CHECK_FORWARD: ++TextChecks::_fontCheckYOffset; break;
        case CODE_FONT_CHECK_BACK: --TextChecks::_fontCheckYOffset; break;
        default: break;
    }
}

}  // namespace defaultpkg
