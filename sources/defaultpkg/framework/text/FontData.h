// What a font is made of: a descriptor, and tables by character.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace defaultpkg {

/// A signed byte for each character, in pages of 64 characters, any of which may be absent.
class PagedMap {
public:
    static constexpr int PAGE_SIZE = 64;

    explicit PagedMap(int pageCount = 0) : _pages(static_cast<std::size_t>(pageCount)) {}

    int pageCount() const { return static_cast<int>(_pages.size()); }
    bool hasPageOf(int code) const { return code / PAGE_SIZE < pageCount() && _pages[code / PAGE_SIZE]; }

    int entryOr(int code, int absent) const {
        return hasPageOf(code) ? (*_pages[code / PAGE_SIZE])[code % PAGE_SIZE] : absent;
    }

    /// Makes the page of `code` present, with `fill` in every entry if it is new. False beyond the last page.
    bool openPageOf(int code, int fill) {
        if (code / PAGE_SIZE >= pageCount()) return false;
        auto& page = _pages[code / PAGE_SIZE];
        if (!page) page.emplace().fill(static_cast<std::int8_t>(fill));
        return true;
    }

    void set(int code, int value, int fill) {
        if (!openPageOf(code, fill)) return;
        (*_pages[code / PAGE_SIZE])[code % PAGE_SIZE] = static_cast<std::int8_t>(value);
    }

private:
    std::vector<std::optional<std::array<std::int8_t, PAGE_SIZE>>> _pages;
};

/// The bytes that describe a font. The first tells how the others are read; a missing byte reads as 0.
class FontDescriptor {
public:
    enum class Kind {
        None,    ///< no such font: it measures 0 and draws nothing
        System,  ///< one of the platform's, in a colour
        Bitmap,  ///< its glyphs are the frames of an outfit
        Alias,   ///< measures like another font
        Fixed,   ///< every character is equally wide
        Custom,  ///< measured by the game
    };

    FontDescriptor() = default;
    explicit FontDescriptor(std::vector<char> bytes) : _bytes(std::move(bytes)) {}

    Kind kind() const {
        if (_bytes.empty()) return Kind::None;
        if (byte(0) == 0) return Kind::System;
        if (byte(0) == 1) return Kind::Bitmap;
        return byte(1) == 0 ? Kind::Alias : byte(1) == 1 ? Kind::Fixed : Kind::Custom;
    }
    bool isBitmap() const { return kind() == Kind::Bitmap; }

    /// The two outfit ids are 16 bits wide, low byte first; every other field is a signed byte.
    int field(int index) const {
        const bool isWide = index == GLYPH_OUTFIT || index == ACCENT_OUTFIT;
        return isWide ? unsignedByte(index) | unsignedByte(index + 1) << 8 : byte(index);
    }

    // A system font.
    int face() const { return byte(1) & 0x60; }
    int style() const { return byte(1) & 0x07; }
    int size() const { return byte(1) & 0x18; }
    int color() const { return unsignedByte(2) << 16 | unsignedByte(3) << 8 | unsignedByte(4); }
    int letterSpacing() const { return byte(5); }
    int verticalOffset() const { return byte(6); }

    // A bitmap font.
    int defaultAdvance() const { return byte(1); }
    int blankAdvance() const { return byte(2); }
    int spaceAbove() const { return byte(3); }
    int spaceBelow() const { return byte(4); }
    int baselineOffset() const { return byte(5); }
    int accentOffset() const { return byte(6); }
    int glyphOutfit() const { return field(GLYPH_OUTFIT); }
    bool hasAccents() const { return byte(9) != 0; }
    int accentOutfit() const { return field(ACCENT_OUTFIT); }
    bool isProportional() const { return byte(12) == 1; }
    int mapSection() const { return byte(13); }
    int overlap() const { return byte(14); }  ///< pixels taken back between two glyphs

    // The other kinds.
    int aliasOf() const { return byte(2); }
    int height() const { return byte(3); }
    int baseline() const { return byte(4); }
    int fixedWidth() const { return byte(5); }
    int fixedAdvance() const { return byte(6); }

private:
    static constexpr int GLYPH_OUTFIT = 7;
    static constexpr int ACCENT_OUTFIT = 10;

    int byte(int index) const { return static_cast<std::size_t>(index) < _bytes.size() ? _bytes[index] : 0; }
    int unsignedByte(int index) const { return byte(index) & 0xFF; }

    std::vector<char> _bytes;
};

}  // namespace defaultpkg
