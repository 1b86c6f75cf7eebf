#include "com/halvora/platform/host/OpenGLFrame.h"

#include <array>
#include <vector>

#include "com/halvora/platform/host/Screen.h"

namespace com::halvora::platform::host {
namespace {

/// Sets the context up to copy a texture as it is, and puts back what it changed when it goes.
class PlainCopyState {
public:
    explicit PlainCopyState(GLuint texture) : _wasTextured(glIsEnabled(GL_TEXTURE_2D)) {
        for (const GLenum test :
             {GL_SCISSOR_TEST, GL_BLEND, GL_DEPTH_TEST, GL_ALPHA_TEST, GL_FOG, GL_CULL_FACE}) {
            if (glIsEnabled(test)) _switchedOff.push_back(test);
            glDisable(test);
        }
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &_texture);
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &_environment);
        glGetFloatv(GL_COLOR_CLEAR_VALUE, _clearColour.data());

        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        glClearColor(0, 0, 0, 1);
    }

    ~PlainCopyState() {
        glClearColor(_clearColour[0], _clearColour[1], _clearColour[2], _clearColour[3]);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, _environment);
        glBindTexture(GL_TEXTURE_2D, _texture);
        if (!_wasTextured) glDisable(GL_TEXTURE_2D);
        for (const GLenum test : _switchedOff) glEnable(test);
    }

private:
    bool _wasTextured;
    std::vector<GLenum> _switchedOff;
    GLint _texture = 0;
    GLint _environment = 0;
    std::array<GLfloat, 4> _clearColour{};
};

GLuint makeColourTexture() {
    constexpr GLint WHOLE_FRAME[] = {0, 0, FRAME_WIDTH, FRAME_HEIGHT};

    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, FRAME_WIDTH, FRAME_HEIGHT, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_CROP_RECT_OES, WHOLE_FRAME);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

GLuint makeDepthBuffer() {
    const GLenum format =
        SDL_GL_ExtensionSupported("GL_OES_depth24") ? GL_DEPTH_COMPONENT24_OES : GL_DEPTH_COMPONENT16_OES;

    GLuint buffer = 0;
    openGLFunction<PFNGLGENRENDERBUFFERSOESPROC>("glGenRenderbuffersOES")(1, &buffer);
    openGLFunction<PFNGLBINDRENDERBUFFEROESPROC>("glBindRenderbufferOES")(GL_RENDERBUFFER_OES, buffer);
    openGLFunction<PFNGLRENDERBUFFERSTORAGEOESPROC>("glRenderbufferStorageOES")(GL_RENDERBUFFER_OES, format,
                                                                                FRAME_WIDTH, FRAME_HEIGHT);
    return buffer;
}

}  // namespace

void* findOpenGLFunction(const char* name) {
    return SDL_GL_GetProcAddress(name);
}

void OpenGLFrame::requestContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
        SDL_GL_SetAttribute(channel, 8);
    }
}

std::unique_ptr<OpenGLFrame> OpenGLFrame::create(SDL_Window* window) {
    auto frame = std::make_unique<OpenGLFrame>(window);
    const bool usable = frame->_context && SDL_GL_ExtensionSupported("GL_OES_framebuffer_object") &&
                        SDL_GL_ExtensionSupported("GL_OES_draw_texture") && frame->buildFramebuffer();
    if (!usable) return nullptr;

    SDL_GL_SetSwapInterval(0);  // the game's timer sets the pace; a hidden window must not block it
    return frame;
}

bool OpenGLFrame::buildFramebuffer() {
    _bindFramebuffer = openGLFunction<PFNGLBINDFRAMEBUFFEROESPROC>("glBindFramebufferOES");
    _drawTexture = openGLFunction<PFNGLDRAWTEXIOESPROC>("glDrawTexiOES");
    _colourTexture = makeColourTexture();

    openGLFunction<PFNGLGENFRAMEBUFFERSOESPROC>("glGenFramebuffersOES")(1, &_framebuffer);
    _bindFramebuffer(GL_FRAMEBUFFER_OES, _framebuffer);
    openGLFunction<PFNGLFRAMEBUFFERTEXTURE2DOESPROC>("glFramebufferTexture2DOES")(
        GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D, _colourTexture, 0);
    openGLFunction<PFNGLFRAMEBUFFERRENDERBUFFEROESPROC>("glFramebufferRenderbufferOES")(
        GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_RENDERBUFFER_OES, makeDepthBuffer());

    const GLenum status =
        openGLFunction<PFNGLCHECKFRAMEBUFFERSTATUSOESPROC>("glCheckFramebufferStatusOES")(GL_FRAMEBUFFER_OES);
    if (status != GL_FRAMEBUFFER_COMPLETE_OES) return false;

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return glGetError() == GL_NO_ERROR;
}

void OpenGLFrame::show(const SDL_Rect& area, bool smooth) const {
    const PlainCopyState state(_colourTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);

    _bindFramebuffer(GL_FRAMEBUFFER_OES, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    _drawTexture(area.x, area.y, 0, area.w, area.h);
    SDL_GL_SwapWindow(_window);
    _bindFramebuffer(GL_FRAMEBUFFER_OES, _framebuffer);
}

}  // namespace com::halvora::platform::host
