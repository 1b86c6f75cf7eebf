#include "qkads/support/ViewContext.h"

#include <GLES/gl.h>
#include <GLES/glext.h>

#include "com/halvora/platform/host/Host.h"
#include "qkads/QKads/StripPainter.h"

namespace qkads {

namespace host = com::halvora::platform::host;

namespace {

class ScreenContext final : public ViewContext {
public:
    explicit ScreenContext(CGRect frame) : _frame(frame) {
        glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &_screenFramebuffer);
    }

    bool makeCurrent() override { return true; }  // the screen's context always is
    void setOpaque(bool opaque) override { _opaque = opaque; }

    void renderbufferStorage() override {
        host::openGLFunction<PFNGLRENDERBUFFERSTORAGEOESPROC>("glRenderbufferStorageOES")(
            GL_RENDERBUFFER_OES, GL_RGBA8_OES, width(), height());
    }

    void presentRenderbuffer() override {
        Bitmap layer(width(), height());
        glReadPixels(0, 0, layer.width, layer.height, GL_RGBA, GL_UNSIGNED_BYTE, layer.pixels.data());
        if (_opaque) {
            for (std::uint32_t& pixel : layer.pixels) pixel |= 0xFF000000;
        }

        host::openGLFunction<PFNGLBINDFRAMEBUFFEROESPROC>("glBindFramebufferOES")(GL_FRAMEBUFFER_OES,
                                                                                  _screenFramebuffer);
        draw(layer);
        host::screen().presentOpenGLFrame();
    }

private:
    int width() const { return static_cast<int>(_frame.width); }
    int height() const { return static_cast<int>(_frame.height); }

    void draw(const Bitmap& layer) const {
        setUpFrame();
        glViewport(static_cast<int>(_frame.x), host::FRAME_HEIGHT - static_cast<int>(_frame.y) - height(),
                   width(), height());
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glColor4f(1, 1, 1, 1);

        const GLuint texture = uploadTexture(layer);
        drawQuad(texture, {{{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}}, {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}});
        glDeleteTextures(1, &texture);
    }

    CGRect _frame;
    GLint _screenFramebuffer = 0;
    bool _opaque = false;
};

}  // namespace

std::shared_ptr<ViewContext> makeScreenContext(CGRect frame) {
    if (host::screen().renderer() != host::Renderer::OpenGL) return nullptr;
    return std::make_shared<ScreenContext>(frame);
}

}  // namespace qkads
