// The career screen: choosing a tile, and scrolling the map to it.
#pragma once

#include "defaultpkg/framework/GameServices.h"

namespace defaultpkg {

class WorldMap : public virtual GameServices {
public:
    /// Values of `s_currentCongratulationsTextBox`.
    static constexpr int CONGRATULATE_NONE = 0;
    static constexpr int CONGRATULATE_ALL_DONE = 1;
    static constexpr int CONGRATULATE_ALL_GOLD = 2;

    static inline int s_selectedWorldMapItem = 0;  ///< the tile chosen last; where a scroll is going
    static inline int s_currentMapElement = 0;     ///< the tile that the player's figure stands on
    static inline int s_currentCongratulationsTextBox = CONGRATULATE_NONE;

    void hook_enterWorldMap() override;
    void hook_tickWorldMap() override { updateWorldMap(); }
    bool hook_isShopSelected() override;
    void paintView_WorldMap() override { paintWorldMap(); }

    /// Clears the pending congratulations, so it is asked once, on entering the view.
    Reference<String> getTextForView_CongratulationsTextBoxWorldMap() override;

    static void initWorldMap();
    static void updateWorldMap();
    static void updateWorldMapScrollAnimation();
    static bool isPointerInsideMapTile(int tile);

    /// Takes a quarter off the bounce of every tile.
    static void settleTiles() {
        for (char& offset : MAP_TILES_Y_OFFSET) offset = static_cast<char>(6 * offset >> 3);
    }

    static void paintWorldMap();
    static void paintWorldMapBackground();
    static void paintMapTiles();

    /// The state of a track: locked, its kind of race, or the medal. `x` moves by one of the two offsets.
    static void paintTrackMedallion(const Reference<Graphics>& g, int x, int y, int lockedDx, int unlockedDx,
                                    int medal, int trackId);

protected:
    static void initStatics();
    static void releaseStatics();

private:
    static constexpr int SCROLL_STEPS = 8;

    static void raisePendingMessages();
    static void startScrollTo(int tile);
    static void restOn(int tile);
    static void bounce(int tile, int impulse);

    static int bounceOf(int tile);
    static void paintMapTile(int tile);
    static void paintMapPlayer();

    static inline ArrayReference<char> MAP_TILES_Y_OFFSET;  ///< each tile's bounce, dying away
    static inline int s_mapScrollAnimation = 0;             ///< steps still to go; 0 at rest

    // On the screen: the map's origin, and where the current tile rests.
    static inline int s_mapCursor_x = 0;
    static inline int s_mapCursor_y = 0;
    static inline int s_mapHook_x = 0;
    static inline int s_mapHook_y = 0;
};

}  // namespace defaultpkg
