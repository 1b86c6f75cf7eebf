// The opponents' driver: it follows a recorded route and gives the same input as a player.
#pragma once

#include <cstdint>

#include "defaultpkg/model/AIProfile.h"
#include "defaultpkg/model/Vector.h"

namespace defaultpkg {

class ComputerDrivers {
public:
    static constexpr int AI_PROFILE_COUNT = 4;

    /// A level has room for eight routes; the first two are driven.
    static constexpr int STORED_ROUTE_COUNT = 8;
    static constexpr int DRIVEN_ROUTE_COUNT = 2;

    static inline ArrayReference<Reference<AIProfile>> s_aiProfiles;

    /// Closed lists of packed cells; null for an empty route.
    static inline ArrayReference<ArrayReference<std::int16_t>> s_aiRoutes;
    static inline ArrayReference<char> s_numVerticesPerAiRoute;  ///< unsigned
    static inline int s_lastQueriedNearestNodeDistance = 0;

    /// Reads the routes at the cursor of the level loader.
    static void loadAiRoutes();
    static void dropAiRoutes() {
        s_aiRoutes = nullptr;
        s_numVerticesPerAiRoute = nullptr;
    }
    static void initAiSystem();

    /// One step of a driver; returns its `CCarInput`.
    static int updateAiPlayer(int carIndex, int objectIndex);

    /// Speeds up a car that has fallen behind the player, and slows down one that is far ahead.
    static void deciceSpeedMultiplier(int carIndex);
    static void checkNodeAdvance(int x, int y, int carIndex);
    static bool shootingLogic(int carIndex);

    static int routeLength(int route) { return s_numVerticesPerAiRoute[route] & 0xFF; }
    static Vector nodePoint(int route, int node);

    /// Squared, in whole units.
    static int getDistanceToNode(int x, int y, int node, int route);

    /// The first of the nodes nearest to the point; -1 on an empty route.
    static int findNearestNode(Vector point, int route);

protected:
    static void initStatics();
    static void releaseStatics();
};

}  // namespace defaultpkg
