#include <gmock/gmock.h>

#include "tools/bundle/models/Mesh.h"
#include "tools/bundle/models/Script.h"

namespace bundle::models {
namespace {

const Palette PALETTE({{"ink", 0x000000}, {"red", 0xFF0000}, {"blue", 0x0000FF}});

Solids bodyOf(const std::string& script) {
    return readScript(script, PALETTE).groups.at("body");
}

/// Negative if the triangles face inwards.
double volumeOf(const Mesh& mesh) {
    double volume = 0;
    for (const Strip& strip : mesh) {
        for (std::size_t index = 0; index + 2 < strip.size(); ++index) {
            const double product =
                dot(strip[index].position, cross(strip[index + 1].position, strip[index + 2].position));
            volume += (index % 2 == 0 ? product : -product) / 6;
        }
    }
    return volume;
}

TEST(Model, ShapesAreClosedAndFaceOutwardsWhileTheirOutlinesFaceInwards) {
    const std::vector<std::pair<std::string, double>> shapes = {
        {"box red size 1 2 3 turn 10 20 30 at 5 0 0", 6},
        {"box red at 0 0 2 mirror", 2},
        {"box red size -1 1 1 at 2 0 0 around 3", 3},
        {"ball red sides 32", 0.524},
        {"cone red sides 32", 0.262},
        {"cylinder red/blue gores sides 32", 0.785},
        {"hoop red 0.4 sides 32", 0.326},
        {"tube red 0 0 0 0.5  0 0 4 0.5 sides 32", 3.58},
    };

    for (const auto& [shape, volume] : shapes) {
        const Solids solids = bodyOf("body:\n" + shape);
        EXPECT_NEAR(volumeOf(buildMesh(solids, 0)), volume, volume * 0.03) << shape;
        EXPECT_LT(volumeOf(buildMesh(solids, 0.05)), 0) << shape;
    }
}

TEST(Model, PaintTakesTheColourNamedWhereTheGroupIsUsed) {
    const Solids solids = bodyOf("flag:\n ball paint/ink\n pair:\n use flag paint\n body:\n use pair blue");
    EXPECT_THAT(solids.at(0).finish.colours, ::testing::ElementsAre(2, Palette::INK));
}

TEST(Model, MistakesAreRefusedWithTheirLine) {
    const std::vector<std::pair<std::string, std::string>> mistakes = {
        {"blob red", "unknown shape \"blob\""},
        {"ball green", "unknown colour \"green\""},
        {"ball red shiny", "unknown word \"shiny\""},
        {"use wheel", "unknown group \"wheel\""},
        {"ball red at 1 2", "one or three numbers"},
        {"lathe red 0 0 1", "wrong count of numbers after \"red\""},
        {"ball red sides 2", "a count must be 3 to 32"},
        {"ball", "ends too early"},
        {"body:", "already"},
    };

    for (const auto& [line, complaint] : mistakes) {
        const std::string script = "# a comment\nbody:\n" + line;
        EXPECT_THAT([&] { bodyOf(script); },
                    ::testing::Throws<ScriptError>(::testing::AllOf(
                        ::testing::Field(&ScriptError::line, 3),
                        ::testing::Property(&ScriptError::what, ::testing::HasSubstr(complaint)))));
    }
}

}  // namespace
}  // namespace bundle::models
