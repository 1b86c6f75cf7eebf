#include "com/halvora/m3g/OpenGLName.h"

#include <GLES/gl.h>

#include "com/halvora/m3g/opengl/OpenGL.h"

namespace com::halvora::m3g {

bool usesOpenGL() {
    return OpenGL::instance != nullptr;
}

OpenGLName::~OpenGLName() {
    if (_name == 0 || !usesOpenGL()) return;

    if (_kind == Kind::Texture) {
        glDeleteTextures(1, &_name);
    } else {
        glDeleteBuffers(1, &_name);
    }
}

void OpenGLName::bind() {
    if (_kind == Kind::Texture) {
        if (_name == 0) glGenTextures(1, &_name);
        glBindTexture(GL_TEXTURE_2D, _name);
    } else {
        if (_name == 0) glGenBuffers(1, &_name);
        glBindBuffer(_kind == Kind::VertexBuffer ? GL_ARRAY_BUFFER : GL_ELEMENT_ARRAY_BUFFER, _name);
    }
}

}  // namespace com::halvora::m3g
