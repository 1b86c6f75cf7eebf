#include "defaultpkg/constants/Config.h"

namespace defaultpkg {
namespace {

constexpr std::pair<Reference<String>*, std::string_view> TEXTS[] = {
    {&Config::LANGUAGE_NAMES, "English"},
    {&Config::DEFAULT_LANGUAGE, "en"},
    {&Config::START_BUTTON_LABEL, "Start"},
    {&Config::MORE_BUTTON_LABEL, "More"},
    {&Config::ENABLE_SOUNDS_LABEL, "Enable Sounds?"},
    {&Config::YES_BUTTON_LABEL, "Yes"},
    {&Config::POSITION_EXT_SECOND_LABEL, "nd"},
    {&Config::POSITION_EXT_THIRD_LABEL, "rd"},
    {&Config::PROJECT_NAME, "rida"},
    {&Config::ACCEPT_BUTTON_LABEL, "Accept"},
    {&Config::SELECT_BUTTON_LABEL, "Select"},
    {&Config::LANDSCAPE_NOT_SUPPORTED_LABEL,
     "The game is not playable in this mode. Please rotate your display."},
    {&Config::NO_BUTTON_LABEL, "No"},
    {&Config::POSITION_EXT_FIRST_LABEL, "st"},
    {&Config::RESUME_BUTTON_LABEL, "Continue"},
    {&Config::EXIT_BUTTON_LABEL, "Exit"},
    {&Config::BACK_BUTTON_LABEL, "Back"},
    {&Config::POSITION_EXT_DEFAULT_LABEL, "th"},
    {&Config::PAUSE_LABEL, "Game suspended"},
    {&Config::LOADING_LABEL, "Loading"},
};

}  // namespace

void Config::initStatics() {
    for (const auto& [member, text] : TEXTS) *member = String::fromUtf8(text);
}

void Config::releaseStatics() {
    for (const auto& entry : TEXTS) *entry.first = nullptr;
}

}  // namespace defaultpkg
