// Lines and arcs, as runs of pixels. No pixel is covered twice, so translucent shapes come out even.

#include <cmath>
#include <numbers>

#include "javax/microedition/lcdui/Graphics.h"

namespace javax::microedition::lcdui {
namespace {

constexpr int FULL_TURN = 360;

/// Columns from `begin` up to `end`.
struct Run {
    int begin = 0;
    int end = 0;

    bool isEmpty() const { return begin >= end; }
};

/// The pixels whose centres lie in the ellipse that fills a box.
class Ellipse {
public:
    explicit Ellipse(const Rect& box)
        : _radiusX(box.width / 2.0),
          _radiusY(box.height / 2.0),
          _centreX(box.x + _radiusX),
          _centreY(box.y + _radiusY) {}

    /// The pixels of a row, cut to `limits`.
    Run row(int y, Run limits) const {
        const double height = heightAt(y);
        if (std::abs(height) >= 1) return {};

        const double reach = _radiusX * std::sqrt(1 - height * height);
        const auto column = [limits](double x) {
            return static_cast<int>(std::clamp<double>(x, limits.begin, limits.end));
        };
        return {column(std::ceil(_centreX - reach - 0.5)), column(std::floor(_centreX + reach + 0.5))};
    }

    /// The pixels of a row whose four neighbours all belong to the ellipse.
    Run interior(int y, Run limits) const {
        const Run own = row(y, limits);
        const Run above = row(y - 1, limits);
        const Run below = row(y + 1, limits);
        return {std::max({own.begin + 1, above.begin, below.begin}),
                std::min({own.end - 1, above.end, below.end})};
    }

    /// Degrees anticlockwise from the right; the box's corners lie at 45 degrees whatever its shape.
    double angleAt(int x, int y) const {
        return std::atan2(heightAt(y), (x + 0.5 - _centreX) / _radiusX) * 180 / std::numbers::pi;
    }

private:
    double heightAt(int y) const { return (_centreY - (y + 0.5)) / _radiusY; }

    double _radiusX, _radiusY, _centreX, _centreY;
};

bool isWithinArc(double angle, int startAngle, int arcAngle) {
    const double turned = arcAngle >= 0 ? angle - startAngle : startAngle - angle;
    return turned - std::floor(turned / FULL_TURN) * FULL_TURN <= std::abs(static_cast<double>(arcAngle));
}

}  // namespace

void Graphics::drawLine(int x1, int y1, int x2, int y2) {
    struct Point {
        double along, across;
    };

    // Steps along the longer axis, only as far as the clip reaches.
    const bool steep = std::abs(static_cast<double>(y2) - y1) > std::abs(static_cast<double>(x2) - x1);
    const auto orient = [steep](double x, double y) { return steep ? Point{y, x} : Point{x, y}; };
    Point from = orient(x1 + _translateX, y1 + _translateY);
    Point to = orient(x2 + _translateX, y2 + _translateY);
    if (from.along > to.along) std::swap(from, to);

    const double slope = from.along == to.along ? 0 : (to.across - from.across) / (to.along - from.along);
    const auto acrossAt = [&](int along) {
        return static_cast<int>(std::floor(from.across + (along - from.along) * slope + 0.5));
    };
    const int last = static_cast<int>(std::min(to.along, orient(_clip.right(), _clip.bottom()).along - 1));

    int along = static_cast<int>(std::max(from.along, orient(_clip.x, _clip.y).along));
    while (along <= last) {
        const int across = acrossAt(along);
        int length = 1;
        while (along + length <= last && acrossAt(along + length) == across) ++length;

        fillClipped(steep ? Rect{across, along, 1, length} : Rect{along, across, length, 1}, _colour);
        along += length;
    }
}

void Graphics::drawArc(int x, int y, int width, int height, int startAngle, int arcAngle) {
    paintArc(toSurface(x, y, width + 1, height + 1), startAngle, arcAngle, false);
}

void Graphics::fillArc(int x, int y, int width, int height, int startAngle, int arcAngle) {
    paintArc(toSurface(x, y, width, height), startAngle, arcAngle, true);
}

void Graphics::paintArc(const Rect& box, int startAngle, int arcAngle, bool filled) {
    const Rect visible = box.intersection(_clip);
    if (visible.isEmpty() || arcAngle == 0) return;

    const Ellipse ellipse(box);
    const auto paintRun = [&](int y, Run run) {
        if (arcAngle >= FULL_TURN || arcAngle <= -FULL_TURN) {
            fillClipped({run.begin, y, run.end - run.begin, 1}, _colour);
            return;
        }
        for (int x = run.begin; x < run.end; ++x) {
            if (isWithinArc(ellipse.angleAt(x, y), startAngle, arcAngle)) fillClipped({x, y, 1, 1}, _colour);
        }
    };

    // One column beyond the clip on each side, so that the cut is not taken for the outline.
    const Run limits{visible.x - 1, visible.x + visible.width + 1};
    for (int y = visible.y; y < visible.bottom(); ++y) {
        const Run whole = ellipse.row(y, limits);
        const Run hollow = filled ? Run{} : ellipse.interior(y, limits);
        if (hollow.isEmpty()) {
            paintRun(y, whole);
        } else {
            paintRun(y, {whole.begin, hollow.begin});
            paintRun(y, {hollow.end, whole.end});
        }
    }
}

}  // namespace javax::microedition::lcdui
