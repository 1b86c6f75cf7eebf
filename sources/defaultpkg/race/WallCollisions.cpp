// Finding walls, and bouncing cars off them.
#include <algorithm>

#include "defaultpkg/model/RaceState.h"
#include "defaultpkg/race/CarDamage.h"
#include "defaultpkg/race/Cells.h"
#include "defaultpkg/race/MathStuff.h"

namespace defaultpkg {

namespace {

/// A wall makes a car reel for this long. For the first of those ticks walls let it be, so that it gets
/// clear.
constexpr int WALL_IMPACT_TICKS = 12;
constexpr int WALLS_RETURN_AT = 10;

constexpr int TWO_THIRDS = FixedPoint::fraction(2, 3);

bool rangesOverlap(int a, int b, int c, int d) {
    return std::max(a, b) >= std::min(c, d) && std::max(c, d) >= std::min(a, b);
}

/// Stops at the first wall of the cell that the segment crosses, and records its normal.
bool hitsWallInCell(int cellIndex, Vector from, Vector to) {
    if (!LevelGrid::s_levelSubdivision.hasIndex(cellIndex)) return false;

    const std::span<const std::int16_t> ends =
        LevelGrid::s_levelSubdivision[cellIndex]->collisionVertices.span();
    for (std::size_t end = 0; end + 1 < ends.size(); end += 2) {
        const Vector a = centerOfCell(ends[end]);
        const Vector b = centerOfCell(ends[end + 1]);
        if (!rangesOverlap(from.x, to.x, a.x, b.x) || !rangesOverlap(from.y, to.y, a.y, b.y)) continue;
        if (!FixedPoint::isIntersectingLinesI(from.x, from.y, to.x, to.y, a.x, a.y, b.x, b.y)) continue;

        MathStuff::s_collisionNormalAngle =
            (VectorMath::headingOf(b - a) + FixedPoint::QUARTER_TURN) & FixedPoint::ANGLE_MASK;
        return true;
    }
    return false;
}

bool hitsWall(Vector from, Vector to) {
    return MathStuff::processLineCollision(from.x, from.y, to.x, to.y);
}

/// Quirk: the box is lopsided. Its left side is where the car was, and its right side half a move on.
bool outlineHitsWall(const Entity& body, Vector previous) {
    const int sizes = 2 * (body.kind - CObjectKinds::FIRST_VEHICLE);
    const int halfLength = ObjectPool::s_carBoundBoxSizes[sizes];
    const int halfWidth = ObjectPool::s_carBoundBoxSizes[sizes + 1];
    const int heading = body.headingAngle();
    const Vector midway = (previous + body.position()) >> 1;

    const Vector rearLeft = previous + Vector{-halfLength, -halfWidth}.rotated(heading);
    const Vector frontLeft = previous + Vector{halfLength, -halfWidth}.rotated(heading);
    const Vector frontRight = midway + Vector{halfLength, halfWidth}.rotated(heading);
    const Vector rearRight = midway + Vector{-halfLength, halfWidth}.rotated(heading);
    return hitsWall(rearLeft, frontLeft) || hitsWall(frontLeft, frontRight) ||
           hitsWall(rearLeft, rearRight) || hitsWall(frontRight, rearRight);
}

/// The quarter turn from the wall's normal that runs along the wall the way the car is going.
int sideTowards(int heading) {
    int difference = MathStuff::s_collisionNormalAngle - heading;
    if (difference > FixedPoint::HALF_TURN) difference -= FixedPoint::FULL_TURN;
    if (difference < -FixedPoint::HALF_TURN) difference += FixedPoint::FULL_TURN;
    return difference >= 0 ? -FixedPoint::QUARTER_TURN : FixedPoint::QUARTER_TURN;
}

}  // namespace

bool MathStuff::processLineCollision(int x1, int y1, int x2, int y2) {
    const int startCell = s_collisionCells[0] = LevelGrid::getCollisionCell(x1, y1);
    const int endCell = s_collisionCells[1] = LevelGrid::getCollisionCell(x2, y2);

    return hitsWallInCell(startCell, {x1, y1}, {x2, y2}) ||
           (endCell != startCell && hitsWallInCell(endCell, {x1, y1}, {x2, y2}));
}

void MathStuff::processCarToWallCollision(int previousX, int previousY, int object) {
    Car& car = RaceState::carAt(RaceState::getCarId(object));
    if (car.impactTimer() > WALLS_RETURN_AT || !outlineHitsWall(car.body(), {previousX, previousY})) return;

    // A boosting car pays with its boost instead of reeling.
    if (car.nitroTicks != 0)
        car.nitroTicks = 0;
    else
        CarDamage::setCarImpact(car.carIndex, car.body().headingAngle(), WALL_IMPACT_TICKS);

    reflectWallCollision(object, previousX, previousY, 1.0_fx);
}

void MathStuff::reflectWallCollision(int object, int previousX, int previousY, int /*strength*/) {
    Entity& body = ObjectPool::objectAt(object);
    const int speed = norm(body.velocity());
    const int heading = FixedPoint::FULL_TURN - (angle(body.vx, body.vy) & FixedPoint::ANGLE_MASK);
    const int side = sideTowards(heading);
    resolveCollisionReflectionAngleAndUpdateMotionVector(object, side);

    // A glancing blow keeps all of its speed along the wall.
    const Vector alongWall = Vector::polar(s_collisionNormalAngle + side, 1.0_fx);
    int kept = saturateF(FixedPoint::abs(Vector::polar(heading, 1.0_fx).dot(alongWall)));
    if (kept > 0.5_fx) kept = 1.0_fx;

    const Vector slide = alongWall.scaled(FixedPoint::multiply(speed, kept));
    const int carried = kept < 0.25_fx ? FixedPoint::multiply(1.5_fx - 2 * kept, TWO_THIRDS) : TWO_THIRDS;
    body.setPosition(Vector{previousX, previousY} + slide);
    body.setVelocity(body.velocity() + slide.scaled(carried));
}

void MathStuff::resolveCollisionReflectionAngleAndUpdateMotionVector(int object, int /*side*/) {
    const Car& car = RaceState::carAt(RaceState::getCarId(object));
    car.body().setVelocity(Vector::polar(s_collisionNormalAngle, car.wallBounce));
}

}  // namespace defaultpkg
