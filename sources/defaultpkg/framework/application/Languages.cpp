#include "defaultpkg/framework/application/Languages.h"

#include "defaultpkg/constants/Config.h"
#include "defaultpkg/framework/audio/AudioControl.h"
#include "defaultpkg/framework/resources/ResourceLoader.h"
#include "defaultpkg/framework/views/ViewHandler.h"

namespace defaultpkg {

ArrayReference<Reference<String>> Languages::getSupportedLanguages() {
    return arrayOf({Config::LANGUAGE_NAMES});
}

Reference<String> Languages::getLanguageCode() {
    return Config::DEFAULT_LANGUAGE;
}

Reference<String> Languages::getListItemLabel_Language(int index) {
    const auto names = getSupportedLanguages();
    return names.hasIndex(index) ? names[index] : nullptr;
}

void Languages::hook_prepareLanguageMenu() {
    ViewHandler::setSelectedIndex(getSelectedLanguageIndex());
}

void Languages::hook_prepareLanguageChange() {
    AudioControl::_stopAllSoundsInstantly();
    ResourceLoader::_forceTicker = true;
}

}  // namespace defaultpkg
