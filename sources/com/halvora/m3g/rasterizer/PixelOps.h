// The fragment operations: alpha test, blending and channel mask, for one pixel.
#pragma once

#include "com/halvora/m3g/rasterizer/ColourMath.h"

namespace com::halvora::m3g {

using PixelOp = void (*)(Colour& cell, Colour source, unsigned alphaRef);

/// Also stores the upper half of `depth`, unless the alpha test fails.
using PixelOpDepth = void (*)(Colour& cell, Colour source, unsigned alphaRef, DepthCell& depthCell,
                              int depth);

/// By the high half of a flags word; null for a code that names no operation.
PixelOp pixelOpFor(unsigned code);
PixelOpDepth pixelOpDepthFor(unsigned code);

/// The last step of every pixel that has passed the depth test.
class FragmentWriter {
public:
    explicit FragmentWriter(const RasterState& state)
        : _op(pixelOpFor(state.flags >> 16)),
          _depthOp(pixelOpDepthFor(state.flags >> 16)),
          _alphaRef(state.alphaRef),
          _fogColour(state.fogColour) {}

    /// False when the flags ask for an operation that does not exist.
    bool canWrite(unsigned flags) const {
        return !(flags & RASTER_FRAGMENT_OP) ||
               (flags & RASTER_DEPTH_WRITE ? _depthOp != nullptr : _op != nullptr);
    }

    template <unsigned Flags>
    void write(Colour& cell, DepthCell& depthCell, Colour colour, int depth, unsigned fogWeight) const {
        if constexpr (Flags & RASTER_FOG) colour = fogged(colour, _fogColour, fogWeight);

        if constexpr (!(Flags & RASTER_FRAGMENT_OP)) {
            if constexpr (Flags & RASTER_DEPTH_WRITE) depthCell = static_cast<DepthCell>(depth >> 16);
            if constexpr (Flags & RASTER_COLOUR_WRITE) cell = colour;
        } else if constexpr (Flags & RASTER_DEPTH_WRITE) {
            _depthOp(cell, colour, _alphaRef, depthCell, depth);
        } else {
            _op(cell, colour, _alphaRef);
        }
    }

private:
    PixelOp _op;
    PixelOpDepth _depthOp;
    unsigned _alphaRef;
    Colour _fogColour;
};

}  // namespace com::halvora::m3g
