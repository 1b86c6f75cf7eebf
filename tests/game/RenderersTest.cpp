// The same moment of a race, drawn by both renderers.
#include <gmock/gmock.h>

#include "tools/drive/Autopilot.h"
#include "tools/drive/Races.h"

namespace rida::testing {
namespace {

namespace host = drive::host;

constexpr std::size_t SKY_PIXELS = 64 * 480;

host::Bitmap raceFrame(int track, host::Renderer renderer) {
    drive::Driver driver({.bundleFolder = RIDA_BUNDLE_DIR, .saveFolder = {}, .renderer = renderer});
    EXPECT_EQ(host::screen().renderer(), renderer);
    EXPECT_TRUE(drive::loadRace(driver, track));
    drive::Autopilot::engage(driver);
    driver.tick(200);
    return driver.frame();
}

/// Of red, green and blue, out of 255.
double meanDifference(const host::Bitmap& a, const host::Bitmap& b) {
    double sum = 0;
    for (std::size_t i = SKY_PIXELS; i < a.pixels.size(); ++i) {
        for (const int shift : {0, 8, 16})
            sum += std::abs(int(a.pixels[i] >> shift & 0xFF) - int(b.pixels[i] >> shift & 0xFF));
    }
    return sum / (3.0 * static_cast<double>(a.pixels.size() - SKY_PIXELS));
}

class Renderers : public ::testing::TestWithParam<int> {};

/// They differ by design: software maps textures without perspective or filtering, snaps to whole pixels, and
/// stretches the sky over the whole view. The 64 rows in which OpenGL shows the sky are left out.
TEST_P(Renderers, AgreeOnARaceFrame) {
    constexpr double TOLERANCE = 10;

    const host::Bitmap openGL = raceFrame(GetParam(), host::Renderer::OpenGL);
    const host::Bitmap software = raceFrame(GetParam(), host::Renderer::Software);
    ASSERT_EQ(software.pixels.size(), openGL.pixels.size());

    const double difference = meanDifference(openGL, software);
    RecordProperty("difference", std::to_string(difference));
    EXPECT_LT(difference, TOLERANCE);
}

INSTANTIATE_TEST_SUITE_P(EachTheme, Renderers, ::testing::Values(0, 5, 10, 15, 20));

}  // namespace
}  // namespace rida::testing
