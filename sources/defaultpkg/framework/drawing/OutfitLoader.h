// The loader's image pass: makes the images of the needed outfits resident, recolouring them on the way.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "defaultpkg/base/Runtime.h"

namespace defaultpkg {

/// A pass reads the stored PNGs once, front to back. The variants of one PNG are decoded from a single read
/// of it, which stays in the resource buffer while its palette chunk is rewritten for each.
class OutfitLoader {
public:
    /// Releases the images that the current load does not need, and answers how many it has to decode.
    static int _prepareOutfitResourceLoading();

    /// Decodes at most one image; true when the pass is over.
    static bool _loadNextImage();

    /// The CRC-32 that PNG chunks end with.
    static std::int64_t calculateCRC(const ArrayReference<char>& data, int offset, int length);

protected:
    static void initStatics();
    static void releaseStatics();

private:
    static bool isOutfitNeeded(int outfit);
    static int _outfitImageDataIndex(int imageIndex);

    static bool _loadNextImageImpl();
    static void leaveDataBlock();
    static int _readOutfitImageDataSize();
    static void readDataBlock();
    static Reference<Image> _loadOutfitImageData(bool cached);
    static Reference<Image> _loadPngImage(bool cached);
    static Reference<Image> _createImageFromPngData(const ArrayReference<char>& data, int length);

    static int _readSignature(int position);
    static bool _endOfPNG(int position);
    static int _readNextChunk(bool cached, int position, std::span<const char> palette);

    static constexpr const char* _DEFAULT_OUTFIT_PIXEL_DATA_RESOURCE = "/images";

    static inline std::vector<bool> _outfitImagesToLoad;  ///< by image index

    /// The current block was read in this pass; until then it still has to be skipped in the stream.
    static inline bool _hasCachedImageData = false;

    /// The size of the PNG in the resource buffer, 0 for one that could not be read, and its own palette.
    static inline int _pngImageSizeCache = 0;
    static inline std::vector<char> _pngPaletteChunkCache;
};

}  // namespace defaultpkg
