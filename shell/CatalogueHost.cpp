#include "shell/CatalogueHost.h"

#include "com/halvora/platform/host/Host.h"
#include "defaultpkg/constants/CViews.h"
#include "java/util/Timer.h"
#include "qkads/QKads/Downloader.h"
#include "qkads/QKads/QKads.h"

namespace shell {

namespace host = com::halvora::platform::host;

CatalogueHost::CatalogueHost(std::string server) {
    qkads::QKsetCatalogueServer(std::move(server));
}

CatalogueHost::~CatalogueHost() {
    setShown(false);
    qkads::QKadsShutDown();
}

void CatalogueHost::setShown(bool shown) {
    if (std::exchange(_isQKInitialized, shown) == shown) return;

    java::util::Timer::setFreeRun(shown);
    if (shown) {
        qkads::QKadsInit("TOVA_ZVR_RIDA", 5, 228, qkads::QK_TOWARDS_PLUS_X);
    } else {
        qkads::QKadsCleanup();
    }
}

void CatalogueHost::frameEnded(javax::microedition::lcdui::Graphics& graphics, int view) {
    setShown(view == defaultpkg::CViews::MAIN_MENU && host::screen().renderer() == host::Renderer::OpenGL);
    if (!_isQKInitialized) return;

    graphics.startRendering();
    const char* link = qkads::QKadsTick();
    graphics.endRendering();
    if (link) host::linkOpener().open(link);
}

void CatalogueHost::touchChanged(host::TouchPhase phase, int x, int y) const {
    if (!_isQKInitialized) return;

    const qkads::CGPoint point{static_cast<float>(x), static_cast<float>(y)};
    switch (phase) {
        case host::TouchPhase::Began: qkads::QKadsTouchBegan(point); break;
        case host::TouchPhase::Moved: qkads::QKadsTouchMoved(point); break;
        case host::TouchPhase::Ended: qkads::QKadsTouchEnded(); break;
    }
}

void CatalogueHost::cancelTouch() const {
    if (_isQKInitialized) qkads::QKadsTouchCanceled();
}

}  // namespace shell
