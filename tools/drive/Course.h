// The loaded track as the autopilot sees it: a line to follow, and walls to keep away from.
#pragma once

#include <cmath>
#include <vector>

#include "defaultpkg/model/Vector.h"

namespace rida::drive {

/// In whole track units.
struct Point {
    float x = 0;
    float y = 0;

    static Point of(defaultpkg::Vector vector) {
        return {static_cast<float>(vector.x) / 65536, static_cast<float>(vector.y) / 65536};
    }

    defaultpkg::Vector toVector() const { return {static_cast<int>(x * 65536), static_cast<int>(y * 65536)}; }

    Point operator+(Point other) const { return {x + other.x, y + other.y}; }
    Point operator-(Point other) const { return {x - other.x, y - other.y}; }
    Point operator*(float factor) const { return {x * factor, y * factor}; }
    float dot(Point other) const { return x * other.x + y * other.y; }
    float lengthSqr() const { return dot(*this); }
    float length() const { return std::sqrt(lengthSqr()); }
};

/// A place on the course is a distance along its centre line, which goes on counting from lap to lap.
class Course {
public:
    /// Reads the checkpoints of the level that is loaded.
    Course();

    float placeOfCheckpoint(int index) const;

    /// The place beside the point, searching from `guess` either way.
    float placeOf(Point point, float guess) const;

    /// `toLeft` is a distance from the centre line.
    Point pointAt(float place, float toLeft = 0) const;
    Point directionAt(float place) const;

    /// Exact up to about a cell, and never less than the truth.
    static float distanceToWall(Point point);

private:
    Point sample(int index) const;

    std::vector<Point> _samples;  ///< evenly spaced round the lap
    std::vector<float> _checkpointPlaces;
    float _spacing = 1;
};

}  // namespace rida::drive
