// Crates and barrels: picking them up, and blowing them up.
#pragma once

#include "defaultpkg/model/Entity.h"

namespace defaultpkg {

class LevelSubdivisionCell;

class TrackItems {
public:
    /// States of a crate.
    static constexpr int CRATE_ABSENT = 0;
    static constexpr int CRATE_PRESENT = 1;

    /// States of a barrel. It sets off its neighbours as it goes from burning to gone.
    static constexpr int BARREL_STANDING = 0;
    static constexpr int BARREL_EXPLODING = 1;
    static constexpr int BARREL_BURNING = 2;
    static constexpr int BARREL_GONE = 3;

    /// An item is one word: its state above its packed cell.
    static constexpr int itemState(int item) { return item >> 16; }
    static constexpr int itemCell(int item) { return item & 0xFFFF; }
    static constexpr int itemWithState(int item, int state) { return state << 16 | itemCell(item); }

    static constexpr bool isCratePresent(int crate) { return itemState(crate) > CRATE_ABSENT; }
    static constexpr bool isBarrelStanding(int barrel) { return itemState(barrel) == BARREL_STANDING; }

    /// All barrels stand; the crates are absent until the spawner brings them in.
    static void resetBarrelsAndCrates();

    /// Gives the car an item, in place of any that it holds.
    static void pickCrate(int carIndex);

    /// A slot from 0 to 5, with odds that favour the cars at the back.
    static int getItemFromCrate(int carIndex);

    static void removeCrate(int crate);
    static void explodeCrate(int crate);
    static void explodeBarrel(int barrel);
    static void checkBarrelsAndCratesDestroyedWithBubbleBlastWithinCell(
        const Reference<LevelSubdivisionCell>& cell, const Reference<Entity>& body);

protected:
    static void initStatics() {}
    static void releaseStatics() {}
};

}  // namespace defaultpkg
