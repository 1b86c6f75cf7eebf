#include "defaultpkg/screens/career/RaceEndScenery.h"

#include <algorithm>

#include "defaultpkg/constants/CColors.h"
#include "defaultpkg/constants/COutfits.h"
#include "defaultpkg/framework/drawing/Drawing.h"
#include "defaultpkg/framework/drawing/Outfits.h"
#include "defaultpkg/model/FixedPoint.h"
#include "defaultpkg/model/Scatter.h"
#include "defaultpkg/model/Timing.h"
#include "defaultpkg/screens/ViewTime.h"

namespace defaultpkg {
namespace {

using RowStyle = RaceEndScenery::RowStyle;

constexpr int NO_OUTFIT = -1;
constexpr std::uint32_t SEED = 0x5E7A8B9;

/// Calls `visit(x, y, variant)` for each column of a row that is in sight and not a gap.
template <typename Visit>
void forEachColumn(const RowStyle& style, int baseY, int scroll, int seed, Visit visit) {
    auto column = static_cast<std::uint32_t>(scroll / style.spacing) + static_cast<std::uint32_t>(seed);

    for (int x = -(scroll % style.spacing); x < Drawing::cw + style.spacing; x += style.spacing, ++column) {
        const int y = baseY + ((x + 1) >> 1);
        const Scatter scatter(column);
        const int variant = static_cast<int>(scatter.mixed & 0x7FFFFFFF) % (style.frames + style.extra);
        const int jitter = static_cast<int>(4 * scatter.key) % 16;
        if (y > 0 && variant < style.count) visit(x + jitter, y, variant);
    }
}

void paintPaper(const Reference<Graphics>& g, int x, int y, int colour, bool isEdgeOn) {
    struct Dot {
        int x, y;
    };
    static constexpr Dot EDGE_DOTS[] = {{0, 1}, {2, 1}, {1, 0}, {1, 2}};
    static constexpr Dot FACE_DOTS[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};

    Drawing::setColor(g, CColors::RACE_END_PAPER_COLORS_LIGHT[colour]);
    if (isEdgeOn)
        Drawing::fillRect(g, x + 1, y + 1, 1, 1);
    else
        Drawing::fillRect(g, x, y, 5, 5);

    Drawing::setColor(g, CColors::RACE_END_PAPER_COLORS_DARK[colour]);
    for (const Dot& dot : isEdgeOn ? EDGE_DOTS : FACE_DOTS) Drawing::fillRect(g, x + dot.x, y + dot.y, 1, 1);
}

}  // namespace

void RaceEndScenery::paintLevelEndGround(const Reference<Graphics>& g, int outfit, int horizon, int scroll) {
    constexpr int CELL = 32;
    constexpr int LAST_FRAME = 14;

    const int drift = scroll % CELL;
    for (int column = 0; column * CELL <= Drawing::cw + CELL; ++column) {
        const int x = column * CELL - drift;
        const int start = horizon - 192 + column * CELL / 2;

        // Plain above the start line; below it the pattern changes from cell to cell.
        for (int y = -(drift >> 1) - (start & (CELL - 1)); y <= start; y += CELL)
            Outfits::drawOutfit(g, outfit, x, y, 0);

        int frame = 0;
        for (int y = start - (drift >> 1); y <= Drawing::ch + CELL; y += CELL)
            Outfits::drawOutfit(g, outfit, x, y, std::min(frame++, LAST_FRAME));
    }
}

void RaceEndScenery::paintLevelEndProp(const Reference<Graphics>& g, const RowStyle& style, int baseY,
                                       int scroll, int seed) {
    forEachColumn(style, baseY, scroll, seed, [&](int x, int y, int variant) {
        const int frame = style.frames - variant - 1;
        if (style.back != NO_OUTFIT) Outfits::drawOutfit(g, style.back, x, y, frame);
        Outfits::drawOutfit(g, style.front, x, y, frame);
    });
}

void RaceEndScenery::paintLevelEndAnimatedCrowd(const Reference<Graphics>& g, const RowStyle& style,
                                                int baseY, int scroll, int seed) {
    constexpr int STEPS = 6;
    constexpr int STEP_TIME = 100;

    const int beat = viewElapsedTime() / STEP_TIME;
    forEachColumn(style, baseY, scroll, seed, [&](int x, int y, int variant) {
        const int size = std::min(FixedPoint::abs(style.frames - variant - 1), 7);
        const int step = (beat + (variant & 7)) % STEPS + STEPS * (size >> 1);

        // The second half of the frames shows another figure.
        const int figure = variant % 2 == 0 ? Outfits::getOutfitFrameCount(style.front) / 2 : 0;
        const int jump = Outfits::getOutfitHeight(style.front) * LEVEL_END_ANIMATION_Y_POS[step] >> 8;

        if (style.back != NO_OUTFIT)
            Outfits::drawOutfit(g, style.back, x, y - 8, LEVEL_END_ANIMATION_SHADOWS[size]);
        Outfits::drawOutfit(g, style.front, x, y - jump, figure + 3 * size + LEVEL_END_ANIMATION_FRAME[step]);
    });
}

void RaceEndScenery::paintRaceEndBubbles(const Reference<Graphics>& g, int base, int time, int shift) {
    constexpr int BUBBLE_COUNT = 12;

    const int half = Drawing::cw / 2;
    ScatterSequence random(SEED);
    for (int bubble = 0; bubble < BUBBLE_COUNT; ++bubble) {
        const int journey = shift + (random.next() >> 5);
        const int pass = journey >> 8;
        const int travel = (journey & 0xFF) * half >> 8;

        const int swing = (pass * 17 & 0x7F) - 64;
        const int wave = FixedPoint::sin(time + travel + swing * travel / half, 32 * swing / half + 8);
        const int lane = pass * (random.next() & 0x7F) % 32;
        Outfits::drawOutfit(g, COutfits::BUBBLE_SMALL, half - travel - 16,
                            base + wave + lane - travel / 2 - 16, bubble);
    }
}

void RaceEndScenery::paintRaceEndPapers(const Reference<Graphics>& g, int count, int margin) {
    const int time = viewElapsedTime() >> 5;
    const int edgeOnParity = (Timing::tickNumber & 2) == 0 ? 1 : 0;

    ScatterSequence random(SEED);
    const auto sway = [&](int radius) {
        return FixedPoint::sin(time + (random.next() >> 3 & FixedPoint::ANGLE_MASK), radius);
    };

    for (int paper = 0; paper < count; ++paper) {
        const int journey = time + (random.next() >> 5);
        const int fallen = journey & 0xFF;
        const int drift = fallen * margin;
        const auto start = (std::int64_t{random.next()} + 32 * (journey >> 8)) % (Drawing::cw + margin);

        const int x = static_cast<int>(start) + sway(32) - (drift >> 5);
        const int y = (fallen * Drawing::ch >> 8) + (drift >> 4) - sway(16);
        paintPaper(g, x, y, random.next() >> 3 & 7, paper % 2 == edgeOnParity);
    }
}

}  // namespace defaultpkg
