#include <benchmark/benchmark.h>

#include <chrono>

#include "defaultpkg/model/RaceState.h"
#include "defaultpkg/race/GameLogic.h"
#include "tools/drive/Autopilot.h"
#include "tools/drive/Races.h"

namespace rida::drive {
namespace {

using namespace defaultpkg;

/// One step of a race in which all four cars keep firing. A whole tick, with its painting, runs between the
/// steps that are timed, so they meet the caches as the game leaves them.
void updateGame(benchmark::State& state) {
    Driver driver({.bundleFolder = RIDA_BUNDLE_DIR, .saveFolder = {}});
    Autopilot::engage(driver);
    if (!loadRace(driver, 0) || !driver.until([] { return RaceState::playerCar().body().age > 40; })) {
        state.SkipWithError("the race did not start");
        return;
    }

    double objects = 0;
    for ([[maybe_unused]] auto iteration : state) {
        keepRaceBusy();
        driver.tick();
        keepRaceBusy();

        const auto start = std::chrono::steady_clock::now();
        GameLogic::updateGame();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        objects += ObjectPool::s_numPhysicsObjects;
    }
    state.counters["objects"] = benchmark::Counter(objects, benchmark::Counter::kAvgIterations);
}

// Few enough that the race does not end.
BENCHMARK(updateGame)->UseManualTime()->Iterations(450)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rida::drive
