// A whole tick of a race: simulation, 3D world and HUD.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "defaultpkg/constants/CViews.h"
#include "tools/drive/Autopilot.h"
#include "tools/drive/Races.h"

namespace rida::drive {
namespace {

/// About a lap.
constexpr int TICKS = 500;

void raceTick(benchmark::State& state, host::Renderer renderer) {
    Driver driver({.bundleFolder = RIDA_BUNDLE_DIR, .saveFolder = {}, .renderer = renderer});
    Autopilot::engage(driver, true);
    if (!loadRace(driver, static_cast<int>(state.range(0))) || !driver.until(defaultpkg::CViews::GAME))
        return state.SkipWithError("the race did not start");

    // The autopilot stands in for a player's fingers, so it places them between the ticks that are timed.
    Autopilot player;
    driver.setPlayer(nullptr);

    std::vector<double> milliseconds;
    for (auto _ : state) {
        player(driver);
        const auto start = std::chrono::steady_clock::now();
        driver.tick();
        milliseconds.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }

    std::ranges::sort(milliseconds);
    state.counters["p99_ms"] = milliseconds[milliseconds.size() * 99 / 100];
}

/// A single race of each set of scenery.
void onEachTheme(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(0)->Arg(5)->Arg(10)->Arg(15)->Iterations(TICKS)->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(raceTick, openGL, host::Renderer::OpenGL)->Apply(onEachTheme);
BENCHMARK_CAPTURE(raceTick, software, host::Renderer::Software)->Apply(onEachTheme);

}  // namespace
}  // namespace rida::drive
