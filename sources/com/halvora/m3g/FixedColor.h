// Colours as OpenGL's fixed-point calls take them.
#pragma once

#include <GLES/gl.h>

#include <array>

namespace com::halvora::m3g {

/// Red, green, blue and alpha of 0xAARRGGBB in 16.16, where a full channel is 0xFF00.
constexpr std::array<GLfixed, 4> fixedColor(int argb) {
    return {argb >> 8 & 0xFF00, argb & 0xFF00, argb << 8 & 0xFF00, argb >> 16 & 0xFF00};
}

/// The same with the colour's own alpha left out.
constexpr std::array<GLfixed, 4> opaqueFixedColor(int rgb) {
    std::array<GLfixed, 4> color = fixedColor(rgb);
    color[3] = 0xFFFF;
    return color;
}

}  // namespace com::halvora::m3g
