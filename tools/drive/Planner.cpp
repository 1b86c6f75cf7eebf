#include "tools/drive/Planner.h"

#include <algorithm>

#include "defaultpkg/constants/CCarInput.h"
#include "defaultpkg/constants/CWeapons.h"
#include "defaultpkg/model/EffectPool.h"
#include "defaultpkg/model/RaceState.h"
#include "defaultpkg/race/Cells.h"
#include "defaultpkg/race/PhysicsObjects.h"
#include "defaultpkg/race/RaceProgress.h"
#include "defaultpkg/race/Targeting.h"
#include "defaultpkg/race/TrackItems.h"
#include "defaultpkg/world/Level.h"
#include "tools/drive/Ghost.h"

namespace rida::drive {

namespace {

using namespace defaultpkg;

constexpr int HORIZON_TICKS = 28;

/// Nothing further away than this can be reached within the horizon.
constexpr float SIGHT = 520;

/// The car's corners reach 14 units from its centre.
constexpr float WALL_MARGIN = 21;

// Everything is weighed in units of progress along the course.
constexpr float WALL_COST_PER_UNIT = 6;
constexpr float BUMP_COST = 110;
constexpr float BLAST_COST = 120;
constexpr float CRATE_WORTH = 45;

/// Something to steer round, or with a negative cost to steer through.
struct Landmark {
    Point point;
    float reach;
    float cost;
};

/// Another car, which is taken to keep its speed and its side of the road.
struct Rival {
    float place;
    float toLeft;
    float pace;
};

/// A plan holds one steering for some ticks, and then follows a line beside the centre.
struct Plan {
    int steering;
    int ticks;
    float toLeft;
    float lookAhead;
};

class Lookout {
public:
    Lookout(const Course& course, const Car& car, float place)
        : _course(course), _here(Point::of(car.body().position())), _place(place) {
        noteItems(car);
        noteTraps();
        noteRivals(car);
    }

    /// Drives the ghost through the plan, and says how well that went.
    float score(const Plan& plan, Ghost& ghost) const {
        std::vector<bool> met(_landmarks.size() + _rivals.size());
        float place = _place;
        float cost = 0;

        for (int tick = 0; tick < HORIZON_TICKS; ++tick) {
            ghost.step(steeringOf(plan, tick, ghost, place));
            place = _course.placeOf(ghost.position(), place);

            // What lies further off is less certain, and can still be avoided.
            const float certainty = 1 - 0.6f * static_cast<float>(tick) / HORIZON_TICKS;
            const float intrusion = WALL_MARGIN - Course::distanceToWall(ghost.position());
            cost += certainty * (WALL_COST_PER_UNIT * std::max(intrusion, 0.0f) +
                                 encounters(ghost.position(), tick, met));
            if (hasLeftRoad(ghost, intrusion, place)) return place - _place - cost - BUMP_COST;
        }

        constexpr float MOMENTUM_TICKS = 6;
        return place - _place - cost + MOMENTUM_TICKS * ghost.motion().dot(_course.directionAt(place));
    }

    int steeringOf(const Plan& plan, int tick, const Ghost& ghost, float place) const {
        if (tick < plan.ticks) return plan.steering;
        return ghost.steeringTowards(_course.pointAt(place + plan.lookAhead, plan.toLeft));
    }

private:
    bool hasLeftRoad(const Ghost& ghost, float intrusion, float place) const {
        constexpr float TOUCHING = WALL_MARGIN - 11;
        return intrusion > TOUCHING && ghost.motion().dot(ghost.position() - _course.pointAt(place)) > 0;
    }

    /// The cost of what the ghost meets at this tick for the first time.
    float encounters(Point position, int tick, std::vector<bool>& met) const {
        constexpr float BUMP_REACH = 29;

        float cost = 0;
        auto wasMet = met.begin();
        const auto meet = [&](const Landmark& landmark) {
            if (!*wasMet && (landmark.point - position).length() < landmark.reach) {
                *wasMet = true;
                cost += landmark.cost;
            }
            ++wasMet;
        };

        for (const Landmark& landmark : _landmarks) meet(landmark);
        for (const Rival& rival : _rivals) {
            const float place = rival.place + rival.pace * static_cast<float>(tick + 1);
            meet({_course.pointAt(place, rival.toLeft), BUMP_REACH, BUMP_COST});
        }
        return cost;
    }

    void note(Vector point, float reach, float cost) {
        if ((Point::of(point) - _here).length() < SIGHT)
            _landmarks.push_back({Point::of(point), reach, cost});
    }

    void noteItems(const Car& car) {
        for (const int barrel : Level::s_barrels)
            if (TrackItems::isBarrelStanding(barrel)) note(centerOfCell(barrel), 36, BLAST_COST);

        if (car.heldItemCount > 0) return;
        for (const int crate : Level::s_crates)
            if (TrackItems::isCratePresent(crate)) note(centerOfCell(crate), 32, -CRATE_WORTH);
    }

    void noteTraps() {
        for (const Reference<Entity>& object : ObjectPool::s_objectsList)
            if (object->kind == CObjectKinds::MINE) note(object->position(), 34, BLAST_COST);

        for (const Reference<Effect>& effect : EffectPool::s_effectList)
            if (effect->kind == CEffectKinds::LIMPET) note({effect->x, effect->y}, 46, BLAST_COST);
    }

    void noteRivals(const Car& car) {
        for (const Reference<Car>& other : RaceState::activeCars()) {
            const Point point = Point::of(other->body().position());
            if (other.get() == &car || (point - _here).length() > SIGHT / 2) continue;

            const float place = _course.placeOf(point, _place);
            const Point direction = _course.directionAt(place);
            const Point motion =
                Point::of(other->body().velocity().scaled(PhysicsObjects::VELOCITY_NORMALIZATION));
            const float toLeft = (point - _course.pointAt(place)).dot({direction.y, -direction.x});

            // The stored velocity has been damped, and is about to be pushed up again.
            constexpr float THRUST_ALLOWANCE = 1.14f;
            _rivals.push_back({place, toLeft, motion.dot(direction) * THRUST_ALLOWANCE});
        }
    }

    const Course& _course;
    Point _here;
    float _place;
    std::vector<Landmark> _landmarks;
    std::vector<Rival> _rivals;
};

std::vector<Plan> makePlans() {
    std::vector<Plan> plans;
    for (const float lookAhead : {130.0f, 190.0f}) {
        for (const float toLeft : {0.0f, -42.0f, 42.0f}) {
            plans.push_back({0, 0, toLeft, lookAhead});
            for (const int ticks : {2, 6})
                for (const int steering : {0, 1, -1}) plans.push_back({steering, ticks, toLeft, lookAhead});
        }
    }
    return plans;
}

int chooseSteering(const Course& course, const Car& car) {
    constexpr float OVERSHOOT = 80;
    static const std::vector<Plan> PLANS = makePlans();

    Ghost ghost(car);
    const float checkpoint = course.placeOfCheckpoint(car.nextCheckpoint);
    const float place = course.placeOf(ghost.position(), checkpoint);

    // A car that was thrown round the end of a checkpoint has to go back for it.
    if (place > checkpoint + OVERSHOOT) return ghost.steeringTowards(course.pointAt(checkpoint));

    const Lookout lookout(course, car, place);
    const Plan* best = nullptr;
    float bestScore = 0;
    for (const Plan& plan : PLANS) {
        const float score = lookout.score(plan, ghost);
        ghost.reset();
        if (best && score <= bestScore) continue;

        best = &plan;
        bestScore = score;
    }
    return lookout.steeringOf(*best, 0, ghost, place);
}

/// Whether the car is in front, within about 25 degrees of the heading, and in that range.
bool isInSights(const Car& shooter, const Car& target, float nearest, float furthest) {
    const Point offset = Point::of(target.body().position() - shooter.body().position());
    const float ahead = offset.dot(Point::of(Vector::polar(shooter.body().headingAngle(), 1.0_fx)));
    return ahead > nearest && ahead < furthest && ahead > 0.9f * offset.length();
}

/// At an enemy, from outside the blast, and not through the team mate.
bool hasClearShot(const Car& car) {
    constexpr float SAFE_DISTANCE = 85;
    constexpr float RANGE = 300;

    if (!car.isAiming() || !isInSights(car, RaceState::carAt(car.aimedCar()), SAFE_DISTANCE, RANGE))
        return false;
    return car.teamMate == -1 || !isInSights(car, RaceState::carAt(car.teamMate), 0, RANGE);
}

bool wantsToFire(const Car& car) {
    const bool holdsItem = car.heldItemCount > 0;
    if ((holdsItem ? car.itemCooldownTicks : car.weaponReloadTicks) > 0) return false;

    switch (holdsItem ? car.heldItem : car.weaponId) {
        case CWeapons::NITRO: return car.impactTimer() == 0 && car.nitroTicks == 0;
        case CWeapons::LIMPET:
        case CWeapons::REPAIR:
        case CWeapons::HOMING_BOMB: return car.speed > car.maxSpeed / 2;
        case CWeapons::MINE:
        case CWeapons::SONAR_BOMB: return car.isAiming();
        case CWeapons::BUBBLE_BLAST: {
            if (!car.isAiming()) return false;
            const Entity& target = RaceState::carAt(car.aimedCar()).body();
            return Targeting::canHitWithBubbleBlast(&car.body(), target.x, target.y);
        }
        default: return hasClearShot(car);
    }
}

/// Gold in a team race needs the mate to come second, and a player far ahead only hurries the opponents on.
/// So until the final sprint the car waits for its mate, and lurks behind whoever threatens it, to shoot.
bool shouldHangBack(const Car& car) {
    // In checkpoints.
    constexpr int SPRINT = 15.0_fx;
    constexpr int MATES_SAFE_LEAD = 1.0_fx;
    constexpr int LURKING_GAP = 0.4_fx;

    if (car.teamMate == -1 || car.brakeHold > 0 || car.speed < car.maxSpeed / 2) return false;

    const Car& mate = RaceState::carAt(car.teamMate);
    const int finish = ((CLevelSettings::LAP_COUNT + 1) * RaceProgress::checkpointsPerLap()) << 16;
    if (mate.isEliminated() || finish - car.raceDistance < SPRINT) return false;

    int threat = 0;
    for (const Reference<Car>& other : RaceState::activeCars().subspan(2))
        if (!other->isEliminated()) threat = std::max(threat, other->raceDistance);

    const bool isMateSafe = mate.raceDistance > threat + MATES_SAFE_LEAD;
    return car.raceDistance > (isMateSafe ? mate.raceDistance : threat - LURKING_GAP);
}

}  // namespace

int planInput(const Course& course) {
    const Car& car = RaceState::playerCar();
    const int steering = chooseSteering(course, car);

    return (steering > 0 ? CCarInput::STEER_LEFT : 0) | (steering < 0 ? CCarInput::STEER_RIGHT : 0) |
           (wantsToFire(car) ? CCarInput::FIRE : 0) | (shouldHangBack(car) ? CCarInput::BRAKE : 0);
}

}  // namespace rida::drive
