#include "javax/microedition/lcdui/Display.h"

namespace javax::microedition::lcdui {
namespace {

using java::lang::Reference;

Reference<Display> instance;

}  // namespace

Reference<Display> Display::getDisplay(const Reference<midlet::MIDlet>& /*midlet*/) {
    if (!instance) instance = java::lang::makeReference<Display>();
    return instance;
}

void Display::deleteInstance() {
    if (instance) instance->_current = nullptr;  // the displayable may well hold the display in turn
    instance = nullptr;
}

void Display::setCurrent(const Reference<Displayable>& displayable) {
    if (!displayable || displayable == _current) return;

    if (_current) _current->hideNotify();
    _current = displayable;
    _current->showNotify();
}

}  // namespace javax::microedition::lcdui
