// Owners of OpenGL buffer and texture objects, which are safe to make and destroy without a context.
#pragma once

namespace com::halvora::m3g {

/// Whether 3D drawing takes the OpenGL path at this moment. No OpenGL function is called otherwise.
bool usesOpenGL();

/// The object is generated when it is first bound.
class OpenGLName {
public:
    enum class Kind { VertexBuffer, IndexBuffer, Texture };

    explicit OpenGLName(Kind kind) : _kind(kind) {}
    OpenGLName(const OpenGLName&) = delete;
    OpenGLName& operator=(const OpenGLName&) = delete;
    ~OpenGLName();

    /// Needs a context.
    void bind();

private:
    Kind _kind;
    unsigned _name = 0;
};

}  // namespace com::halvora::m3g
