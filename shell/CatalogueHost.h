// Shows the catalogue's strip over the main menu. It takes OpenGL, so the software renderer has none.
#pragma once

#include <string>

#include "com/halvora/platform/host/Screen.h"
#include "javax/microedition/lcdui/Graphics.h"

namespace shell {

class CatalogueHost {
public:
    /// An empty address means that no server is ever asked.
    explicit CatalogueHost(std::string server);
    CatalogueHost(const CatalogueHost&) = delete;
    CatalogueHost& operator=(const CatalogueHost&) = delete;
    ~CatalogueHost();

    /// Starts, draws or ends the strip, as the view asks.
    void frameEnded(javax::microedition::lcdui::Graphics& graphics, int view);

    void touchChanged(com::halvora::platform::host::TouchPhase phase, int x, int y) const;
    void cancelTouch() const;

private:
    void setShown(bool shown);

    bool _isQKInitialized = false;
};

}  // namespace shell
