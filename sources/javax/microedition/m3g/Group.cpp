#include "javax/microedition/m3g/Group.h"

#include <algorithm>

#include "com/halvora/m3g/M3GObjectList.h"

namespace javax::microedition::m3g {

Group::~Group() {
    for (const Reference<Node>& child : children) {
        if (child->parent == this) child->parent = nullptr;
    }
}

Reference<Node> Group::getChild(int index) const {
    if (index < 0 || index >= getChildCount()) com::halvora::memory::stopOnBadIndex(index, getChildCount());
    return children[index];
}

void Group::addChild(const Reference<Node>& child) {
    if (!child) return;
    child->parent = this;
    children.push_back(child);
}

void Group::removeChild(const Reference<Node>& child) {
    const auto entry = std::find(children.begin(), children.end(), child);
    if (entry == children.end()) return;
    child->parent = nullptr;
    children.erase(entry);
}

void Group::render(Graphics3D& g3d, const Reference<Transform>& transform) {
    for (const Reference<Node>& child : children) renderChild(*child, g3d, transform);
}

void Group::pick(int pickScope, const Ray& ray, RayIntersection& result) {
    for (const Reference<Node>& child : children) pickChild(*child, pickScope, ray, result);
}

void Group::calculateFinalSkinMatrix(const Transform& matrix, int bits) {
    for (const Reference<Node>& child : children) skinChild(*child, matrix, bits);
    Node::calculateFinalSkinMatrix(matrix, bits);
}

int Group::getReferences(const Objects& references) const {
    int count = Node::getReferences(references);
    for (const Reference<Node>& child : children) count = addReference(references, count, child);
    return count;
}

int Group::applyAnimation(int time) {
    int validity = Node::applyAnimation(time);
    for (const Reference<Node>& child : children) validity = std::min(validity, child->applyAnimation(time));
    return validity;
}

Reference<Object3D> Group::getDublicate() const {
    const auto copy = makeReference<Group>();
    for (const Reference<Node>& child : children) copy->addChild(referenceCast<Node>(child->duplicate()));
    return copy;
}

void Group::read(M3GInputStream& stream, M3GObjectList& objects) {
    Node::read(stream, objects);
    for (int left = stream.readCount(M3GObjectList::INDEX_SIZE); left > 0; --left)
        addChild(objects.read<Node>(stream));
}

}  // namespace javax::microedition::m3g
