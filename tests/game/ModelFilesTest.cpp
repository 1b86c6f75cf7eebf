// The compiled models, as the game's own loader sees them.
#include <gmock/gmock.h>

#include "javax/microedition/m3g/Group.h"
#include "javax/microedition/m3g/Loader.h"
#include "javax/microedition/m3g/Mesh.h"
#include "tests/support/TestHost.h"
#include "tools/bundle/Files.h"

namespace rida::testing {
namespace {

using namespace javax::microedition::m3g;

constexpr int ROOT_ID = 99;
constexpr int BODY_ID = 100;

void expectDrawable(const Reference<Object3D>& object) {
    const auto* mesh = dynamic_cast<const Mesh*>(object.get());
    ASSERT_TRUE(mesh);
    EXPECT_TRUE(Mesh::formTriangles(mesh->getVertexBuffer(), mesh->getIndexBuffer(0)));

    const VertexBuffer& vertices = *mesh->getVertexBuffer();
    for (int vertex = 0; vertex < vertices.getVertexCount(); ++vertex) {
        ASSERT_GT(vertices.texCoordAt(vertex)[1], 0.75f) << "above the colour ramps, in the ground's cells";
        ASSERT_LT(vertices.texCoordAt(vertex)[1], 1.0f);
    }
}

TEST(ModelFiles, EachHoldsTheMeshesThatTheGameLooksFor) {
    const TestHost host(Renderer::Software, RIDA_BUNDLE_DIR);
    const std::vector<bundle::Path> files = bundle::listSources(RIDA_BUNDLE_DIR, ".m3g");
    ASSERT_EQ(files.size(), 9u + 2u + 4u * 6u);

    for (const bundle::Path& file : files) {
        const std::string name = file.filename();
        SCOPED_TRACE(name);

        const Loader::Outcome outcome = Loader::tryLoad(java::lang::String::fromUtf8("/" + name));
        ASSERT_EQ(outcome.failure, "");
        const auto* root = dynamic_cast<const Group*>(outcome.objects[0]->find(ROOT_ID).get());
        ASSERT_TRUE(root);

        ASSERT_EQ(root->getChildCount(), name.starts_with("vehicle") ? 2 : 1);
        for (int child = 0; child < root->getChildCount(); ++child)
            expectDrawable(root->getChild(child)->find(BODY_ID + child));
    }
}

}  // namespace
}  // namespace rida::testing
