#include "javax/microedition/m3g/Graphics3D.h"

#include <GLES/gl.h>

#include <algorithm>
#include <tuple>

#include "com/halvora/m3g/OpenGLPath.h"
#include "com/halvora/m3g/software/SoftwarePath.h"
#include "java/lang/Boolean.h"
#include "java/lang/Integer.h"
#include "javax/microedition/m3g/SkinnedMesh.h"
#include "javax/microedition/m3g/Sprite3D.h"

namespace javax::microedition::m3g {
namespace {

using com::halvora::m3g::RenderPath;
using com::halvora::m3g::usesOpenGL;

/// The clip, measured from the corner of the surface.
lcdui::Rect surfaceClipOf(const lcdui::Graphics& graphics) {
    return {graphics.getClipX() + graphics.getTranslateX(), graphics.getClipY() + graphics.getTranslateY(),
            graphics.getClipWidth(), graphics.getClipHeight()};
}

}  // namespace

Graphics3D::Graphics3D()
    : openGLPath(std::make_unique<com::halvora::m3g::OpenGLPath>(*this)),
      softwarePath(std::make_unique<com::halvora::m3g::SoftwarePath>(*this)) {
    instance = this;
}

Graphics3D::~Graphics3D() {
    instance = nullptr;
}

Reference<Graphics3D> Graphics3D::getInstance() {
    return instance ? instance : new Graphics3D();
}

Reference<java::util::Hashtable> Graphics3D::getProperties() {
    using namespace java::lang;

    const std::pair<const char*, bool> abilities[] = {
        {"supportAntialiasing", true},
        {"supportTrueColor", false},
        {"supportDithering", false},
        {"supportMipmapping", true},
        {"supportPerspectiveCorrection", true},
        {"supportLocalCameraLighting", false},
        {"usesOpenGL", usesOpenGL()},
    };
    const std::pair<const char*, int> limits[] = {
        {"maxLights", 256},
        {"maxViewportDimension", 1024},
        {"maxTextureDimension", 1024},
        {"maxSpriteCropDimension", Sprite3D::MAX_CROP_DIMENSION},
        {"maxTransformsPerVertex", SkinnedMesh::BONES_PER_VERTEX},
        {"numTextureUnits", 1},
    };

    const auto properties = makeReference<java::util::Hashtable>();
    for (const auto& [key, value] : abilities)
        properties->put(String::fromUtf8(key), makeReference<Boolean>(value));
    for (const auto& [key, value] : limits)
        properties->put(String::fromUtf8(key), makeReference<Integer>(value));
    return properties;
}

RenderPath* Graphics3D::path() const {
    if (!target) return nullptr;
    return usesOpenGL() ? openGLPath.get() : softwarePath.get();
}

void Graphics3D::bindTarget(const Reference<Object>& newTarget, bool depthBuffer, int hints) {
    releaseTarget();
    if (!newTarget) return;

    targetGraphics = java::lang::queryInterface<lcdui::Graphics>(*newTarget);
    targetImage = dynamic_cast<Image2D*>(newTarget.get());
    if (!targetGraphics && !targetImage) return;

    target = newTarget;
    depthBufferEnabled = depthBuffer;
    screenMatrixDirty = true;
    if (targetGraphics) {
        targetGraphics->startRendering();
        viewport = surfaceClipOf(*targetGraphics);
    } else {
        viewport = {0, 0, targetImage->getWidth(), targetImage->getHeight()};
    }
    if (RenderPath* renderer = path()) renderer->bindTarget(hints);
}

void Graphics3D::releaseTarget() {
    if (RenderPath* renderer = path()) renderer->releaseTarget();
    if (targetGraphics) targetGraphics->endRendering();
    if (targetImage) targetImage->pixelsChanged();

    targetGraphics = nullptr;
    targetImage = nullptr;
    target = nullptr;
}

void Graphics3D::setViewport(int x, int y, int width, int height) {
    viewport = {x, y, width, height};
    screenMatrixDirty = true;
    if (RenderPath* renderer = path()) renderer->viewportChanged();
}

void Graphics3D::setCamera(const Reference<Camera>& newCamera, const Reference<Transform>& transform) {
    camera = newCamera;
    projection = camera ? camera->getProjection() : Transform();
    viewTransform.invert(transform ? *transform : Transform());
    screenMatrixDirty = true;
    if (RenderPath* renderer = path()) renderer->cameraChanged();
}

void Graphics3D::resetLights() {
    lightSlots.fill(nullptr);
    lightCount = 0;
}

void Graphics3D::updateScreenMatrix() {
    const float halfWidth = static_cast<float>(viewport.width) / 2;
    const float halfHeight = static_cast<float>(viewport.height) / 2;
    const float halfDepth = (depthRangeFar - depthRangeNear) / 2;

    screenMatrix.setIdentity();
    screenMatrix.postTranslate(halfWidth, halfHeight, depthRangeNear + halfDepth);
    screenMatrix.postScale(halfWidth, -halfHeight, halfDepth);
    screenMatrix.mulLeft(projection);

    viewToScreen = screenMatrix;
    viewToScreen.mulLeft(viewTransform);
    screenMatrixDirty = false;
}

void Graphics3D::transformGL(const Transform& transform) {
    if (transform.getClassification() != Transform::IDENTITY) glMultMatrixf(transform.elements().data());
}

void Graphics3D::clear(const Reference<Background>& background) {
    static const Background DEFAULTS;
    if (RenderPath* renderer = path()) renderer->clear(background ? *background : DEFAULTS);
}

void Graphics3D::render(const Reference<World>& world) {
    if (!target) return;

    clear(world->background);
    if (!world->activeCamera) return;

    const auto cameraToWorld = makeReference<Transform>();
    world->activeCamera->getCompositeTransform(*cameraToWorld);
    setCamera(world->activeCamera, cameraToWorld);
    resetLights();

    world->render(*this, makeReference<Transform>());
    renderItems();
}

void Graphics3D::render(const Reference<VertexBuffer>& vertices, const Reference<IndexBuffer>& triangles,
                        const Reference<Appearance>& appearance, const Reference<Transform>& transform,
                        int scope, const SkinnedMesh* skin) {
    RenderPath* renderer = path();
    if (!renderer || !camera || !appearance || !Mesh::formTriangles(vertices, triangles)) return;

    renderer->drawSubmesh({*vertices, triangles->strips(), *appearance, *transform, scope, skin});
}

void Graphics3D::addRenderingItem(const Mesh& mesh, int submeshIndex, const Reference<Transform>& transform,
                                  int scope, const SkinnedMesh* skin) {
    const Appearance& appearance = *mesh.getAppearance(submeshIndex);
    renderItemPool.push_back({.mesh = &mesh,
                              .submeshIndex = submeshIndex,
                              .transform = transform,
                              .skinnedMesh = skin,
                              .scope = scope,
                              .layer = appearance.layer,
                              .blended = appearance.isBlended(),
                              .texture = appearance.effectiveTexture()});
}

void Graphics3D::addRenderingItem(const Sprite3D& sprite, const Reference<Transform>& transform) {
    renderItemPool.push_back({.sprite = &sprite,
                              .transform = transform,
                              .scope = sprite.scope,
                              .layer = sprite.appearance->layer,
                              .blended = sprite.appearance->isBlended()});
}

void Graphics3D::renderItems() {
    ClearVertexBufferStates();
    sortRenderingItems();
    for (const RenderItem* item : renderOrder) draw(*item);

    renderOrder.clear();
    renderItemPool.clear();
}

/// By layer, then opaque before blended, then by texture.
void Graphics3D::sortRenderingItems() {
    for (const RenderItem& item : renderItemPool) renderOrder.push_back(&item);

    // Quirk: of equal items the last queued is drawn first, which decides how overlapping blends look.
    std::ranges::sort(renderOrder, {}, [this](const RenderItem* item) {
        const std::ptrdiff_t position = item - renderItemPool.data();
        return std::tuple(item->layer, item->blended, reinterpret_cast<std::intptr_t>(item->texture),
                          -position);
    });
}

void Graphics3D::draw(const RenderItem& item) {
    if (const Mesh* mesh = item.mesh) {
        render(mesh->getVertexBuffer(), mesh->getIndexBuffer(item.submeshIndex),
               mesh->getAppearance(item.submeshIndex), item.transform, item.scope, item.skinnedMesh);
    } else if (RenderPath* renderer = path(); renderer && camera) {
        renderer->drawSprite(*item.sprite, *item.transform);
    }
}

}  // namespace javax::microedition::m3g
