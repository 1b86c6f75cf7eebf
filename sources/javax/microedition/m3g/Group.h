// A node that holds other nodes.
#pragma once

#include "javax/microedition/m3g/Node.h"

namespace javax::microedition::m3g {

class Group : public Node {
public:
    ~Group() override;

    int getChildCount() const { return static_cast<int>(children.size()); }
    Reference<Node> getChild(int index) const;

    /// A node may be in several groups; its `parent` names the latest. Null is ignored.
    void addChild(const Reference<Node>& child);

    /// Does nothing for a node that is not a child.
    void removeChild(const Reference<Node>& child);

    void render(Graphics3D& g3d, const Reference<Transform>& transform) override;
    void pick(int pickScope, const Ray& ray, RayIntersection& result) override;
    bool pickable() const override { return pickingEnabled; }
    void calculateFinalSkinMatrix(const Transform& matrix, int bits) override;

    int getReferences(const Objects& references) const override;
    int applyAnimation(int time) override;
    void read(M3GInputStream& stream, M3GObjectList& objects) override;

protected:
    Reference<Object3D> getDublicate() const override;

private:
    std::vector<Reference<Node>> children;
};

}  // namespace javax::microedition::m3g
