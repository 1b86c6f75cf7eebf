#include "qkads/support/QKglSubView.h"

#include <GLES/gl.h>
#include <GLES/glext.h>

#include "com/halvora/platform/host/Host.h"
#include "qkads/QKads/QKads.h"
#include "qkads/QKads/StripPainter.h"

namespace qkads {

namespace host = com::halvora::platform::host;
using host::openGLFunction;

namespace {

constexpr const char* APP_ID = "TOVA_ZVR_RIDA";

constexpr int BAND_HEIGHT = 50;
constexpr float RIGHT = QKglSubView::WIDTH / 2.0F;
constexpr float TOP = QKglSubView::HEIGHT / 2.0F;

constexpr int BAND_TEXTURE_WIDTH = 512;
constexpr int BAND_TEXTURE_HEIGHT = 64;

unsigned loadBand() {
    const std::string path = *host::files().bundlePath("QKbackground.dat");
    const auto pixels = host::decodePng(host::Files::read(path).value_or(std::vector<char>()));
    if (!host::Files::exists(path)) host::exitWith("%s: missing from the bundle", path.c_str());
    if (!pixels) host::exitWith("%s: cut short, or not a picture", path.c_str());
    if (pixels->width != QKglSubView::WIDTH || pixels->height != BAND_HEIGHT)
        host::exitWith("%s: not 320 by 50 pixels", path.c_str());

    Bitmap texels(BAND_TEXTURE_WIDTH, BAND_TEXTURE_HEIGHT);
    loadTexture(texels, 0, 0, path);
    return uploadTexture(texels);
}

void drawBand(unsigned texture) {
    constexpr float BOTTOM = TOP - BAND_HEIGHT;
    constexpr float S = float{QKglSubView::WIDTH} / BAND_TEXTURE_WIDTH;
    constexpr float T = float{BAND_HEIGHT} / BAND_TEXTURE_HEIGHT;

    setUpFrame();
    glColor4f(1, 1, 1, 1);
    drawQuad(texture, {{{-RIGHT, BOTTOM}, {-RIGHT, TOP}, {RIGHT, TOP}, {RIGHT, BOTTOM}}},
             {{{0, 0}, {0, T}, {S, T}, {S, 0}}});
}

/// A touch on the band counts only while a panel is open. Quirk: y is taken from 70, not 71.
void forward(void (*touch)(CGPoint), CGPoint point) {
    if (QKadsIsModal || point.y > BAND_HEIGHT) touch({point.x - RIGHT, TOP - 1 - point.y});
}

}  // namespace

std::unique_ptr<QKglSubView> QKglSubView::initWithContext(std::shared_ptr<ViewContext> context) {
    if (!context || !context->makeCurrent()) return nullptr;

    context->setOpaque(false);
    texBg = loadBand();
    auto view = std::make_unique<QKglSubView>();
    view->setContext(std::move(context));
    return view;
}

void QKglSubView::layoutSubviews() {
    if (!_context) return;

    _context->makeCurrent();
    openGLFunction<PFNGLDELETEFRAMEBUFFERSOESPROC>("glDeleteFramebuffersOES")(1, &viewFramebuffer);
    openGLFunction<PFNGLDELETERENDERBUFFERSOESPROC>("glDeleteRenderbuffersOES")(1, &viewRenderbuffer);
    openGLFunction<PFNGLGENFRAMEBUFFERSOESPROC>("glGenFramebuffersOES")(1, &viewFramebuffer);
    openGLFunction<PFNGLGENRENDERBUFFERSOESPROC>("glGenRenderbuffersOES")(1, &viewRenderbuffer);

    bindFramebuffer();
    _context->renderbufferStorage();
    openGLFunction<PFNGLFRAMEBUFFERRENDERBUFFEROESPROC>("glFramebufferRenderbufferOES")(
        GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES, viewRenderbuffer);

    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    _context->presentRenderbuffer();
}

void QKglSubView::bindFramebuffer() const {
    openGLFunction<PFNGLBINDFRAMEBUFFEROESPROC>("glBindFramebufferOES")(GL_FRAMEBUFFER_OES, viewFramebuffer);
    openGLFunction<PFNGLBINDRENDERBUFFEROESPROC>("glBindRenderbufferOES")(GL_RENDERBUFFER_OES,
                                                                          viewRenderbuffer);
    glViewport(0, 0, WIDTH, HEIGHT);
}

void QKglSubView::drawFrame() {
    if (!_context || viewFramebuffer == 0 || viewRenderbuffer == 0) return;

    _context->makeCurrent();
    bindFramebuffer();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrthof(-RIGHT, RIGHT, -TOP, TOP, -1, 1);
    glMatrixMode(GL_MODELVIEW);

    const bool wasShutDown = QKadsGetMyAppId() == nullptr;
    if (!std::exchange(inited, true) || wasShutDown) QKadsInit(APP_ID, -RIGHT, -TOP, QK_TOWARDS_PLUS_X);

    drawBand(texBg);
    const char* link = QKadsTick();
    _context->presentRenderbuffer();
    if (link) host::linkOpener().open(link);
    _context->setOpaque(true);
}

void QKglSubView::touchesBegan(CGPoint point) {
    forward(QKadsTouchBegan, point);
}

void QKglSubView::touchesMoved(CGPoint point) {
    forward(QKadsTouchMoved, point);
}

void QKglSubView::touchesEnded() {
    QKadsTouchEnded();
}

void QKglSubView::touchesCanceled() {
    QKadsTouchCanceled();
}

}  // namespace qkads
