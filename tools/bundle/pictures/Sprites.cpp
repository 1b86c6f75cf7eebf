#include "tools/bundle/pictures/Sprites.h"

#include <algorithm>
#include <regex>
#include <sstream>

namespace bundle::pictures {
namespace {

constexpr int MAX_SIDE = 512;
constexpr int MAX_DURATION = 127;
constexpr int MAX_REPEAT = 64;

struct Anchor {
    int bits;
    int halvesAcross;  ///< where it lies in the picture: 0 at the left edge, 2 at the right
    int halvesDown;
};

Anchor readAnchor(const Field& field) {
    constexpr Anchor ANCHORS[] = {{3, 1, 1}, {20, 0, 0}, {6, 0, 1}, {36, 0, 2}, {33, 1, 2}};
    return ANCHORS[field.exists() ? field.choice({"centre", "top-left", "left", "bottom-left", "bottom"})
                                  : 0];
}

/// The renderer would pass over a faulty transform in silence.
std::string checkedTransform(const std::string& transform, const Field& where) {
    static const std::string number = R"(-?(\d+|\d*\.\d+))";
    static const std::regex form(R"(( *((translate|scale)\()" + number + "( " + number + R"()?|rotate\()" +
                                 number + "( " + number + " " + number + R"()?)\))* *)");
    if (!std::regex_match(transform, form))
        where.fail("\"" + transform + "\" is no translate, scale or rotate");
    return transform;
}

std::string readTransform(const Field& field) {
    return checkedTransform(field.textOr(""), field);
}

std::string checkedId(const std::string& id, const Field& where, const Drawings& drawings) {
    if (!drawings.has(id)) where.fail("no drawing is called \"" + id + "\"");
    return id;
}

std::string group(const std::string& attribute, const std::string& value, const std::string& markup) {
    return "<g " + attribute + "=\"" + value + "\">" + markup + "</g>";
}

std::string use(const std::string& id) {
    return "<use href=\"#" + id + "\"/>";
}

/// A layer is "drawing.class.class transform".
std::string layerMarkup(const std::string& layer, const Field& where, const Drawings& drawings) {
    std::string selector, transform;
    std::istringstream words(layer);
    std::getline(words >> selector, transform);

    std::string id, classes;
    std::istringstream names(selector);
    std::getline(names, id, '.');
    for (std::string name; std::getline(names, name, '.'); classes += name + " ") {
        if (!drawings.hasClass(name)) where.fail("no class is called \"" + name + "\"");
    }

    const std::string styled = group("class", classes, use(checkedId(id, where, drawings)));
    return group("transform", checkedTransform(transform, where), styled);
}

/// A frame is its layers, back to front, joined by "+".
std::string frameMarkup(const Field& frame, const Drawings& drawings) {
    std::string markup;
    std::istringstream layers(frame.text());
    for (std::string layer; std::getline(layers, layer, '+');) markup += layerMarkup(layer, frame, drawings);
    return markup;
}

std::vector<std::string> readFrames(const Field& record, const Drawings& drawings) {
    const int repeat = record["repeat"].integerOr(1, 1, MAX_REPEAT);
    const std::string step = readTransform(record["step"]);

    std::vector<std::string> frames;
    for (const Field& frame : record["frames"].list()) {
        const std::string markup = frameMarkup(frame, drawings);
        std::string steps;
        for (int round = 0; round < repeat; ++round) {
            frames.push_back(group("transform", steps, markup));
            steps += step;
        }
    }
    if (frames.empty()) record["frames"].fail("needs at least one frame");
    return frames;
}

/// Puts a frame's origin where it belongs in the picture: on the anchor, unless the record says otherwise.
std::string placed(std::string frame, const Field& record, const Outfit& outfit, const Drawings& drawings) {
    const Anchor anchor = readAnchor(record["anchor"]);
    double x = outfit.width * anchor.halvesAcross / 2.0;
    double y = outfit.height * anchor.halvesDown / 2.0;
    if (record["origin"].exists()) {
        const std::vector<Field> origin = record["origin"].list(2);
        x = origin[0].number(0, outfit.width);
        y = origin[1].number(0, outfit.height);
    }

    frame = group("transform", readTransform(record["transform"]), frame);
    if (const Field clip = record["clip"]; clip.exists()) {
        frame = group("clip-path", "url(#" + checkedId(clip.text(), clip, drawings) + ")", frame);
    }
    return group("transform", "translate(" + std::to_string(x) + " " + std::to_string(y) + ")", frame);
}

/// Colours count by their alpha, so that clear pixels do not darken an edge.
Picture::Pixel average(std::initializer_list<Picture::Pixel> pixels) {
    int red = 0, green = 0, blue = 0, alpha = 0;
    for (const Picture::Pixel& pixel : pixels) {
        red += pixel.red * pixel.alpha;
        green += pixel.green * pixel.alpha;
        blue += pixel.blue * pixel.alpha;
        alpha += pixel.alpha;
    }

    const auto share = [](int sum, int count) { return std::uint8_t((sum + count / 2) / count); };
    if (alpha == 0) return {};
    return {share(red, alpha), share(green, alpha), share(blue, alpha), share(alpha, int(pixels.size()))};
}

/// Paints at twice the size and halves it: filters work on whole pixels, and their outlines would be ragged.
Picture paint(const std::string& markup, int width, int height, const Drawings& drawings) {
    const Picture large = Picture::fromSvg(drawings.document(markup, width, height), 2 * width, 2 * height);

    Picture picture(width, height);
    for (int y = 0; y < large.height; y += 2) {
        for (int x = 0; x < large.width; x += 2) {
            picture.at(x / 2, y / 2) =
                average({large.at(x, y), large.at(x + 1, y), large.at(x, y + 1), large.at(x + 1, y + 1)});
        }
    }
    return picture;
}

Outfit readBox(const Field& record) {
    Outfit outfit;
    outfit.anchor = readAnchor(record["anchor"]).bits;
    outfit.duration = record["duration"].integerOr(1, 1, MAX_DURATION);

    const std::vector<Field> size = record["size"].list(2);
    outfit.width = size[0].integer(1, MAX_SIDE);
    outfit.height = size[1].integer(1, MAX_SIDE);

    if (record["offset"].exists()) {
        const std::vector<Field> offset = record["offset"].list(2);
        outfit.offsetX = offset[0].integer(-MAX_SIDE, MAX_SIDE);
        outfit.offsetY = offset[1].integer(-MAX_SIDE, MAX_SIDE);
    }
    return outfit;
}

}  // namespace

Outfit paintSprite(const Field& record, const Drawings& drawings) try {
    record.allowOnly({"size", "anchor", "offset", "origin", "transform", "clip", "frames", "repeat", "step",
                      "duration", "tints"});

    std::vector<Colour> tints;
    std::ranges::transform(record["tints"].list(), std::back_inserter(tints), readColour);

    Outfit outfit = readBox(record);
    for (const std::string& frame : readFrames(record, drawings)) {
        const Picture picture =
            paint(placed(frame, record, outfit, drawings), outfit.width, outfit.height, drawings);
        outfit.sources.push_back(tints.empty() ? plainSource(picture) : tintedSource(picture, tints));
    }
    return outfit;
} catch (const std::invalid_argument& error) {
    record.fail(error.what());
}

Picture paintDrawing(const std::string& id, int width, int height, const Drawings& drawings) {
    return paint(use(id), width, height, drawings);
}

}  // namespace bundle::pictures
