// A physics object: the body of a car, or something that a weapon has launched.
#pragma once

#include <cstdint>

#include "defaultpkg/base/ClassState.h"
#include "defaultpkg/base/Runtime.h"
#include "defaultpkg/constants/CObjectKinds.h"
#include "defaultpkg/model/Vector.h"

namespace defaultpkg {

/// Lengths and factors are 16.16.
class Entity final : public Identified<Entity, 0x7000004E>, public ClassState<Entity> {
public:
    int x = 0;
    int y = 0;
    int z = 0;  ///< height above the track

    std::int16_t bounceTick = 0;  ///< ticks into the current bounce
    int bouncePeriod = 0;         ///< 16.16 ticks that it lasts

    std::uint8_t heading = 0;  ///< 256 units to the turn
    int vx = 0;                ///< per tick, before `VELOCITY_NORMALIZATION`
    int vy = 0;
    int damping = 0;  ///< the velocity is multiplied by this every tick
    int age = 0;      ///< ticks

    std::int8_t kind = 0;     ///< of `CObjectKinds`
    std::int8_t owner = 0;    ///< slot of the body of the car that launched it, or -1
    std::int16_t target = 0;  ///< slot of the object that it homes on, or -1
    int weaponType = 0;       ///< of `CWeapons`

    std::int16_t next = 0;  ///< neighbours in the list of live objects, or -1
    std::int16_t prev = 0;

    void clear() {
        *this = Entity();
        damping = 1.0_fx;
        owner = -1;
        target = next = prev = -1;
    }

    Vector position() const { return {x, y}; }
    Vector velocity() const { return {vx, vy}; }

    void setPosition(Vector position) {
        x = position.x;
        y = position.y;
    }

    void setVelocity(Vector velocity) {
        vx = velocity.x;
        vy = velocity.y;
    }

    /// The heading in the 512 units that the arithmetic takes.
    int headingAngle() const { return heading * 2; }
    void setHeadingAngle(int angle) { heading = static_cast<std::uint8_t>(angle >> 1); }

    /// To the left, in units of `heading`.
    void turn(int units) { heading = static_cast<std::uint8_t>(heading + units); }

    bool isCarBody() const { return kind >= Kinds::FIRST_VEHICLE && kind <= Kinds::LAST_VEHICLE; }
    bool isProjectile() const { return kind == Kinds::SINGLE_SHOT || detonatesAfterTimeOut(); }
    bool hasBounceAbility() const { return isAnyOf(Kinds::BOUNCING_BOMB, Kinds::HOMING_BOMB); }

    bool hasHomingAbility() const {
        return isAnyOf(Kinds::HOMING_MISSILE, Kinds::SALVO_MISSILE, Kinds::HOMING_BOMB);
    }

    bool detonatesAfterTimeOut() const {
        return hasBounceAbility() || hasHomingAbility() ||
               isAnyOf(Kinds::SPREAD_SHOT, Kinds::TIMED_SHOT, Kinds::MINE, Kinds::MINI_TORPEDO);
    }

    template <typename... Kind>
    bool isAnyOf(Kind... kinds) const {
        return ((kind == kinds) || ...);
    }

private:
    using Kinds = CObjectKinds;
};

}  // namespace defaultpkg
