#include "tools/bundle/words/Fit.h"

#include <bit>
#include <climits>
#include <ranges>

#include "tools/bundle/Ids.h"

namespace bundle {
namespace {

using pictures::FontMetrics;

// What the game has room to lay out.
constexpr int MOST_FIXED_LINES = 20;
constexpr int MOST_SCROLLING_LINES = 128;

constexpr std::string_view VALUE_TAGS = "0123456789";
constexpr std::string_view LAYOUT_TAGS = "hclitrp";
constexpr std::size_t TAG_LENGTH = 3;

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> runs;
    for (const auto run : std::views::split(text, separator)) runs.emplace_back(run.begin(), run.end());
    return runs;
}

/// The TOML parser has made sure that the text is UTF-8.
std::string_view firstCharacter(std::string_view text) {
    return text.substr(0, std::max(1, std::countl_one(std::uint8_t(text[0]))));
}

char32_t codeOf(std::string_view character) {
    char32_t code = std::uint8_t(character[0]) & (character.size() == 1 ? 0x7F : 0x7F >> character.size());
    for (const char byte : character.substr(1)) code = code << 6 | (byte & 0x3F);
    return code;
}

class Fitting {
public:
    Fitting(const Text& text, const std::map<int, FontMetrics>& fonts)
        : _entry(text.entry),
          _box(text.box),
          _fonts(fonts),
          _isWrapped(_box["heading"].exists()),
          _width(_box["width"].integerOr(INT_MAX, 1, INT16_MAX)) {}

    void check() const { _isWrapped ? checkWrapped(_entry.text()) : checkLine(_entry.text()); }

private:
    const FontMetrics& font(const char* key) const {
        const auto found = _fonts.find(Ids("CFonts").ofText(_box[key]));
        if (found == _fonts.end()) _box[key].fail("must be a bitmap font");
        return found->second;
    }

    void checkTag(std::string_view tag) const {
        const bool isTag = tag.size() == TAG_LENGTH && tag.back() == '}';
        const auto isOneOf = [tag](std::string_view letters) { return letters.find(tag[1]) != letters.npos; };
        if (!isTag || !(isOneOf(VALUE_TAGS) || (_isWrapped && isOneOf(LAYOUT_TAGS)))) {
            _entry.fail('"' + std::string(tag) + "\" is no tag for this box");
        }
    }

    int advanceOf(std::string_view character, const FontMetrics& metrics) const {
        const char32_t code = codeOf(character);
        if (code > UINT16_MAX || !metrics.advances.contains(char16_t(code))) {
            _entry.fail("its font has no glyph for \"" + std::string(character) + '"');
        }
        return metrics.advances.at(char16_t(code));
    }

    int widthOf(std::string_view run, const FontMetrics& metrics) const {
        int width = 0;
        while (!run.empty()) {
            const bool isTag = run.starts_with('{');
            const std::string_view next = isTag ? run.substr(0, TAG_LENGTH) : firstCharacter(run);
            if (isTag) checkTag(next);
            if (!isTag) width += advanceOf(next, metrics);
            run.remove_prefix(next.size());
        }
        return width;
    }

    void checkSize(int size, int room, const std::string& measure) const {
        if (size <= room) return;
        _entry.fail("does not fit its box: " + std::to_string(size) + " " + measure + ", with room for " +
                    std::to_string(room));
    }

    void checkLine(std::string_view line) const {
        if (line.find('|') != line.npos) _entry.fail("must be one line");
        checkSize(widthOf(line, font("font")), _width, "pixels wide");
    }

    /// The game may also break after a hyphen, which can only save lines.
    int countLines(std::string_view paragraph, const FontMetrics& metrics) const {
        const int room = _width - 1;  // the game's lines stop short of the edge

        int lines = 1;
        int x = 0;
        for (const std::string_view word : split(paragraph, ' ')) {
            const int width = widthOf(word, metrics);
            checkSize(width, room, "pixels in \"" + std::string(word) + '"');
            if (x + width > room) {
                ++lines;
                x = 0;
            }
            x += width + advanceOf(" ", metrics);
        }
        return lines;
    }

    void checkWrapped(std::string_view text) const {
        int lines = 0;
        int height = 0;
        for (const std::string_view paragraph : split(text, '|')) {
            const FontMetrics& metrics = font(paragraph.starts_with("{h}") ? "heading" : "font");
            const int count = countLines(paragraph, metrics);
            lines += count;
            height += count * metrics.height;
        }
        // A smoothly scrolling box turns to a next page for a line that touches its bottom edge, so a text
        // must end above that edge. The alerts' paged box would keep such a line whole, and is held to the
        // same edge all the same.
        checkSize(height, _box["height"].integerOr(INT_MAX, 1, INT16_MAX) - 1, "pixels high");
        checkSize(lines, _box["height"].exists() ? MOST_FIXED_LINES : MOST_SCROLLING_LINES, "lines");
    }

    const Field& _entry;
    const Field& _box;
    const std::map<int, FontMetrics>& _fonts;
    bool _isWrapped;
    int _width;
};

}  // namespace

void checkFit(const Text& text, const std::map<int, FontMetrics>& fonts) {
    Fitting(text, fonts).check();
}

}  // namespace bundle
