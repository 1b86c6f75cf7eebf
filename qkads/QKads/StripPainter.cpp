#include "qkads/QKads/StripPainter.h"

#include <GLES/gl.h>
#include <GLES/glext.h>

#include <algorithm>

#include "qkads/QKads/IntroFrames.h"
#include "qkads/QKads/QKads.h"

namespace qkads {
namespace {

/// By direction, the host's vector along the strip. The one across it is a quarter turn on.
constexpr CGPoint ALONG[] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
constexpr int UPRIGHT = QK_TOWARDS_PLUS_X;

constexpr GLenum UNWANTED_CAPABILITIES[] = {GL_ALPHA_TEST,
                                            GL_COLOR_LOGIC_OP,
                                            GL_COLOR_MATERIAL,
                                            GL_CULL_FACE,
                                            GL_DEPTH_TEST,
                                            GL_DITHER,
                                            GL_FOG,
                                            GL_LIGHTING,
                                            GL_LINE_SMOOTH,
                                            GL_MULTISAMPLE,
                                            GL_NORMALIZE,
                                            GL_POINT_SMOOTH,
                                            GL_POINT_SPRITE_OES,
                                            GL_POLYGON_OFFSET_FILL,
                                            GL_RESCALE_NORMAL,
                                            GL_SAMPLE_ALPHA_TO_COVERAGE,
                                            GL_SAMPLE_ALPHA_TO_ONE,
                                            GL_SAMPLE_COVERAGE,
                                            GL_SCISSOR_TEST,
                                            GL_STENCIL_TEST};
constexpr GLenum UNWANTED_ARRAYS[] = {GL_COLOR_ARRAY, GL_NORMAL_ARRAY, GL_POINT_SIZE_ARRAY_OES,
                                      GL_WEIGHT_ARRAY_OES};

void selectTextureUnit(GLenum unit) {
    glActiveTexture(unit);
    glClientActiveTexture(unit);
}

}  // namespace

CGPoint Placement::toHost(CGPoint local) const {
    const CGPoint along = ALONG[drawDir];
    return {adsX + local.x * along.x - local.y * along.y, adsY + local.x * along.y + local.y * along.x};
}

CGPoint Placement::toLocal(CGPoint point) const {
    const CGPoint along = ALONG[drawDir];
    const CGPoint offset{point.x - adsX, point.y - adsY};
    return {offset.x * along.x + offset.y * along.y, offset.y * along.x - offset.x * along.y};
}

void setUpFrame() {
    for (const GLenum capability : UNWANTED_CAPABILITIES) glDisable(capability);
    GLint planes = 0;
    glGetIntegerv(GL_MAX_CLIP_PLANES, &planes);
    for (GLint plane = 0; plane < planes; ++plane) glDisable(GL_CLIP_PLANE0 + plane);
    for (const GLenum array : UNWANTED_ARRAYS) glDisableClientState(array);

    selectTextureUnit(GL_TEXTURE1);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisable(GL_TEXTURE_2D);
    selectTextureUnit(GL_TEXTURE0);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);

    glGetError();  // not every driver knows the weight array
}

void drawQuad(unsigned texture, const std::array<CGPoint, 4>& corners,
              const std::array<CGPoint, 4>& coordinates) {
    glEnable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glLoadIdentity();

    glVertexPointer(2, GL_FLOAT, 0, corners.data());
    glTexCoordPointer(2, GL_FLOAT, 0, coordinates.data());
    glBindTexture(GL_TEXTURE_2D, texture);
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);

    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
}

void StripPainter::drawTexture(CGRect place, CGRect region) const {
    const float right = place.x + place.width;
    const float bottom = place.y + place.height;
    std::array<CGPoint, 4> corners{
        {{right, bottom}, {right, place.y}, {place.x, place.y}, {place.x, bottom}}};

    // Quirk: in every other direction the pictures sit half a turn round against the strip.
    if (_placement.drawDir != UPRIGHT) std::rotate(corners.begin(), corners.begin() + 2, corners.end());
    for (CGPoint& corner : corners) corner = _placement.toHost(corner);

    const auto at = [&](float across, float up) {
        return CGPoint{(region.x + across) / Atlas::texW, (region.y + up) / static_cast<float>(_atlas.texH)};
    };
    drawQuad(_atlas.tex, corners,
             {at(region.width, 0), at(region.width, region.height), at(0, region.height), at(0, 0)});
}

void StripPainter::doDraw() const {
    using State = Strip::State;

    glColor4f(1, 1, 1, 1);
    if (_strip.state == State::Intro) return drawIntro();

    drawGames();
    const double progress = static_cast<double>(_strip.frame) / Strip::LAST_PANEL_FRAME;
    switch (_strip.state) {
        case State::Opening: drawPanel(progress); break;
        case State::Revealing:
            drawPanel(1);
            drawBillboard(static_cast<float>(progress));
            break;
        case State::Open: drawBillboard(1); break;
        case State::Closing: drawBillboard(static_cast<float>(1 - progress)); break;
        default: break;
    }
}

void StripPainter::drawIntro() const {
    constexpr int FIRST_UNCOVERING_FRAME = 3;

    const IntroFrame& sprite = frameDataLS[_strip.frame];
    const CGRect place{sprite.x - 37, 95 - sprite.y, sprite.w, sprite.h};

    CGRect cover = Atlas::INTRO_COVER;
    if (_strip.frame >= FIRST_UNCOVERING_FRAME) {
        cover.width = place.x + place.width;  // below 0 once the figure has left
        drawGames();
        drawTexture({cover.width, 0, Atlas::WIPE_EDGE.width, Strip::HEIGHT}, Atlas::WIPE_EDGE);
    }
    drawTexture({0, 0, cover.width, Strip::HEIGHT}, cover);
    drawTexture(place, {sprite.u, sprite.v, sprite.w, sprite.h});
}

void StripPainter::drawGames() const {
    float x = static_cast<float>(-_strip.scroll);
    const auto append = [&](float width, CGRect region) {
        drawTexture({x, 0, width, Strip::HEIGHT}, region);
        x += width;
    };

    append(_strip.margin(), Atlas::STRIP_END);
    for (int game = 0; game < _strip.gameCount; ++game) append(Strip::TILE_WIDTH, Atlas::tileOf(game));
    append(_strip.margin(), Atlas::STRIP_END);
}

void StripPainter::drawPanel(double growth) const {
    const CGRect panel = _strip.panel(growth);
    const CGRect icon = Atlas::iconOf(_strip.showGame);
    drawTexture(panel, Atlas::PANEL);
    drawTexture({panel.x + 11, panel.y + panel.height - 62, icon.width, icon.height}, icon);
}

void StripPainter::drawBillboard(float alpha) const {
    glColor4f(1, 1, 1, alpha);
    drawTexture(_strip.panel(1), Atlas::billboardOf(_strip.showGame));
}

}  // namespace qkads
