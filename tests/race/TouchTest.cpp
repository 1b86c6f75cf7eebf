#include "defaultpkg/framework/input/Pointers.h"
#include "defaultpkg/framework/views/ViewHandler.h"
#include "defaultpkg/race/CarDamage.h"
#include "defaultpkg/race/CarPhysics.h"
#include "tests/race/Arena.h"

namespace defaultpkg {
namespace {

struct Spot {
    int x, y;
};

constexpr Spot LEFT{154, 290};
constexpr Spot RIGHT{479, 30};
constexpr Spot FIRE{388, 226};
constexpr Spot BRAKE{176, 285};
constexpr Spot PAUSE{58, 307};

struct Touching : Arena {
    void SetUp() override {
        Arena::SetUp();
        GameLogic::s_isTouchScreenSteeringEnabled = true;
        ViewHandler::_lastTrigger = CEvents::NONE;
    }

    /// The input that fingers which went down on these spots give, wherever they have slid to since.
    static int hold(std::initializer_list<Spot> spots, int state = Pointers::POINTER_DRAGGED) {
        Pointers::_pointerCount = 0;
        for (const Spot spot : spots) {
            const int id = Pointers::_pointerCount++;
            Pointers::_pointerData.at(id) = {id, state, 240, 10, spot.x, spot.y};
        }
        CarPhysics::handlePlayerCarInput();
        GameLogic::handleCarPointerControls();
        return player().inputFlags;
    }
};

TEST_F(Touching, EachZoneGivesItsInput) {
    EXPECT_EQ(hold({LEFT}), CCarInput::STEER_LEFT);
    EXPECT_EQ(hold({RIGHT}), CCarInput::STEER_RIGHT);
    EXPECT_EQ(hold({{155, 290}, {154, 291}, {480, 30}, {479, 29}}), 0);
    EXPECT_EQ(hold({FIRE}), CCarInput::FIRE) << "though it lies in the right zone too";
    EXPECT_EQ(hold({{440, 310}, BRAKE, LEFT}), CCarInput::FIRE | CCarInput::BRAKE | CCarInput::STEER_LEFT);

    hold({LEFT});
    EXPECT_TRUE(GameLogic::s_isBrakePedalPressed);
    hold({});
    EXPECT_FALSE(GameLogic::s_isBrakePedalPressed);

    EXPECT_EQ(ViewHandler::_lastTrigger, CEvents::NONE);
    hold({PAUSE});
    EXPECT_EQ(ViewHandler::_lastTrigger, CEvents::TRIGGER_PAUSE_BUTTON);
}

TEST_F(Touching, TheSideTouchedLastWins) {
    EXPECT_EQ(hold({LEFT, RIGHT}), 0);
    EXPECT_EQ(hold({LEFT}), CCarInput::STEER_LEFT);
    EXPECT_EQ(hold({LEFT, RIGHT}), CCarInput::STEER_RIGHT);
    EXPECT_EQ(hold({LEFT, RIGHT}), CCarInput::STEER_RIGHT);
    EXPECT_EQ(hold({RIGHT}), CCarInput::STEER_RIGHT);
    EXPECT_EQ(hold({RIGHT, LEFT}), CCarInput::STEER_LEFT);
    EXPECT_EQ(GameLogic::s_pointerSteerButtonPressed, CCarInput::STEER_LEFT);
}

TEST_F(Touching, DoesNotSteerAReelingCarOrWithTheOptionOff) {
    CarDamage::changeCarImpactTimer(0, 7);
    EXPECT_EQ(hold({LEFT}), 0);
    CarDamage::changeCarImpactTimer(0, 6);
    EXPECT_EQ(hold({LEFT}), CCarInput::STEER_LEFT);
    GameLogic::s_isTouchScreenSteeringEnabled = false;
    EXPECT_EQ(hold({LEFT}), 0);
}

TEST_F(Touching, OnlyAFreshTouchLeavesTheResult) {
    GameLogic::s_isRaceCompleteIdleMode = true;
    EXPECT_EQ(hold({LEFT}), CCarInput::BRAKE);
    EXPECT_EQ(ViewHandler::_lastTrigger, CEvents::NONE);

    hold({PAUSE}, Pointers::POINTER_PRESSED);
    EXPECT_EQ(ViewHandler::_lastTrigger, CEvents::TRIGGER_LEAVE_RESULT);
}

}  // namespace
}  // namespace defaultpkg
