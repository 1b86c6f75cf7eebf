#include "tests/m3g/Scenes.h"

namespace rida::testing {
namespace {

Reference<Group> groupOf(std::initializer_list<Reference<Node>> children) {
    const auto group = makeReference<Group>();
    for (const Reference<Node>& child : children) group->addChild(child);
    return group;
}

/// Along -z from z = 10, or the other way from z = -10.
RayIntersection pickAt(Node& root, float x, float y, float direction = -1, int scope = Node::ALL_SCOPES) {
    RayIntersection hit;
    root.pick(scope, {{x, y, -10 * direction}, {0, 0, direction}}, hit);
    return hit;
}

TEST(Group, KeepsOrderAndNeverLeavesAParentDangling) {
    const auto a = square(0, 0, 0), b = square(0, 0, 0), c = square(0, 0, 0);
    auto first = groupOf({a, nullptr, b, c});
    const auto second = groupOf({c});

    first->removeChild(a);
    first->removeChild(a);
    first->removeChild(nullptr);
    ASSERT_EQ(first->getChildCount(), 2);
    EXPECT_EQ(first->getChild(0), b);
    EXPECT_EQ(a->parent, nullptr);

    first = nullptr;
    EXPECT_EQ(b->parent, nullptr);
    EXPECT_EQ(c->parent, second.get());
}

TEST(Node, FindsTheTransformBetweenAnyTwoNodesOfATree) {
    const auto left = square(1, 0, 0), right = square(0, 0, 4);
    const auto branch = groupOf({right});
    branch->scale = {2, 2, 2};
    const auto root = groupOf({groupOf({groupOf({left}), branch})});
    Transform out;

    ASSERT_TRUE(right->getTransformTo(left.get(), out));
    EXPECT_THAT(transformed(out, {0, 1, 0}), areNear({-1, 2, 8}));
    ASSERT_TRUE(root->getTransformTo(right.get(), out));
    EXPECT_THAT(transformed(out, {0, 2, 8}), areNear({0, 1, 0}));
    ASSERT_TRUE(left->getTransformTo(left.get(), out));
    EXPECT_EQ(out.getClassification(), Transform::IDENTITY);
    EXPECT_FALSE(left->getTransformTo(square(0, 0, 0).get(), out));
}

TEST(Object3D, FindsDepthFirst) {
    const auto deep = square(0, 0, 0), shallow = square(0, 0, 0);
    const auto root = groupOf({groupOf({deep}), shallow});
    deep->getVertexBuffer()->setUserID(7);
    shallow->setUserID(7);

    EXPECT_EQ(root->find(7), deep->getVertexBuffer());
    EXPECT_EQ(root->find(0), root);
    EXPECT_FALSE(root->find(8));
}

TEST(Object3D, DuplicatesCopyNodesShareTheRestAndLoseTheirPlace) {
    const auto world = makeReference<World>();
    const auto mesh = square(1, 2, 3);
    mesh->setUserID(5);
    for (const auto& child : std::vector<Reference<Node>>{mesh, makeReference<SkinnedMesh>()})
        world->addChild(child);

    const auto copy = referenceCast<Group>(world->duplicate());
    const auto copiedMesh = referenceCast<Mesh>(copy->find(5));

    EXPECT_FALSE(referenceCast<World>(copy));
    EXPECT_FALSE(referenceCast<SkinnedMesh>(copy->getChild(1)));
    EXPECT_EQ(copiedMesh->parent, copy.get());
    EXPECT_FALSE(copiedMesh->hasCompositeTransform());
    mesh->setAppearance(0, nullptr);
    EXPECT_FALSE(copiedMesh->getAppearance(0));
}

TEST(Picking, KeepsTheNearestHitInScope) {
    const auto back = square(0, 0, 0), front = square(1.5F, 0, 1), twin = square(1.5F, 0, 1);
    const auto scaled = groupOf({front, twin});
    scaled->scale = {1, 1, 4};
    scaled->scope = 2;
    const auto root = groupOf({back, scaled});

    EXPECT_EQ(pickAt(*root, 0.75F, 0).node, front.get());
    EXPECT_FLOAT_EQ(pickAt(*root, 0.75F, 0).distance, 6);
    EXPECT_EQ(pickAt(*root, 0.75F, 0, -1, 1).node, back.get());
    EXPECT_EQ(pickAt(*root, -1, 1).node, back.get()) << "a corner counts";
    EXPECT_EQ(pickAt(*root, -1.01F, 0).node, nullptr);

    front->pickingEnabled = false;
    EXPECT_EQ(pickAt(*root, 0.75F, 0).node, twin.get());
}

TEST(Picking, CullsBothTrianglesOfAStripAlike) {
    const std::tuple<int, int, bool, bool> cases[] = {
        {PolygonMode::CULL_BACK, PolygonMode::WINDING_CCW, true, false},
        {PolygonMode::CULL_BACK, PolygonMode::WINDING_CW, false, true},
        {PolygonMode::CULL_FRONT, PolygonMode::WINDING_CCW, false, true},
        {PolygonMode::CULL_NONE, PolygonMode::WINDING_CW, true, true},
    };
    for (const auto& [culling, winding, hitsFront, hitsBack] : cases) {
        const auto mesh = square(0, 0, 0);
        const auto mode = mesh->getAppearance(0)->polygonMode = makeReference<PolygonMode>();
        mode->culling = culling;
        mode->winding = winding;

        for (const float corner : {-0.5F, 0.5F}) {
            EXPECT_EQ(pickAt(*mesh, corner, corner, -1).node != nullptr, hitsFront) << culling;
            EXPECT_EQ(pickAt(*mesh, corner, corner, 1).node != nullptr, hitsBack) << culling;
        }
    }
}

TEST(Picking, SkipsMeshesWhosePartsDoNotFit) {
    const auto vertices = square(0, 0, 0)->getVertexBuffer();
    const auto root = groupOf({
        makeReference<Mesh>(),
        makeReference<Mesh>(makeReference<VertexBuffer>(), strips({0, 1, 2}, {3}), nullptr),
        makeReference<Mesh>(vertices, strips({0, 1, 2, 4}, {4}), nullptr),
        makeReference<Mesh>(vertices, strips({0, 1, 2}, {4}), nullptr),
    });
    EXPECT_EQ(pickAt(*root, -0.5F, -0.5F).node, nullptr);

    root->addChild(makeReference<Mesh>(vertices, strips({0, 1, 2, 99}, {3}), nullptr));
    EXPECT_NE(pickAt(*root, -0.5F, -0.5F).node, nullptr) << "spare indices do no harm";
}

TEST(SkinnedMesh, KeepsTheTwoStrongestBonesOfEachVertex) {
    SkinnedMesh mesh;
    const auto a = makeReference<Group>(), b = makeReference<Group>(), c = makeReference<Group>();
    mesh.addTransform(a, 10, 0, 4);
    mesh.addTransform(b, 5, 2, 4);
    mesh.addTransform(c, 5, 2, 1);
    mesh.addTransform(c, INT_MAX, 3, 1);
    mesh.addTransform(nullptr, 99, 0, 1);
    mesh.addTransform(c, 99, -1, 2);

    ASSERT_EQ(mesh.boneRecords.size(), 8U);
    EXPECT_THAT(mesh.boneRecords[0].normalizedWeights, ElementsAre(256, 0));
    EXPECT_THAT(mesh.boneRecords[2].bones, ElementsAre(a.get(), b.get()));
    EXPECT_THAT(mesh.boneRecords[2].normalizedWeights, ElementsAre(170, 85));
    EXPECT_THAT(mesh.boneRecords[3].bones, ElementsAre(a.get(), c.get()));
    EXPECT_THAT(mesh.boneRecords[3].normalizedWeights, ElementsAre(0, 255));
    EXPECT_THAT(mesh.boneRecords[5].bones, ElementsAre(b.get(), nullptr));
}

TEST(SkinnedMesh, CarriesMatricesAndPicksIntoItsSkeleton) {
    const auto mesh = makeReference<SkinnedMesh>();
    mesh->init(square(0, 0, 0)->getVertexBuffer(),
               arrayOf<Reference<IndexBuffer>>({strips({0, 1, 2, 3}, {4})}), nullptr);
    const auto bone = square(5, 0, 0);
    mesh->skeleton = groupOf({bone});
    mesh->skeleton->setTranslation(0, 3, 0);

    EXPECT_EQ(pickAt(*mesh, 0, 0).node, nullptr);
    EXPECT_EQ(pickAt(*mesh, 5, 3).node, bone.get());

    const auto root = groupOf({mesh, mesh->skeleton});
    mesh->addTransform(bone, 1, 0, 4);
    bone->setTranslation(6, 0, 0);
    mesh->addTransform(bone, 1, 0, 4);  // keeps the first rest pose
    Transform doubling;
    doubling.postScale(2, 2, 2);
    mesh->calculateFinalSkinMatrix(doubling, 8);

    EXPECT_THAT(transformed(bone->skinTransform, {1, 1, 1}), areNear({3, 2, 2}));
    EXPECT_EQ(bone->skinMatrix.m[12], 1 << bone->skinMatrix.xyShift);
}

}  // namespace

}  // namespace rida::testing
