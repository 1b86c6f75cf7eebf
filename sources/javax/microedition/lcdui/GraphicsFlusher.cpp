#include "javax/microedition/lcdui/GraphicsFlusher.h"

#include "com/halvora/m3g/opengl/OpenGL.h"
#include "com/halvora/platform/host/Host.h"
#include "javax/microedition/lcdui/SoftwareGraphics.h"

namespace javax::microedition::lcdui {
namespace {

namespace host = com::halvora::platform::host;

std::unique_ptr<GraphicsFlusher> instance;

Reference<Graphics> makeRenderer() {
    if (host::screen().renderer() == host::Renderer::OpenGL) {
        return java::lang::makeReference<com::halvora::m3g::OpenGL>();
    }
    return java::lang::makeReference<SoftwareGraphics>(host::FRAME_WIDTH, host::FRAME_HEIGHT);
}

}  // namespace

GraphicsFlusher::GraphicsFlusher() : _graphics(makeRenderer()) {}

GraphicsFlusher& GraphicsFlusher::getInstance() {
    if (!instance) instance.reset(new GraphicsFlusher);
    return *instance;
}

void GraphicsFlusher::deleteInstance() {
    instance.reset();
}

void GraphicsFlusher::flush() {
    if (_frameListener) _frameListener(*_graphics);
    _graphics->present();
}

}  // namespace javax::microedition::lcdui
