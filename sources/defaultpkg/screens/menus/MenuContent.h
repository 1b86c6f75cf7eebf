// What the menus say: the rows of the lists, the labels of the soft keys and the texts of the text views.
#pragma once

#include "defaultpkg/framework/GameServices.h"

namespace defaultpkg {

class MenuContent : public virtual GameServices {
public:
    /// The status of a menu row: the top four bits tell its kind, and a volume row's low bits its level.
    static constexpr int STATUS_VOLUME_ROW = 0x20005000;
    static constexpr bool isVolumeStatus(int status) { return status >> 28 == STATUS_VOLUME_ROW >> 28; }
    static constexpr int levelOfStatus(int status) { return status & 0xFFF; }

    /// Whether the selected row is a volume that can go down, or up.
    static bool canAdjustVolumeLeft();
    static bool canAdjustVolumeRight();

    // The left and the right soft key. A key without a command has a null label.
    static int getPrimarySoftKeyCommand();
    static int getSecondarySoftKeyCommand();
    static Reference<String> getPrimarySoftKeyLabel();
    static Reference<String> getSecondarySoftKeyLabel();

    int getMenuStatus(int index) override;

    int getListItemCount_AboutPage() override { return 3; }
    int getListItemCount_HelpChapter() override { return 6; }
    int getListItemCount_RaceSelectMenu() override { return 20; }
    int getListItemCount_VehicleSelectMenu() override { return 4; }
    Reference<String> getListItemLabel_AboutPage(int index) override;
    Reference<String> getListItemLabel_HelpChapter(int index) override;
    Reference<String> getListItemLabel_RaceSelectMenu(int index) override;
    int getListItemStatus_RaceSelectMenu(int index) override;

    Reference<String> getTextForView_AboutView() override;
    Reference<String> getTextForView_Help() override;
    Reference<String> getTextForView_TrackNotYetAvailable() override;
    Reference<String> getTextForView_TrackSelectionConfirm() override;
    Reference<String> getTextForView_GameOver() override;

protected:
    static void initStatics() {}
    static void releaseStatics() {}
};

}  // namespace defaultpkg
