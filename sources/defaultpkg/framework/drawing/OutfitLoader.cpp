#include "defaultpkg/framework/drawing/OutfitLoader.h"

#include <algorithm>
#include <array>

#include "defaultpkg/constants/COutfits.h"
#include "defaultpkg/constants/CTables.h"
#include "defaultpkg/framework/drawing/Outfits.h"
#include "defaultpkg/framework/resources/ResourceLoader.h"
#include "defaultpkg/framework/resources/Resources.h"
#include "java/io/DataInputStream.h"
#include "javax/microedition/lcdui/Image.h"

namespace defaultpkg {

namespace {

constexpr int PIXEL_DATA_HEADER_SIZE = 5;

// A PNG is a signature and then chunks: the length of the data, a type, the data, and a CRC of those two.
constexpr int SIGNATURE_SIZE = 8;
constexpr int FIELD_SIZE = 4;
constexpr int CHUNK_OVERHEAD = 3 * FIELD_SIZE;
constexpr std::uint32_t CHUNK_PLTE = 0x504C5445;
constexpr std::uint32_t CHUNK_IEND = 0x49454E44;

constexpr auto _crcTable = [] {
    constexpr std::uint32_t POLYNOMIAL = 0xEDB88320;
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t byte = 0; byte < table.size(); ++byte) {
        std::uint32_t crc = byte;
        for (int bit = 0; bit < 8; ++bit) crc = crc & 1 ? POLYNOMIAL ^ crc >> 1 : crc >> 1;
        table[byte] = crc;
    }
    return table;
}();

std::uint32_t readField(int position) {
    std::uint32_t value = 0;
    for (const char byte : Resources::resourceBuffer.span(position, FIELD_SIZE))
        value = value << 8 | static_cast<std::uint8_t>(byte);
    return value;
}

void writeField(int position, std::uint32_t value) {
    for (char& byte : Resources::resourceBuffer.span(position, FIELD_SIZE)) {
        byte = static_cast<char>(value >> 24);
        value <<= 8;
    }
}

}  // namespace

void OutfitLoader::initStatics() {
    releaseStatics();
    _hasCachedImageData = false;
    _pngImageSizeCache = 0;
}

void OutfitLoader::releaseStatics() {
    _outfitImagesToLoad = {};
    _pngPaletteChunkCache = {};
}

int OutfitLoader::_prepareOutfitResourceLoading() {
    std::vector<Reference<Image>>& images = Outfits::_outfitImages;

    _outfitImagesToLoad.assign(images.size(), false);
    for (int outfit = 0; outfit < COutfits::COUNT; ++outfit) {
        if (!isOutfitNeeded(outfit)) continue;
        for (const int imageIndex : Outfits::record(outfit).images)
            if (imageIndex < std::ssize(images)) _outfitImagesToLoad[imageIndex] = true;
    }

    int missing = 0;
    for (std::size_t imageIndex = 0; imageIndex < images.size(); ++imageIndex) {
        if (!_outfitImagesToLoad[imageIndex])
            images[imageIndex] = nullptr;
        else if (!images[imageIndex])
            ++missing;
    }

    ResourceLoader::_nextResourceToLoad = 0;
    _hasCachedImageData = false;
    return missing;
}

bool OutfitLoader::isOutfitNeeded(int outfit) {
    const std::span<const int> extras = ResourceLoader::_additionalOutfitsToLoad.span();
    return ResourceLoader::isResourceNeeded(CTables::OUTFIT_GROUPS, outfit) ||
           std::ranges::find(extras, outfit) != extras.end();
}

int OutfitLoader::_outfitImageDataIndex(int imageIndex) {
    return Outfits::_outfitImageSpecs[imageIndex].dataIndex;
}

bool OutfitLoader::_loadNextImage() {
    const auto isOver = [] { return ResourceLoader::_nextResourceToLoad >= std::ssize(_outfitImagesToLoad); };

    bool loaded = false;
    while (!loaded && !isOver()) loaded = _loadNextImageImpl();
    if (!isOver()) return false;

    ResourceLoader::closePassStream();
    return true;
}

/// Visits the image at the cursor and moves on; true when it had to be decoded.
bool OutfitLoader::_loadNextImageImpl() {
    if (ResourceLoader::openPassStream(String::fromUtf8(_DEFAULT_OUTFIT_PIXEL_DATA_RESOURCE)))
        ResourceLoader::_resourceStream->skipBytes(PIXEL_DATA_HEADER_SIZE);

    const int cursor = ResourceLoader::_nextResourceToLoad;
    if (cursor > 0 && _outfitImageDataIndex(cursor) != _outfitImageDataIndex(cursor - 1)) leaveDataBlock();

    Reference<Image>& image = Outfits::_outfitImages[cursor];
    const bool isMissing = _outfitImagesToLoad[cursor] && !image;
    if (isMissing) image = _loadOutfitImageData(_hasCachedImageData);

    ++ResourceLoader::_nextResourceToLoad;
    return isMissing;
}

void OutfitLoader::leaveDataBlock() {
    if (!_hasCachedImageData) ResourceLoader::_resourceStream->skipBytes(_readOutfitImageDataSize());
    _hasCachedImageData = false;
}

int OutfitLoader::_readOutfitImageDataSize() {
    return std::max(0, ResourceLoader::_resourceStream->readInt());
}

void OutfitLoader::readDataBlock() {
    const int size = _readOutfitImageDataSize();
    _hasCachedImageData = true;
    _pngImageSizeCache = 0;
    _pngPaletteChunkCache.clear();

    if (size > Resources::resourceBuffer.length())
        ResourceLoader::_resourceStream->skipBytes(size);
    else if (ResourceLoader::_resourceStream->readFully(Resources::resourceBuffer, 0, size))
        _pngImageSizeCache = size;
}

Reference<Image> OutfitLoader::_loadOutfitImageData(bool cached) {
    ResourceLoader::countStep();

    Reference<Image> image = _loadPngImage(cached);
    if (!image) Resources::reportDamaged(_DEFAULT_OUTFIT_PIXEL_DATA_RESOURCE);
    return image;
}

Reference<Image> OutfitLoader::_loadPngImage(bool cached) {
    if (!cached) readDataBlock();

    // No colours to put in leaves the PNG's own.
    std::span<const char> palette;
    const int paletteIndex = Outfits::_outfitImageSpecs[ResourceLoader::_nextResourceToLoad].palette;
    if (paletteIndex != Outfits::ImageSpec::OWN_PALETTE && paletteIndex < std::ssize(Outfits::_palettes))
        palette = Outfits::_palettes[paletteIndex];

    for (int position = _readSignature(0); !_endOfPNG(position);)
        position = _readNextChunk(cached, position, palette);
    return _createImageFromPngData(Resources::resourceBuffer, _pngImageSizeCache);
}

Reference<Image> OutfitLoader::_createImageFromPngData(const ArrayReference<char>& data, int length) {
    return Image::createImage(data, 0, length);
}

int OutfitLoader::_readSignature(int position) {
    return position + SIGNATURE_SIZE;
}

/// Also true where no whole chunk is left.
bool OutfitLoader::_endOfPNG(int position) {
    const int room = _pngImageSizeCache - position - CHUNK_OVERHEAD;
    return room < 0 || readField(position) > static_cast<std::uint32_t>(room) ||
           readField(position + FIELD_SIZE) == CHUNK_IEND;
}

/// Answers where the next chunk begins. A palette chunk gets its own colours with `palette` laid over them.
int OutfitLoader::_readNextChunk(bool cached, int position, std::span<const char> palette) {
    const int length = static_cast<int>(readField(position));
    const int type = position + FIELD_SIZE;
    const int data = type + FIELD_SIZE;

    if (readField(type) == CHUNK_PLTE) {
        const std::span<char> colors = Resources::resourceBuffer.span(data, length);
        const auto layOver = [&](std::span<const char> bytes) {
            std::copy_n(bytes.begin(), std::min(bytes.size(), colors.size()), colors.begin());
        };

        if (!cached) _pngPaletteChunkCache.assign(colors.begin(), colors.end());
        layOver(_pngPaletteChunkCache);
        layOver(palette);

        const std::int64_t crc = calculateCRC(Resources::resourceBuffer, type, FIELD_SIZE + length);
        writeField(data + length, static_cast<std::uint32_t>(crc));
    }
    return position + length + CHUNK_OVERHEAD;
}

std::int64_t OutfitLoader::calculateCRC(const ArrayReference<char>& data, int offset, int length) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (const char byte : data.span(offset, length))
        crc = _crcTable[static_cast<std::uint8_t>(crc ^ static_cast<std::uint8_t>(byte))] ^ crc >> 8;
    return ~crc;
}

}  // namespace defaultpkg
