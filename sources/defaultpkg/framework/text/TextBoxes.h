// The game's five text boxes, and the texts of the views that name no string for theirs.
#pragma once

#include "defaultpkg/framework/GameServices.h"
#include "defaultpkg/framework/text/TextBox.h"

namespace defaultpkg {

class TextBoxes : public virtual GameServices {
public:
    /// Null until `_initTextBoxSupport` has made them.
    static inline ArrayReference<Reference<TextBox>> _textBoxes;

    static void _initTextBoxSupport();

    static Reference<TextBox> createTextBox_Page();
    static Reference<TextBox> createTextBox_Pixel();

    Reference<String> _getCustomTextBoxText() override;

protected:
    static void initStatics();
    static void releaseStatics();
};

}  // namespace defaultpkg
