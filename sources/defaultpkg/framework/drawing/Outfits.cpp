#include "defaultpkg/framework/drawing/Outfits.h"

#include "defaultpkg/constants/COutfits.h"
#include "defaultpkg/framework/drawing/Drawing.h"
#include "defaultpkg/framework/resources/Resources.h"
#include "java/io/DataInputStream.h"
#include "javax/microedition/lcdui/game/Sprite.h"

namespace defaultpkg {

namespace {

using javax::microedition::lcdui::game::Sprite;

constexpr int INDEX_HEADER_SIZE = 3;

// A record is made of 16-bit entries.
constexpr int RECORD_FIXED_ENTRIES = 10;
constexpr int ENTRIES_PER_FRAME = 4;

/// An outfit with more images than this is never a tile sheet.
constexpr std::size_t MAX_SHEET_IMAGES = 4;

/// Seven bits of duration, and a bit that multiplies it by ten.
int decodeDuration(int code) {
    return (code & 0x7F) * (code & 0x80 ? 10 : 1);
}

/// How far an anchor point lies from the near edge of a box.
int anchorOffset(int anchor, int farEdge, int middle, int size) {
    return anchor & farEdge ? size : anchor & middle ? size / 2 : 0;
}

}  // namespace

std::vector<Outfits::Record> Outfits::_outfitsShortData;

void Outfits::initStatics() {
    releaseStatics();
}

void Outfits::releaseStatics() {
    _outfitsShortData = {};
    _outfitImageSpecs = {};
    _palettes = {};
    _outfitImages.clear();
}

void Outfits::_initOutfitSupport() {
    releaseStatics();
    const Reference<DataInputStream> stream = Resources::openResource(_DEFAULT_OUTFIT_RESOURCE);
    stream->skipBytes(INDEX_HEADER_SIZE);

    _outfitImageSpecs.resize(stream->readUnsignedShort());
    _outfitImages.resize(_outfitImageSpecs.size());
    for (ImageSpec& image : _outfitImageSpecs) {
        image.palette = stream->readUnsignedShort();
        stream->skipBytes(1);
        image.dataIndex = stream->readUnsignedShort();
        stream->skipBytes(1);
    }

    _palettes.resize(stream->readUnsignedShort());
    for (std::vector<char>& palette : _palettes) {
        palette.resize(stream->readUnsignedShort());
        stream->readFully(palette);
    }

    _outfitsShortData.resize(COutfits::COUNT);
    for (Record& outfit : _outfitsShortData) outfit = readRecord(*stream);

    if (stream->hasFailed()) Resources::reportDamaged(_DEFAULT_OUTFIT_RESOURCE);
}

Outfits::Record Outfits::readRecord(DataInputStream& stream) {
    const int entryCount = stream.readUnsignedShort();
    if (entryCount < RECORD_FIXED_ENTRIES) {
        stream.skipBytes(2 * entryCount);
        return {};
    }

    Record outfit;
    stream.skipBytes(2);
    outfit.anchor = stream.readShort();
    outfit.frameDuration = decodeDuration(stream.readShort());
    outfit.x = stream.readShort();
    outfit.y = stream.readShort();
    outfit.width = stream.readUnsignedShort();
    outfit.height = stream.readUnsignedShort();
    outfit.customType = stream.readUnsignedShort();

    // The entries that the frames leave over name the images.
    const int frameCount = stream.readUnsignedShort();
    const int imageCount = entryCount - RECORD_FIXED_ENTRIES - ENTRIES_PER_FRAME * frameCount;
    if (imageCount < 0) {
        Resources::reportDamaged(_DEFAULT_OUTFIT_RESOURCE);
        stream.skipBytes(2 * (entryCount - RECORD_FIXED_ENTRIES + 1));
        return {};
    }

    outfit.frames.resize(frameCount);
    for (Frame& frame : outfit.frames)
        frame = {stream.readUnsignedShort(), stream.readShort(), stream.readShort(), stream.readShort()};

    const int usedImages = std::min(stream.readUnsignedShort(), imageCount);
    outfit.images.resize(imageCount);
    for (int& image : outfit.images) image = stream.readUnsignedShort();
    outfit.images.resize(usedImages);

    return stream.hasFailed() ? Record() : outfit;
}

const Outfits::Record& Outfits::record(int outfit) {
    static const Record none;
    return outfit >= 0 && outfit < std::ssize(_outfitsShortData) ? _outfitsShortData[outfit] : none;
}

int Outfits::getOutfitWidth(int outfit) {
    return record(outfit).width;
}

int Outfits::getOutfitHeight(int outfit) {
    return record(outfit).height;
}

int Outfits::getOutfitFrameCount(int outfit) {
    return static_cast<int>(record(outfit).frames.size());
}

int Outfits::_imageSpecReferenceCount(int outfit) {
    return static_cast<int>(record(outfit).images.size());
}

Reference<Image> Outfits::getOutfitImage(int outfit, int index) {
    return imageOf(record(outfit), index);
}

Reference<Image> Outfits::imageOf(const Record& outfit, int index) {
    if (outfit.images.empty() || index < 0) return nullptr;
    const int imageIndex = outfit.images[index % outfit.images.size()];
    return imageIndex < std::ssize(_outfitImages) ? _outfitImages[imageIndex] : nullptr;
}

/// The first image is a sheet of tiles when the outfit's box covers it neither upright nor turned.
bool Outfits::isTileSheet(const Record& outfit) {
    if (outfit.images.size() > MAX_SHEET_IMAGES || outfit.width == 0 || outfit.height == 0) return false;
    const Reference<Image> sheet = imageOf(outfit, 0);
    if (!sheet) return false;

    const auto covers = [&](int width, int height) {
        return outfit.width >= width && outfit.height >= height;
    };
    return !covers(sheet->getWidth(), sheet->getHeight()) && !covers(sheet->getHeight(), sheet->getWidth());
}

void Outfits::drawOutfit(int outfit, int x, int y, int time) {
    drawOutfit(Drawing::graphics, outfit, x, y, time);
}

void Outfits::drawOutfit(const Reference<Graphics>& g, int id, int x, int y, int time) {
    const Record& outfit = record(id);
    x += outfit.x;
    y += outfit.y;
    if (outfit.customType > 0)
        return _drawCustomOutfit(outfit.customType, g, x, y, outfit.width, outfit.height, time);

    const bool isAnimated = !outfit.frames.empty();
    if (time < 0 || (isAnimated && outfit.frameDuration == 0)) return;

    const Frame frame = isAnimated ? outfit.frames[time / outfit.frameDuration % outfit.frames.size()]
                                   : Frame{time, Sprite::TRANS_NONE, 0, 0};
    x += frame.x;
    y += frame.y;

    if (isTileSheet(outfit)) {
        x -= anchorOffset(outfit.anchor, Graphics::RIGHT, Graphics::HCENTER, outfit.width);
        y -= anchorOffset(outfit.anchor, Graphics::BOTTOM, Graphics::VCENTER, outfit.height);
        Drawing::_paintTile(g, x, y, outfit.width, outfit.height, imageOf(outfit, 0), frame.selector,
                            frame.transform);
    } else {
        Drawing::_drawImage(g, imageOf(outfit, frame.selector), x, y, outfit.anchor, frame.transform);
    }
}

}  // namespace defaultpkg
