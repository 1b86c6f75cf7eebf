// Holds the packed arithmetic of the fragment operations and the texel fetchers against plain channel sums.
#include <random>
#include <set>

#include "com/halvora/m3g/rasterizer/PixelOps.h"
#include "tests/rasterizer/Canvas.h"

namespace rida::testing {
namespace {

constexpr int ALPHA = 3;

/// Half of the channels lie where carries and saturation begin.
Colour anyColour(std::mt19937& random) {
    constexpr Colour EDGES[] = {0, 1, 0x7F, 0x80, 0xFE, 0xFF};

    Colour colour = 0;
    for (int i = 0; i < 4; ++i) colour = colour << 8 | (random() % 2 ? EDGES[random() % 6] : random() % 256);
    return colour;
}

int interpolated(int from, int to, int weight) {
    return from + (weight * (to - from) >> 8);
}

int blendedChannel(Blend blend, bool writesAll, int channel, Colour source, Colour cell) {
    const int s = channelOf(source, channel), d = channelOf(cell, channel), a = channelOf(source, ALPHA);
    switch (blend) {
        case Blend::Replace: return s;
        case Blend::Modulate: return s * d >> 8;
        case Blend::Alpha:
            if (channel != ALPHA) return interpolated(d, s, a);
            if (!writesAll) return (d + (a * ((a - d) & 0xFF) >> 8)) & 0xFF;
            return channelOf((cell & 0xFF00FF00) + a * (((source & 0xFF00FF00) - (cell & 0xFF00FF00)) >> 8),
                             ALPHA);
        case Blend::AlphaAdd:
            if (writesAll) {
                const int half = channel == 1 ? (s >> 1) * a >> 8 : s * a >> 9;
                return std::min(2 * ((d >> 1 & 0x7E) + (half & 0x7E)), 0xFE);
            }
            return std::min(channel == ALPHA ? d + (a * a >> 8) : (d & 0xFE) + (s * a >> 8 & 0xFE), 0xFF);
        case Blend::ModulateX2:
            if (writesAll) return std::min(2 * (s * d >> 8 & 0xFE), 0xFE);
            return std::min(channel == ALPHA ? s * d >> 7 : 2 * (s * d >> 8), 0xFF);
    }
    return -1;
}

Colour blended(unsigned flags, Colour source, Colour cell) {
    const bool writesAll = (flags & RASTER_ALL_CHANNELS) == RASTER_ALL_CHANNELS;
    const auto blend = static_cast<Blend>(flags >> RASTER_BLEND_SHIFT);

    Colour result = 0;
    for (int channel = ALPHA; channel >= 0; --channel) {
        const bool isWritten = flags & (channel == ALPHA ? RASTER_ALPHA_WRITE : RASTER_RGB_WRITE);
        result = result << 8 | (isWritten ? blendedChannel(blend, writesAll, channel, source, cell)
                                          : channelOf(cell, channel));
    }
    return result;
}

TEST(FragmentOperations, EveryCodeTestsBlendsMasksAndStoresDepth) {
    std::mt19937 random;
    for (unsigned code = 0; code < 48; ++code) {
        SCOPED_TRACE(code);
        const unsigned flags = code << 16;
        const PixelOp op = pixelOpFor(code);
        const PixelOpDepth depthOp = pixelOpDepthFor(code);
        ASSERT_EQ(op != nullptr, code < 40 && (code & 6) != 0);
        ASSERT_EQ(depthOp != nullptr, code < 40 && (code & 7) != 0);

        for (int i = 0; depthOp && i < 5000; ++i) {
            const Colour source = anyColour(random), before = anyColour(random);
            const unsigned alphaRef = anyColour(random) & 0xFF;
            const bool passes = !(flags & RASTER_ALPHA_TEST) || source >> 24 >= alphaRef;
            const Colour expected = passes ? blended(flags, source, before) : before;

            Colour cell = before;
            DepthCell depth = 7;
            depthOp(cell, source, alphaRef, depth, -0x20001);
            ASSERT_EQ(cell, expected) << std::hex << source << " over " << before;
            ASSERT_EQ(depth, passes ? -3 : 7);

            cell = before;
            if (op) op(cell, source, alphaRef);
            ASSERT_EQ(cell, expected);
        }
    }
}

constexpr int BLEND_COLOUR = 0xFF4000;

int texturedChannel(int function, int format, int channel, Colour fragment, Colour texel) {
    const int f = channelOf(fragment, channel), t = channelOf(texel, channel);
    if (channel == ALPHA) {
        if (format == Image2D::RGB || format == Image2D::LUMINANCE || function == Texture2D::FUNC_DECAL)
            return f;
        return function == Texture2D::FUNC_REPLACE ? t : f * t >> 8;
    }
    if (format == Image2D::ALPHA) return f;

    const int kept = channel == 0 ? 0xFF : 0xFE;
    switch (function) {
        case Texture2D::FUNC_ADD: return std::min((f & kept) + (t & kept), 0xFF);
        case Texture2D::FUNC_BLEND: return interpolated(f, channelOf(BLEND_COLOUR, channel), t);
        case Texture2D::FUNC_MODULATE: return f * t >> 8;
        case Texture2D::FUNC_DECAL:
            return format == Image2D::RGB ? t : interpolated(f, t, channelOf(texel, ALPHA));
        default: return t;
    }
}

Colour storedTexel(const Image2D& picture, int index) {
    const std::uint8_t* bytes = &picture.data[index * Image2D::getBPP(picture.format)];
    if (picture.format >= Image2D::RGB) return bytes[3] << 24 | bytes[2] << 16 | bytes[1] << 8 | bytes[0];
    return bytes[picture.format == Image2D::LUMINANCE_ALPHA ? 1 : 0] << 24 | bytes[0] * 0x010101;
}

int wrapped(int coordinate, int size, int mode) {
    const int texel = coordinate * size >> 20;
    return mode == Texture2D::WRAP_REPEAT ? texel & (size - 1) : std::clamp(texel, 0, size - 1);
}

void checkFetcher(const Texture2D& texture, std::mt19937& random) {
    const Image2D& picture = *texture.image;
    for (int i = 0; i < 500; ++i) {
        // On the edges between texels and just before them, from -1 to 2.
        const auto anyCoordinate = [&] {
            return static_cast<int>(random() % 48 * 0x10000 - random() % 2) - 0x100000;
        };
        const int u = anyCoordinate(), v = anyCoordinate();
        const Colour texel = storedTexel(picture, wrapped(v, picture.height, texture.wrapT) * picture.width +
                                                      wrapped(u, picture.width, texture.wrapS));

        const Colour fragment = anyColour(random);
        Colour colour = fragment;
        texture.getPixelSampler()(*texture.baseLevel, colour, u, v);
        for (int channel = 0; channel < 4; ++channel) {
            ASSERT_EQ(channelOf(colour, channel),
                      texturedChannel(texture.blending, picture.format, channel, fragment, texel))
                << "key " << texture.samplerKey << ", channel " << channel;
        }
    }
}

TEST(TexelFetchers, EveryKeyWrapsReadsAndCombines) {
    const TestHost host;
    std::mt19937 random;
    std::set<Texture2D::PixelSampler> fetchers;

    for (int format = Image2D::ALPHA; format <= Image2D::RGBA; ++format) {
        const auto picture = image(format, 8, 4);
        picture->allocatePixels();
        for (std::uint8_t& byte : picture->data) byte = anyColour(random) & 0xFF;
        const auto texture = makeReference<Texture2D>(picture);
        texture->blendColor = BLEND_COLOUR;

        for (int function = Texture2D::FUNC_ADD; function <= Texture2D::FUNC_REPLACE; ++function) {
            for (const int wraps : {0, 1, 2, 3}) {
                texture->setBlending(function);
                texture->setWrapping(Texture2D::WRAP_CLAMP + wraps % 2, Texture2D::WRAP_CLAMP + wraps / 2);
                ASSERT_EQ(texture->getPixelSampler() == nullptr,
                          function == Texture2D::FUNC_DECAL && format < Image2D::RGB);
                if (!texture->getPixelSampler()) continue;

                fetchers.insert(texture->getPixelSampler());
                checkFetcher(*texture, random);
            }
        }
    }
    EXPECT_EQ(fetchers.size(), 76U);
}

}  // namespace
}  // namespace rida::testing
