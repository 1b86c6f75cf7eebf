#include "com/halvora/m3g/OpenGLPath.h"

#include <GLES/gl.h>

#include <algorithm>

#include "com/halvora/m3g/FixedColor.h"
#include "com/halvora/m3g/Utils.h"
#include "com/halvora/m3g/opengl/OpenGL.h"
#include "java/lang/Math.h"

namespace com::halvora::m3g {
namespace {

/// Quirk: any hint at all asks for multisampling. The race gets it with TRUE_COLOR.
constexpr int MULTISAMPLING_HINTS = 0xFF << 1;

/// Quirk: a background image fills a band at the top, whatever its modes. The sky pictures are this high.
constexpr int BACKGROUND_BAND_HEIGHT = 64;

void setEnabled(GLenum capability, bool enabled) {
    (enabled ? glEnable : glDisable)(capability);
}

void disable(std::initializer_list<GLenum> capabilities) {
    for (const GLenum capability : capabilities) glDisable(capability);
}

void loadMatrix(GLenum stack, const Transform& matrix) {
    glMatrixMode(stack);
    glLoadMatrixf(matrix.elements().data());
}

void applyPolygonMode(const PolygonMode& mode) {
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, mode.perspectiveCorrectionEnable ? GL_NICEST : GL_FASTEST);
    glShadeModel(mode.shading == PolygonMode::SHADE_SMOOTH ? GL_SMOOTH : GL_FLAT);

    const int culling = mode.effectiveCulling();
    setEnabled(GL_CULL_FACE, culling != PolygonMode::CULL_NONE);
    glCullFace(culling == PolygonMode::CULL_FRONT ? GL_FRONT : GL_BACK);
}

/// An unknown mode blends with the function that was set last.
void applyBlending(int blending) {
    setEnabled(GL_BLEND, blending != CompositingMode::REPLACE);
    switch (blending) {
        case CompositingMode::ALPHA: glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA); break;
        case CompositingMode::ALPHA_ADD: glBlendFunc(GL_SRC_ALPHA, GL_ONE); break;
        case CompositingMode::MODULATE: glBlendFunc(GL_DST_COLOR, GL_ZERO); break;
        case CompositingMode::MODULATE_X2: glBlendFunc(GL_DST_COLOR, GL_SRC_COLOR); break;
    }
}

void applyAlphaTest(float threshold) {
    setEnabled(GL_ALPHA_TEST, threshold != 0);
    if (threshold != 0) glAlphaFuncx(GL_GEQUAL, java::lang::Math::saturatingInt(threshold * 65535));
}

void applyDepthOffset(float factor, float units) {
    const bool isOffset = factor != 0 || units != 0;
    setEnabled(GL_POLYGON_OFFSET_FILL, isOffset);
    if (isOffset) glPolygonOffsetx(Utils::floatToIntShifted(factor, 16), Utils::floatToIntShifted(units, 16));
}

void applyCompositingMode(const CompositingMode& mode, bool hasDepthBuffer) {
    setEnabled(GL_DEPTH_TEST, mode.depthTestEnable && hasDepthBuffer);
    glDepthMask(mode.depthWriteEnable && hasDepthBuffer);
    glColorMask(mode.colorWriteEnable, mode.colorWriteEnable, mode.colorWriteEnable, mode.alphaWriteEnable);

    applyAlphaTest(mode.alphaThreshold);
    applyBlending(mode.blending);
    applyDepthOffset(mode.depthOffsetFactor, mode.depthOffsetUnits);
}

void applyFog(const Fog* fog) {
    setEnabled(GL_FOG, fog != nullptr);
    if (!fog) return;

    if (fog->getMode() == Fog::LINEAR) {
        glFogf(GL_FOG_MODE, GL_LINEAR);
        glFogf(GL_FOG_START, fog->getNearDistance());
        glFogf(GL_FOG_END, fog->getFarDistance());
    } else {
        glFogf(GL_FOG_MODE, GL_EXP);
        glFogf(GL_FOG_DENSITY, fog->getDensity());
    }
    glFogxv(GL_FOG_COLOR, opaqueFixedColor(fog->getColor()).data());
}

/// Fragments reach the colour buffer as they are, and leave the depth buffer alone.
void applyPlainDrawing() {
    disable(
        {GL_CULL_FACE, GL_DEPTH_TEST, GL_ALPHA_TEST, GL_BLEND, GL_POLYGON_OFFSET_FILL, GL_FOG, GL_LIGHTING});
    glDepthMask(GL_FALSE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

}  // namespace

OpenGLPath::OpenGLPath(const Graphics3D& context) : _context(context) {
    constexpr GLfixed NO_LIGHT[4] = {};
    if (usesOpenGL()) glLightModelxv(GL_LIGHT_MODEL_AMBIENT, NO_LIGHT);
}

void OpenGLPath::bindTarget(int hints) {
    if (_context.targetGraphics) {
        setEnabled(GL_MULTISAMPLE, (hints & MULTISAMPLING_HINTS) != 0);
        setEnabled(GL_DITHER, (hints & Graphics3D::DITHER) != 0);
    } else {
        OpenGL::instance->startRendering();  // the frame is borrowed from the 2D renderer all the same
    }
    _cameraVolume.reset();  // until the camera's matrices are loaded
    viewportChanged();
}

void OpenGLPath::releaseTarget() {
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_FASTEST);
    glShadeModel(GL_SMOOTH);
    glLightModelx(GL_LIGHT_MODEL_TWO_SIDE, 0);
    applyPlainDrawing();
    glDisable(GL_TEXTURE_2D);
    _lastTexture.reset();

    if (!_context.targetGraphics) OpenGL::instance->endRendering();
}

void OpenGLPath::viewportChanged() {
    const auto& [x, y, width, height] = _context.viewport;
    const int bottom = _context.targetGraphics ? _context.targetGraphics->surfaceHeight() - y - height : y;
    glViewport(x, bottom, std::max(width, 0), std::max(height, 0));
    if (_cameraVolume) updateCameraVolume();
}

void OpenGLPath::cameraChanged() {
    loadMatrix(GL_PROJECTION, _context.projection);
    loadMatrix(GL_MODELVIEW, _context.viewTransform);
    updateCameraVolume();
}

void OpenGLPath::updateCameraVolume() {
    _cameraVolume = ClipVolume({&_context.projection, &_context.viewTransform}, _context.viewport.width,
                               _context.viewport.height);
}

void OpenGLPath::clear(const Background& background) {
    GLbitfield buffers = 0;
    if (background.showsColor()) {
        const auto [red, green, blue, alpha] = opaqueFixedColor(background.getColor());
        glClearColorx(red, green, blue, alpha);
        buffers |= GL_COLOR_BUFFER_BIT;
    }
    if (_context.depthBufferEnabled && background.isDepthClearEnabled()) buffers |= GL_DEPTH_BUFFER_BIT;

    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    if (buffers != 0) glClear(buffers);

    if (background.showsImage() && !_context.viewport.isEmpty()) drawBackgroundImage(background);
    _lastTexture.reset();
}

void OpenGLPath::drawBackgroundImage(const Background& background) const {
    applyPlainDrawing();
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_TEXTURE_2D);
    background.getImage()->bindAsTexture(background.getCropX(), background.getCropY(),
                                         background.getCropWidth(), background.getCropHeight());

    const auto& viewport = _context.viewport;
    OpenGL::instance->drawTexture(0, viewport.height - BACKGROUND_BAND_HEIGHT, 0, viewport.width,
                                  BACKGROUND_BAND_HEIGHT);
}

void OpenGLPath::drawSubmesh(const Submesh& submesh) {
    // A mesh wholly outside still sets its state as if it were drawn, since an unknown blending or texture
    // function goes on with whatever was set last.
    const bool isDrawn = !isWhollyOutside(submesh);

    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    Graphics3D::transformGL(submesh.toWorld);
    submesh.vertices.updateBuffer(submesh.skin);

    const Appearance& appearance = submesh.appearance;
    applyPolygonMode(appearance.effectivePolygonMode());
    applyCompositingMode(appearance.effectiveCompositingMode(), _context.depthBufferEnabled);
    applyFog(appearance.fog.get());
    useTexture(appearance.effectiveTexture());

    if (isDrawn) submesh.strips.drawGL();
    glPopMatrix();
}

/// Leaving a mesh out spares Mesa transforming its vertices and setting up its triangles. In a race, the
/// meshes wholly off the screen hold nearly half of the indices of a frame.
bool OpenGLPath::isWhollyOutside(const Submesh& submesh) const {
    VertexBuffer& vertices = submesh.vertices;
    if (!_cameraVolume || !vertices.usablePositions()) return false;

    const Transform toBuffer = vertices.positionTransform();
    return _cameraVolume->seenFrom({&submesh.toWorld, &toBuffer}).isWhollyOutside(vertices.positionBounds());
}

void OpenGLPath::useTexture(Texture2D* texture) {
    if (_lastTexture == texture && !(texture && texture->dirty)) return;

    setEnabled(GL_TEXTURE_2D, texture != nullptr);
    if (texture) texture->bindGLTexture();
    _lastTexture = texture;
}

}  // namespace com::halvora::m3g
