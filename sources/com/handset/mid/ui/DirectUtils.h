// The way from a `Graphics` to its extension.
#pragma once

#include "javax/microedition/lcdui/Graphics.h"

namespace com::handset::mid::ui {

struct DirectUtils {
    /// Valid as long as the `Graphics` is.
    static DirectGraphics* getDirectGraphics(
        const java::lang::Reference<javax::microedition::lcdui::Graphics>& g) {
        return &*g;
    }
};

}  // namespace com::handset::mid::ui
