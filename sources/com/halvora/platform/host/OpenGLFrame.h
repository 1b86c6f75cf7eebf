// An OpenGL ES 1.1 context on a window, drawing into a frame of fixed size.
#pragma once

#include <GLES/gl.h>
#include <GLES/glext.h>

#include "com/halvora/platform/host/Sdl.h"

namespace com::halvora::platform::host {

class OpenGLFrame {
public:
    /// To be called before the window is made.
    static void requestContext();

    /// Null when the window can have no such context. Otherwise the context is current and the frame bound.
    static std::unique_ptr<OpenGLFrame> create(SDL_Window* window);

    explicit OpenGLFrame(SDL_Window* window) : _window(window), _context(SDL_GL_CreateContext(window)) {}

    /// Draws the frame into an area that is centred in the window, with black around it.
    void show(const SDL_Rect& area, bool smooth) const;

private:
    bool buildFramebuffer();

    SDL_Window* _window;
    Owned<void, SDL_GL_DeleteContext> _context;
    GLuint _framebuffer = 0;
    GLuint _colourTexture = 0;
    PFNGLBINDFRAMEBUFFEROESPROC _bindFramebuffer = nullptr;
    PFNGLDRAWTEXIOESPROC _drawTexture = nullptr;
};

}  // namespace com::halvora::platform::host
