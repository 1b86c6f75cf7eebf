// A race of the real game, moved to a bare field on which a test sets up just what it needs.
#pragma once

#include <gmock/gmock.h>

#include <memory>

#include "defaultpkg/constants/CCarInput.h"
#include "defaultpkg/constants/CItem.h"
#include "defaultpkg/model/RaceSignals.h"
#include "defaultpkg/model/RaceState.h"
#include "defaultpkg/race/Cells.h"
#include "defaultpkg/race/EffectSpawner.h"
#include "defaultpkg/race/GameLogic.h"
#include "defaultpkg/race/MathStuff.h"
#include "defaultpkg/race/PhysicsObjects.h"
#include "defaultpkg/race/TrackItems.h"
#include "defaultpkg/race/Tuning.h"
#include "defaultpkg/world/Level.h"

namespace rida::drive {
class Driver;
}

namespace defaultpkg {

/// The field is all road, with a checkpoint across it at every sixth column from 6 to 48, and both routes
/// running east past them. The cars stand far apart, facing east; the player is at `HOME`, in the camera's
/// sight. Nothing is painted, so effects stay, and no time passes for the spawners.
class Arena : public ::testing::Test {
protected:
    static constexpr int CHECKPOINT_COUNT = 8;
    static constexpr Vector HOME{656.0_fx, 720.0_fx};  ///< the centre of cell (20, 22)

    Arena();
    ~Arena() override;

    void SetUp() override { start(CLevelSettings::MODE_SINGLE); }

    /// Starts afresh on the first track of that mode, with the countdown over.
    static void start(int mode);

    static Car& car(int index) { return RaceState::carAt(index); }
    static Car& player() { return RaceState::playerCar(); }

    /// At rest, relative to `HOME`.
    static void place(int carIndex, Vector offset, int heading = 0);

    static void addWall(int fromColumn, int fromRow, int toColumn, int toRow);
    static int addCrate(int column, int row, int state = TrackItems::CRATE_PRESENT);
    static int addBarrel(int column, int row);
    static void setTile(int column, int row, int tile) {
        Level::s_tiles[column + (row << Level::s_colShift)] = static_cast<char>(tile);
    }
    static void setEverythingVisible(bool visible);

    static void give(Car& holder, int item);
    static void eliminate(Car& victim) { victim.health = victim.healthBars = 0; }

    /// Moves a car over a checkpoint in one step, eastwards.
    static void crossCheckpoint(int carIndex, int checkpoint);

    static void stepRace(int ticks = 1);

    /// Moves only the physics objects.
    static void stepObjects(int ticks = 1);

    static std::vector<const Entity*> objectsOfKind(int kind);
    static int countEffects(int kind);

    /// Makes the next `getPositiveRandom(bound)` give `value`.
    static void rigNextDraw(int bound, int value);

private:
    std::unique_ptr<rida::drive::Driver> _driver;
};

inline void PrintTo(const Vector& vector, std::ostream* out) {
    *out << "(" << vector.x / 65536.0 << ", " << vector.y / 65536.0 << ")";
}

}  // namespace defaultpkg
