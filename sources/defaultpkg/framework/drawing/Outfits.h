// The game's sprites: their records, the images that are resident, and drawing them.
#pragma once

#include <vector>

#include "defaultpkg/base/Runtime.h"

namespace java::io {
class DataInputStream;
}

namespace defaultpkg {

/// An outfit is a record that says where to draw, how to animate and which images to use. An image is a
/// stored PNG, possibly under another palette; `OutfitLoader` makes images resident.
class Outfits {
public:
    /// Reads the index of all outfits. What a damaged index does not give in full stays without a record.
    static void _initOutfitSupport();

    /// Draws the frame for `time`, which is simply a frame number for an outfit whose frames last 1. An
    /// outfit without a record or without its image, and a negative time, draw nothing.
    static void drawOutfit(const Reference<Graphics>& g, int outfit, int x, int y, int time);

    /// The same on the frame's graphics.
    static void drawOutfit(int outfit, int x, int y, int time = 0);

    /// Image `index` of the outfit, counted round; null when it is not resident.
    static Reference<Image> getOutfitImage(int outfit, int index);

    static bool hasOutfit(int outfit) { return !record(outfit).images.empty(); }

    // The outfit's box and frames; 0 without a record.
    static int getOutfitWidth(int outfit);
    static int getOutfitHeight(int outfit);
    static int getOutfitFrameCount(int outfit);
    static int _imageSpecReferenceCount(int outfit);

protected:
    static void initStatics();
    static void releaseStatics();

private:
    friend class OutfitLoader;

    /// Which stored PNG an image is made from, and with which palette.
    struct ImageSpec {
        static constexpr int OWN_PALETTE = 0x7FFF;

        int palette;
        int dataIndex;
    };

    struct Frame {
        int selector;  ///< the tile of a sheet, or else which of the outfit's images
        int transform;
        int x, y;
    };

    struct Record {
        int anchor = 0;
        int frameDuration = 0;
        int x = 0, y = 0;
        int width = 0, height = 0;
        int customType = 0;  ///< above 0: drawn by code
        std::vector<Frame> frames;
        std::vector<int> images;  ///< image indices: each names one of `_outfitImageSpecs`
    };

    static Record readRecord(java::io::DataInputStream& stream);

    /// An empty record for an outfit that has none.
    static const Record& record(int outfit);
    static Reference<Image> imageOf(const Record& record, int index);
    static bool isTileSheet(const Record& record);

    /// The hook for outfits that are drawn by code, of which this game has none.
    static void _drawCustomOutfit(int /*type*/, const Reference<Graphics>&, int /*x*/, int /*y*/,
                                  int /*width*/, int /*height*/, int /*time*/) {}

    static constexpr const char* _DEFAULT_OUTFIT_RESOURCE = "/outfits";

    static std::vector<Record> _outfitsShortData;
    static inline std::vector<ImageSpec> _outfitImageSpecs;     ///< in the order of their PNGs
    static inline std::vector<std::vector<char>> _palettes;     ///< three bytes a colour
    static inline std::vector<Reference<Image>> _outfitImages;  ///< by image index; null unless resident

    // Reserved for forms of outfit and of image that the game's files do not hold.
    static inline ArrayReference<ArrayReference<char>> _outfitsByteData, _trnsChunks;
    static inline ArrayReference<char> _raw8ImageDataCache;
};

}  // namespace defaultpkg
