// Numbers typed between star and hash: the game's cheats and the developer's codes.
#pragma once

namespace defaultpkg {

class KeySequences {
public:
    // The developer's codes, a typed digit to each hexadecimal one.
    static constexpr int CODE_TEST_MODE = 0x101;
    static constexpr int CODE_STRING_CHECK = 0x102;
    static constexpr int CODE_FONT_CHECK = 0x103;
    static constexpr int CODE_FONT_CHECK_FORWARD = 0x1031;
    static constexpr int CODE_FONT_CHECK_BACK = 0x1032;

    static void _checkCheat(int keyCode);

protected:
    static void initStatics() { _cheatCode = IDLE; }
    static void releaseStatics() {}

private:
    static constexpr int IDLE = -1;

    static void runDeveloperCode(int code);

    /// The digits typed since the star, four bits each.
    static inline int _cheatCode = IDLE;
};

}  // namespace defaultpkg
