#include "tools/bundle/pictures/Outfit.h"

#include <zlib.h>

#include <algorithm>

#include "tools/bundle/ByteWriter.h"

namespace bundle::pictures {
namespace {

constexpr std::size_t READ_BUFFER_SIZE = 1'401'647;
constexpr std::size_t MAX_COLOURS = 256;
constexpr int OWN_PALETTE = 0x7FFF;

using Palette = std::vector<Picture::Pixel>;

Palette paletteOf(const Picture& picture) {
    Palette palette = picture.pixels;
    std::ranges::sort(palette);
    palette.erase(std::unique(palette.begin(), palette.end()), palette.end());

    if (palette.size() > MAX_COLOURS)
        throw std::invalid_argument("has more than 256 colours, so cannot be tinted");
    return palette;
}

Bytes tinted(const Palette& palette, const Colour& tint) {
    ByteWriter colours;
    for (const Picture::Pixel& pixel : palette) {
        colours.u8(pixel.red * tint[0] / 255).u8(pixel.green * tint[1] / 255).u8(pixel.blue * tint[2] / 255);
    }
    return colours.bytes();
}

Bytes deflatedRows(const Picture& picture, const Palette& palette) {
    constexpr int UNFILTERED = 0;

    ByteWriter rows;
    for (int y = 0; y < picture.height; ++y) {
        rows.u8(UNFILTERED);
        for (int x = 0; x < picture.width; ++x) {
            rows.u8(std::ranges::lower_bound(palette, picture.at(x, y)) - palette.begin());
        }
    }

    uLongf size = compressBound(rows.bytes().size());
    Bytes deflated(size);
    if (compress(deflated.data(), &size, rows.bytes().data(), rows.bytes().size()) != Z_OK)
        throw std::bad_alloc();
    deflated.resize(size);
    return deflated;
}

void addChunk(ByteWriter& png, std::string_view type, const Bytes& data) {
    const Bytes chunk = ByteWriter().append(type).append(data).bytes();
    png.u32(std::ssize(data)).append(chunk).u32(std::int64_t(crc32_z(0, chunk.data(), chunk.size())));
}

/// The game expects the palette directly after the header.
Bytes indexedPng(const Picture& picture, const Palette& palette) {
    constexpr int BIT_DEPTH = 8;
    constexpr int INDEXED = 3;

    Bytes alphas;
    for (const Picture::Pixel& pixel : palette) alphas.push_back(pixel.alpha);

    ByteWriter png;
    png.append(std::string_view("\x89PNG\r\n\x1A\n"));
    addChunk(png, "IHDR",
             ByteWriter().u32(picture.width).u32(picture.height).u8(BIT_DEPTH).u8(INDEXED).zeros(3).bytes());
    addChunk(png, "PLTE", tinted(palette, {255, 255, 255}));
    addChunk(png, "tRNS", alphas);
    addChunk(png, "IDAT", deflatedRows(picture, palette));
    addChunk(png, "IEND", {});
    return png.bytes();
}

/// Entries of the same kind, which are written after their count.
struct Table {
    ByteWriter entries;
    int count = 0;
};

class OutfitWriter {
public:
    void addEmptySlot() { _records.u16(0); }

    void add(const Outfit& outfit) {
        const int firstImage = _imageSpecs.count;
        for (const Outfit::Source& source : outfit.sources) addSource(source);

        const int imageCount = _imageSpecs.count - firstImage;
        const int frameCount = outfit.duration > 0 ? imageCount : 0;
        constexpr int UNUSED = 0, NOT_CUSTOM = 0;

        std::vector<int> record{UNUSED,       outfit.anchor, outfit.duration, outfit.offsetX, outfit.offsetY,
                                outfit.width, outfit.height, NOT_CUSTOM,      frameCount};
        for (int frame = 0; frame < frameCount; ++frame) {
            record.insert(record.end(), {frame, 0, 0, 0});  // its image, neither turned nor moved
        }
        record.push_back(imageCount);
        for (int image = 0; image < imageCount; ++image) record.push_back(firstImage + image);

        _records.u16(std::ssize(record));
        for (const int entry : record) _records.u16(entry);
    }

    Files files() const {
        ByteWriter index;
        index.zeros(3).u16(_imageSpecs.count).append(_imageSpecs.entries.bytes());
        index.u16(_palettes.count).append(_palettes.entries.bytes()).append(_records.bytes());
        return {{"outfits", index.bytes()},
                {"images", ByteWriter().zeros(5).append(_pngs.entries.bytes()).bytes()}};
    }

private:
    void addSource(const Outfit::Source& source) {
        if (source.palettes.empty()) addImageSpec(OWN_PALETTE);
        for (const Bytes& palette : source.palettes) {
            addImageSpec(_palettes.count++);
            _palettes.entries.block(palette);
        }
        _pngs.entries.u32(std::ssize(source.png)).append(source.png);
        ++_pngs.count;
    }

    void addImageSpec(int palette) {
        _imageSpecs.entries.u16(palette).zeros(1).u16(_pngs.count).zeros(1);
        ++_imageSpecs.count;
    }

    Table _imageSpecs;
    Table _palettes;
    Table _pngs;
    ByteWriter _records;
};

}  // namespace

Outfit::Source plainSource(const Picture& picture) {
    Outfit::Source source{picture.png(), {}};
    if (source.png.size() > READ_BUFFER_SIZE)
        throw std::invalid_argument("is too large for the game's read buffer");
    return source;
}

Outfit::Source tintedSource(const Picture& picture, const std::vector<Colour>& tints) {
    const Palette palette = paletteOf(picture);

    Outfit::Source source{indexedPng(picture, palette), {}};
    for (const Colour& tint : tints) source.palettes.push_back(tinted(palette, tint));
    return source;
}

Files writeOutfits(const Outfits& outfits, int slotCount) {
    OutfitWriter writer;
    for (int id = 0; id < slotCount; ++id) {
        if (outfits.contains(id)) {
            writer.add(outfits.at(id));
        } else {
            writer.addEmptySlot();
        }
    }
    return writer.files();
}

}  // namespace bundle::pictures
