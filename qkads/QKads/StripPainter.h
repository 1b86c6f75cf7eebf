// Draws the strip in one of four directions.
#pragma once

#include <array>

#include "qkads/QKads/Atlas.h"
#include "qkads/QKads/Strip.h"

namespace qkads {

/// Where the strip lies in the host's frame.
struct Placement {
    float adsX = 0, adsY = 0;

    /// Which way the strip runs: one of `QKdrawDir`.
    int drawDir = 0;

    bool isValid() const { return drawDir >= 0 && drawDir <= 3; }
    CGPoint toHost(CGPoint local) const;
    CGPoint toLocal(CGPoint point) const;
};

/// Sets the OpenGL state that the overlay needs, whatever the host left. Nothing is put back afterwards.
void setUpFrame();

/// Draws one textured fan of four corners, and leaves arrays, texturing and blending off.
void drawQuad(unsigned texture, const std::array<CGPoint, 4>& corners,
              const std::array<CGPoint, 4>& coordinates);

class StripPainter {
public:
    StripPainter(const Strip& strip, const Atlas& atlas, const Placement& placement)
        : _strip(strip), _atlas(atlas), _placement(placement) {}

    void doDraw() const;

private:
    void drawIntro() const;
    void drawGames() const;
    void drawPanel(double growth) const;
    void drawBillboard(float alpha) const;
    void drawTexture(CGRect place, CGRect region) const;

    const Strip& _strip;
    const Atlas& _atlas;
    const Placement& _placement;
};

}  // namespace qkads
