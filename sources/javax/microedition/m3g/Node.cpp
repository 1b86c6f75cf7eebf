#include "javax/microedition/m3g/Node.h"

#include "com/halvora/m3g/M3GObjectList.h"
#include "javax/microedition/m3g/AnimationTrack.h"

namespace javax::microedition::m3g {
namespace {

Transform compositeOf(const Node& node) {
    Transform composite;
    node.getCompositeTransform(composite);
    return composite;
}

}  // namespace

bool Node::getTransformTo(Node* target, Transform& out) {
    // The search runs from both ends in turn; meeting a node twice means that this way leads nowhere.
    if (!target || transformSearchActive) return false;

    transformSearchActive = true;
    const bool found = searchTransformTo(*target, out);
    transformSearchActive = false;
    return found;
}

bool Node::searchTransformTo(Node& target, Transform& out) {
    if (&target == this) {
        out.setIdentity();
    } else if (&target == parent) {
        getCompositeTransform(out);
    } else if (parent && parent->getTransformTo(&target, out)) {
        out.mulLeft(compositeOf(*this));
    } else if (target.getTransformTo(this, out)) {
        out.invert();
    } else {
        return false;
    }
    return true;
}

void Node::render(Graphics3D& /*g3d*/, const Reference<Transform>& /*transform*/) {}

void Node::renderChild(Node& child, Graphics3D& g3d, const Reference<Transform>& transform) {
    if (!child.renderingEnabled) return;
    if (!child.hasCompositeTransform()) return child.render(g3d, transform);

    const auto toWorld = makeReference<Transform>(compositeOf(child));
    toWorld->mulRight(*transform);
    child.render(g3d, toWorld);
}

void Node::pick(int /*pickScope*/, const Ray& /*ray*/, RayIntersection& /*result*/) {}

void Node::pickChild(Node& child, int pickScope, const Ray& ray, RayIntersection& result) {
    if (child.pickable() && (child.scope & pickScope) != 0)
        child.pick(pickScope, ray.inside(compositeOf(child)), result);
}

void Node::calculateFinalSkinMatrix(const Transform& matrix, int bits) {
    skinTransform.mulLeft(restTransform);
    skinTransform.mulLeft(matrix);
    skinMatrix.calc(skinTransform, bits);
}

void Node::skinChild(Node& child, const Transform& matrix, int bits) const {
    child.getCompositeTransform(child.skinTransform);
    child.skinTransform.mulRight(skinTransform);
    child.calculateFinalSkinMatrix(matrix, bits);
}

bool Node::isCompatible(const AnimationTrack& track) const {
    return track.targets({AnimationTrack::ALPHA, AnimationTrack::PICKABILITY, AnimationTrack::VISIBILITY}) ||
           Transformable::isCompatible(track);
}

void Node::applyProperty(int property, const ArrayReference<float>& value) {
    switch (property) {
        case AnimationTrack::ALPHA: alphaFactor = clamp(value[0], 0.0F, 1.0F); break;
        case AnimationTrack::PICKABILITY: pickingEnabled = value[0] >= 0.5F; break;
        case AnimationTrack::VISIBILITY: renderingEnabled = value[0] >= 0.5F; break;
        default: Transformable::applyProperty(property, value);
    }
}

void Node::read(M3GInputStream& stream, M3GObjectList& objects) {
    Transformable::read(stream, objects);
    renderingEnabled = stream.readBoolean();
    pickingEnabled = stream.readBoolean();
    alphaFactor = static_cast<float>(stream.readByte()) / 255;
    scope = stream.readUInt32();

    // Nodes are never aligned: the targets and the references for z and y are dropped.
    if (stream.readBoolean()) {
        stream.readByte();
        stream.readByte();
        objects.read<Node>(stream);
        objects.read<Node>(stream);
    }
}

}  // namespace javax::microedition::m3g
