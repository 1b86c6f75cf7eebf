#include "tools/bundle/models/Solid.h"

#include <algorithm>

namespace bundle::models {
namespace {

/// A circle in the plane of two unit vectors. Its corners lie half a step off them, so four make a box.
Ring circle(Vector centre, Vector first, Vector second, double radius, int sides) {
    Ring ring;
    for (int side = 0; side < sides; ++side) {
        const double angle = radians(360 * (side + 0.5) / sides);
        ring.push_back(centre + (first * std::cos(angle) + second * std::sin(angle)) * radius);
    }
    return ring;
}

/// The path with two more points at each end, which close it in a dome.
std::vector<PathPoint> capped(std::vector<PathPoint> path) {
    for (int end = 0; end < 2; ++end) {
        const PathPoint last = path.back();
        const Vector outward = unit(last.centre - path[path.size() - 2].centre);
        if (last.radius > 0) {
            path.push_back({last.centre + outward * (0.7 * last.radius), 0.7 * last.radius});
            path.push_back({last.centre + outward * last.radius, 0});
        }
        std::ranges::reverse(path);
    }
    return path;
}

}  // namespace

Solid Solid::placed(const Placement& placement) const {
    Solid solid = *this;
    for (Ring& ring : solid.rings) {
        for (Vector& point : ring) point = placement.point(point);
        if (placement.mirrors()) std::ranges::reverse(ring);
    }
    return solid;
}

Solid lathe(const std::vector<ProfilePoint>& profile, int sides) {
    Solid solid;
    for (const ProfilePoint point : profile) {
        solid.rings.push_back(circle({0, point.height, 0}, {0, 0, 1}, {1, 0, 0}, point.radius, sides));
    }
    return solid;
}

Solid ball(int sides) {
    const int bands = std::max(3, (sides + 1) / 2);

    std::vector<ProfilePoint> profile;
    for (int band = 0; band <= bands; ++band) {
        const double angle = radians(180.0 * band / bands);
        profile.push_back({band % bands == 0 ? 0 : std::sin(angle) / 2, -std::cos(angle) / 2});
    }
    return lathe(profile, sides);
}

Solid cylinder(int sides) {
    return lathe({{0, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {0, 0.5}}, sides);
}

Solid cone(int sides) {
    return lathe({{0, -0.5}, {0.5, -0.5}, {0, 0.5}}, sides);
}

Solid box() {
    Solid solid = cylinder(4).placed(Placement::scaled({std::numbers::sqrt2, 1, std::numbers::sqrt2}));
    solid.finish.flat = true;
    return solid;
}

Solid cushion() {
    const auto squared = [](double value) {
        return std::copysign(std::sqrt(std::abs(2 * value)) / 2, value);
    };

    Solid solid = lathe({{0, -0.5}, {0.2, -0.46}, {0.46, -0.2}, {0.46, 0.2}, {0.2, 0.46}, {0, 0.5}}, 12);
    for (Ring& ring : solid.rings) {
        for (Vector& point : ring) point = {squared(point.x), squared(point.y), squared(point.z)};
    }
    return solid;
}

Solid hoop(double thickness, int sides) {
    constexpr int BANDS = 6;

    std::vector<ProfilePoint> profile;
    for (int band = 0; band <= BANDS; ++band) {
        const double angle = radians(360.0 * band / BANDS);
        profile.push_back({0.5 - std::cos(angle) * thickness / 2, -std::sin(angle) * thickness / 2});
    }
    return lathe(profile, sides);
}

Solid tube(const std::vector<PathPoint>& path, int sides) {
    const std::vector<PathPoint> points = capped(path);

    Solid solid;
    Vector first{0.01, 0.02, 1};  // carried from ring to ring, so that the skin does not twist
    for (std::size_t index = 0; index < points.size(); ++index) {
        const Vector centre = points[index].centre;
        const Vector before = points[index == 0 ? 0 : index - 1].centre;
        const Vector after = points[std::min(index + 1, points.size() - 1)].centre;
        const Vector along = unit(unit(centre - before) + unit(after - centre));

        first = unit(first - along * dot(first, along));
        solid.rings.push_back(circle(centre, first, cross(along, first), points[index].radius, sides));
    }
    return solid;
}

}  // namespace bundle::models
