#include "com/halvora/m3g/opengl/OpenGL.h"

#include <GLES/gl.h>
#include <GLES/glext.h>

#include <bit>

#include "com/halvora/platform/host/Host.h"
#include "javax/microedition/lcdui/SoftwareGraphics.h"
#include "javax/microedition/lcdui/game/Sprite.h"

namespace com::halvora::m3g {
namespace {

namespace host = platform::host;
using javax::microedition::lcdui::Image;
using javax::microedition::lcdui::game::Sprite;

/// An image's pixels in the top left corner of a texture whose sides are powers of two.
class ImageTexture final : public Image::Texture {
public:
    explicit ImageTexture(const host::Bitmap& bitmap) {
        host::Bitmap padded(paddedSize(bitmap.width), paddedSize(bitmap.height));
        for (int y = 0; y < bitmap.height; ++y) {
            std::transform(&bitmap.at(0, y), &bitmap.at(0, y) + bitmap.width, &padded.at(0, y),
                           host::swapRedAndBlue);
        }

        glGenTextures(1, &_name);
        bind();
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, padded.width, padded.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     padded.pixels.data());
    }

    ~ImageTexture() override { glDeleteTextures(1, &_name); }

    static int paddedSize(int size) { return static_cast<int>(std::bit_ceil(static_cast<unsigned>(size))); }

    static const ImageTexture& of(Image& image) {
        if (!image.texture()) image.texture() = std::make_unique<ImageTexture>(image.bitmap());
        return static_cast<const ImageTexture&>(*image.texture());
    }

    void bind() const { glBindTexture(GL_TEXTURE_2D, _name); }

private:
    GLuint _name = 0;
};

/// The two edges of a quad along one axis.
struct Edges {
    Edges(int start, int length, int unit = 1)
        : from(static_cast<float>(start) / static_cast<float>(unit)),
          to(static_cast<float>(start + length) / static_cast<float>(unit)) {}

    float from, to;
};

void loadIdentity(GLenum matrix) {
    glMatrixMode(matrix);
    glLoadIdentity();
}

}  // namespace

OpenGL::OpenGL()
    : Graphics(host::FRAME_WIDTH, host::FRAME_HEIGHT),
      _drawTexture(host::findOpenGLFunction("glDrawTexiOES")) {
    instance = this;
    endRendering();
}

OpenGL::~OpenGL() {
    if (instance == this) instance = nullptr;
}

void OpenGL::startRendering() {
    flush();

    for (const GLenum array : {GL_VERTEX_ARRAY, GL_COLOR_ARRAY, GL_TEXTURE_COORD_ARRAY})
        glDisableClientState(array);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glColor4f(1, 1, 1, 1);

    const Rect& clip = surfaceClip();
    glScissor(clip.x, surfaceHeight() - clip.y - clip.height, clip.width, clip.height);
}

void OpenGL::endRendering() {
    const int width = surfaceWidth();
    const int height = surfaceHeight();

    glViewport(0, 0, width, height);
    loadIdentity(GL_TEXTURE);
    loadIdentity(GL_PROJECTION);
    glOrthof(0, static_cast<float>(width), static_cast<float>(height), 0, -1000, 1000);
    loadIdentity(GL_MODELVIEW);
    glTranslatef(0.375F, 0.375F, 0);  // keeps every edge clear of the pixel centres

    for (const GLenum capability : {GL_DEPTH_TEST, GL_ALPHA_TEST, GL_CULL_FACE, GL_FOG, GL_LIGHTING,
                                    GL_DITHER, GL_POLYGON_OFFSET_FILL}) {
        glDisable(capability);
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glShadeModel(GL_SMOOTH);

    // Quads arrive clipped, so a change of clip never breaks a batch.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, width, height);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);

    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glDisableClientState(GL_NORMAL_ARRAY);
    for (const GLenum array : {GL_VERTEX_ARRAY, GL_COLOR_ARRAY, GL_TEXTURE_COORD_ARRAY})
        glEnableClientState(array);
}

void OpenGL::fill(const Rect& area, std::uint32_t argb) {
    const Edges x(area.x, area.width);
    const Edges y(area.y, area.height);
    const std::uint32_t rgba = host::swapRedAndBlue(argb);

    useImage(nullptr);
    addQuad({{x.from, y.from, 0, 0, rgba},
             {x.to, y.from, 0, 0, rgba},
             {x.from, y.to, 0, 0, rgba},
             {x.to, y.to, 0, 0, rgba}});
}

void OpenGL::blit(const memory::Reference<Image>& image, const Blit& placement) {
    const auto& [target, source, transform, tint] = placement;
    const Edges x(target.x, target.width);
    const Edges y(target.y, target.height);
    Edges s(source.x, source.width, ImageTexture::paddedSize(image->getWidth()));
    Edges t(source.y, source.height, ImageTexture::paddedSize(image->getHeight()));
    if (transform & Sprite::FLIPS_X) std::swap(s.from, s.to);
    if (transform & Sprite::FLIPS_Y) std::swap(t.from, t.to);

    const std::uint32_t rgba = host::swapRedAndBlue(tint);
    Vertex corners[4] = {{x.from, y.from, s.from, t.from, rgba},
                         {x.to, y.from, s.to, t.from, rgba},
                         {x.from, y.to, s.from, t.to, rgba},
                         {x.to, y.to, s.to, t.to, rgba}};
    if (transform & Sprite::SWAPS_AXES) {
        std::swap(corners[1].s, corners[2].s);
        std::swap(corners[1].t, corners[2].t);
    }

    useImage(image);
    addQuad(corners);
}

void OpenGL::useImage(const memory::Reference<Image>& image) {
    if (image == _batchImage) return;
    flush();
    _batchImage = image;
}

void OpenGL::addQuad(const Vertex (&corners)[4]) {
    _batch.insert(_batch.end(), {corners[0], corners[1], corners[2], corners[2], corners[1], corners[3]});
}

void OpenGL::flush() {
    if (_batch.empty()) return;

    if (_batchImage) {
        glEnable(GL_TEXTURE_2D);
        ImageTexture::of(*_batchImage).bind();
    } else {
        glDisable(GL_TEXTURE_2D);
    }
    glVertexPointer(2, GL_FLOAT, sizeof(Vertex), &_batch.front().x);
    glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), &_batch.front().s);
    glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(Vertex), &_batch.front().rgba);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_batch.size()));

    _batch.clear();
    _batchImage = nullptr;
}

void OpenGL::copyTargetDirect(const std::uint32_t* pixels, int stride, int x, int y, int width, int height) {
    const Rect visible = Rect{x, y, width, height}.intersection(surface());
    if (visible.isEmpty()) return;

    javax::microedition::lcdui::SoftwareGraphics copy(visible.width, visible.height);
    copy.copyTargetDirect(pixels, stride, x - visible.x, y - visible.y, width, height);
    blit(memory::makeReference<Image>(copy.readPixels()),
         {visible, {0, 0, visible.width, visible.height}, Sprite::TRANS_NONE, WHITE});
}

void OpenGL::present() {
    flush();
    host::screen().presentOpenGLFrame();
}

host::Bitmap OpenGL::readPixels() {
    flush();

    host::Bitmap frame(surfaceWidth(), surfaceHeight());
    glReadPixels(0, 0, frame.width, frame.height, GL_RGBA, GL_UNSIGNED_BYTE, frame.pixels.data());
    for (std::uint32_t& pixel : frame.pixels) pixel = host::swapRedAndBlue(pixel) | OPAQUE;

    // OpenGL's rows run from the bottom up.
    for (int y = 0; y < frame.height / 2; ++y) {
        std::swap_ranges(&frame.at(0, y), &frame.at(0, y + 1), &frame.at(0, frame.height - 1 - y));
    }
    return frame;
}

void OpenGL::drawTexture(int x, int y, int z, int width, int height) const {
    reinterpret_cast<PFNGLDRAWTEXIOESPROC>(_drawTexture)(x, y, z, width, height);
}

}  // namespace com::halvora::m3g
