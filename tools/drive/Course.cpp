#include "tools/drive/Course.h"

#include <algorithm>

#include "defaultpkg/race/Cells.h"
#include "defaultpkg/race/RaceProgress.h"

namespace rida::drive {

namespace {

using namespace defaultpkg;

constexpr int SAMPLES_PER_CHECKPOINT = 8;

int wrap(int index, std::size_t size) {
    const int count = static_cast<int>(size);
    while (index < 0) index += count;
    while (index >= count) index -= count;
    return index;
}

Point midpointOf(int checkpoint) {
    return Point::of(RaceProgress::checkpointLine(checkpoint).midpoint());
}

/// A Catmull-Rom curve from one checkpoint's midpoint to the next.
Point curveFrom(int checkpoint, float share) {
    const Point before = midpointOf(checkpoint - 1);
    const Point from = midpointOf(checkpoint);
    const Point to = midpointOf(checkpoint + 1);
    const Point after = midpointOf(checkpoint + 2);

    const Point quadratic = before * 2 - from * 5 + to * 4 - after;
    const Point cubic = (from - to) * 3 + after - before;
    return from + (to - before + (quadratic + cubic * share) * share) * (share / 2);
}

float distanceSqrToSegment(Point point, Point from, Point to) {
    const Point span = to - from;
    const float share = std::clamp((point - from).dot(span) / std::max(span.dot(span), 1.0f), 0.0f, 1.0f);
    return (point - (from + span * share)).lengthSqr();
}

}  // namespace

Course::Course() {
    std::vector<Point> curve = {midpointOf(0)};
    std::vector<float> places = {0};
    for (int checkpoint = 0; checkpoint < RaceProgress::checkpointsPerLap(); ++checkpoint) {
        _checkpointPlaces.push_back(places.back());
        for (int step = 1; step <= SAMPLES_PER_CHECKPOINT; ++step) {
            const Point next = curveFrom(checkpoint, static_cast<float>(step) / SAMPLES_PER_CHECKPOINT);
            places.push_back(places.back() + (next - curve.back()).length());
            curve.push_back(next);
        }
    }

    const std::size_t count = curve.size() - 1;
    _spacing = places.back() / static_cast<float>(count);
    for (std::size_t index = 0, piece = 0; index < count; ++index) {
        const float place = static_cast<float>(index) * _spacing;
        while (places[piece + 1] <= place) ++piece;

        const float share = (place - places[piece]) / (places[piece + 1] - places[piece]);
        _samples.push_back(curve[piece] + (curve[piece + 1] - curve[piece]) * share);
    }
}

float Course::placeOfCheckpoint(int index) const {
    return _checkpointPlaces[wrap(index, _checkpointPlaces.size())];
}

float Course::placeOf(Point point, float guess) const {
    const auto distanceTo = [&](int index) { return (point - sample(index)).lengthSqr(); };

    int nearest = static_cast<int>(std::floor(guess / _spacing));
    while (distanceTo(nearest + 1) < distanceTo(nearest)) ++nearest;
    while (distanceTo(nearest - 1) < distanceTo(nearest)) --nearest;

    const float place = static_cast<float>(nearest) * _spacing;
    return place + (point - sample(nearest)).dot(directionAt(place));
}

Point Course::pointAt(float place, float toLeft) const {
    const float whole = std::floor(place / _spacing);
    const Point from = sample(static_cast<int>(whole));
    const Point step = sample(static_cast<int>(whole) + 1) - from;
    return from + step * (place / _spacing - whole) + Point{step.y, -step.x} * (toLeft / _spacing);
}

Point Course::directionAt(float place) const {
    return (pointAt(place + _spacing) - pointAt(place - _spacing)) * (0.5f / _spacing);
}

float Course::distanceToWall(Point point) {
    const LevelSubdivisionCell* cell = collisionCellAt(point.toVector());
    if (!cell) return 0;

    float nearest = INFINITY;
    const std::span<const std::int16_t> ends = cell->collisionVertices.span();
    for (std::size_t end = 0; end + 1 < ends.size(); end += 2) {
        nearest = std::min(nearest, distanceSqrToSegment(point, Point::of(centerOfCell(ends[end])),
                                                         Point::of(centerOfCell(ends[end + 1]))));
    }
    return std::sqrt(nearest);
}

Point Course::sample(int index) const {
    return _samples[wrap(index, _samples.size())];
}

}  // namespace rida::drive
