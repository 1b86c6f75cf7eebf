// The game's languages, of which there is one.
#pragma once

#include "defaultpkg/framework/GameServices.h"

namespace defaultpkg {

class Languages : public virtual GameServices {
public:
    static ArrayReference<Reference<String>> getSupportedLanguages();

    int getLanguageCount() override { return 1; }
    int getSelectedLanguageIndex() override { return 0; }
    Reference<String> getLanguageCode() override;

    int getListItemCount_Language() override { return getLanguageCount(); }
    Reference<String> getListItemLabel_Language(int index) override;

    void hook_prepareLanguageMenu() override;
    void hook_prepareLanguageChange() override;

    // With one language there is nothing to change to.
    bool isInLanguageMenu() override { return false; }
    void changeLanguage(int /*index*/) override {}
    void _setSelectedLanguage(int /*index*/) override {}
    void hook_languageChanged() override {}
    void paintCustomLanguageSelection(const Reference<Graphics>& /*g*/, int /*width*/,
                                      int /*height*/) override {}

protected:
    static void initStatics() {}
    static void releaseStatics() {}
};

}  // namespace defaultpkg
