// The rows of the game's lists.
#pragma once

#include "defaultpkg/base/ClassState.h"
#include "defaultpkg/base/Runtime.h"

namespace defaultpkg {

class IListSupport : public Interface<IListSupport, 0x70000005>, public ClassState<IListSupport> {
public:
    virtual int getMenuStatus(int index) = 0;
    virtual int getListItemCount_AboutPage() = 0;
    virtual Reference<String> getListItemLabel_AboutPage(int index) = 0;
    virtual int getListItemCount_Language() = 0;
    virtual Reference<String> getListItemLabel_Language(int index) = 0;
    virtual int getListItemCount_HelpChapter() = 0;
    virtual Reference<String> getListItemLabel_HelpChapter(int index) = 0;
    virtual int getListItemCount_RaceSelectMenu() = 0;
    virtual Reference<String> getListItemLabel_RaceSelectMenu(int index) = 0;
    virtual int getListItemStatus_RaceSelectMenu(int index) = 0;
    virtual int getListItemCount_VehicleSelectMenu() = 0;
    virtual Reference<String> getListItemLabel_VehicleSelectMenu(int index) = 0;
    virtual int getListItemStatus_VehicleSelectMenu(int index) = 0;
};

}  // namespace defaultpkg
