// Knows which displayable is current.
#pragma once

#include "javax/microedition/lcdui/Displayable.h"
#include "javax/microedition/midlet/MIDlet.h"

namespace javax::microedition::lcdui {

class Display final : public java::lang::Object {
public:
    /// There is one display, made on first use.
    static java::lang::Reference<Display> getDisplay(const java::lang::Reference<midlet::MIDlet>& midlet);
    static void deleteInstance();

    /// Ignores null, and the displayable that is current already.
    void setCurrent(const java::lang::Reference<Displayable>& displayable);
    const java::lang::Reference<Displayable>& getCurrent() const { return _current; }

private:
    java::lang::Reference<Displayable> _current;
};

}  // namespace javax::microedition::lcdui
