// The languages that the game speaks.
#pragma once

#include "defaultpkg/base/ClassState.h"
#include "defaultpkg/base/Runtime.h"

namespace defaultpkg {

class _ILanguageSupport : public Interface<_ILanguageSupport, 0x70000027>,
                          public ClassState<_ILanguageSupport> {
public:
    virtual int getLanguageCount() = 0;
    virtual Reference<String> getLanguageCode() = 0;
    virtual int getSelectedLanguageIndex() = 0;
    virtual void changeLanguage(int index) = 0;
    virtual bool isInLanguageMenu() = 0;
    virtual void _setSelectedLanguage(int index) = 0;
};

}  // namespace defaultpkg
