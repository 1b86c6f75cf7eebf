#include "com/halvora/platform/host/Log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

namespace com::halvora::platform::host {
namespace {

std::mutex logMutex;
LogSink* installedSink = nullptr;
std::set<std::string> linesGivenOnce;

/// Room for a line, with its terminator, as it is formatted and as it is printed.
constexpr std::size_t LINE_BYTES = 2048;

/// The well-formed UTF-8 sequences of printable characters, by their first byte: their length, and the range
/// of their second byte. Every further byte is one from 0x80 to 0xBF.
struct Utf8Form {
    unsigned char firstLead;
    unsigned char lastLead;
    std::size_t length;
    unsigned char lowest;
    unsigned char highest;
};
constexpr Utf8Form UTF8_FORMS[] = {
    {0xC2, 0xC2, 2, 0xA0, 0xBF},  // U+00A0 to U+00BF: below them are the C1 controls
    {0xC3, 0xDF, 2, 0x80, 0xBF},  // to U+07FF
    {0xE0, 0xE0, 3, 0xA0, 0xBF},  // U+0800 to U+0FFF, without overlong forms
    {0xE1, 0xEC, 3, 0x80, 0xBF},  // to U+CFFF
    {0xED, 0xED, 3, 0x80, 0x9F},  // to U+D7FF, without the surrogates
    {0xEE, 0xEF, 3, 0x80, 0xBF},  // U+E000 to U+FFFF
    {0xF0, 0xF0, 4, 0x90, 0xBF},  // U+10000 to U+3FFFF, without overlong forms
    {0xF1, 0xF3, 4, 0x80, 0xBF},  // to U+FFFFF
    {0xF4, 0xF4, 4, 0x80, 0x8F},  // to U+10FFFF
};

/// Well-formed characters that still change how a line reads: the bidi marks, embeddings, overrides and
/// isolates, which turn the text around them; the line and paragraph separators, which some viewers break
/// at; the zero-width space and joiners and the byte order mark, which hide where one word ends; and the two
/// noncharacters at the end of the first plane.
struct CodePointRange {
    char32_t first;
    char32_t last;
};
constexpr CodePointRange FORMAT_CHARACTERS[] = {
    {0x061C, 0x061C},  // the Arabic letter mark
    {0x200B, 0x200F},  // zero-width space, non-joiner and joiner; the left-to-right and right-to-left marks
    {0x2028, 0x202E},  // the line and paragraph separators; the embeddings, the pop and the overrides
    {0x2066, 0x2069},  // the isolates and their pop
    {0xFEFF, 0xFEFF},  // the byte order mark, or zero-width no-break space
    {0xFFFE, 0xFFFF},
};

/// The character that a well-formed sequence of that length encodes.
char32_t codePointOf(std::string_view sequence, std::size_t length) {
    constexpr unsigned char LEAD_BITS[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t codePoint = static_cast<unsigned char>(sequence[0]) & LEAD_BITS[length];
    for (std::size_t index = 1; index < length; ++index) {
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(sequence[index]) & 0x3F);
    }
    return codePoint;
}

bool isFormatCharacter(char32_t codePoint) {
    return std::ranges::any_of(FORMAT_CHARACTERS, [codePoint](const CodePointRange& range) {
        return codePoint >= range.first && codePoint <= range.last;
    });
}

/// The length of the printable character that starts the text: a byte from the blank to the tilde other
/// than the backslash, a tab, or one of the sequences above other than a format character. 0 for anything
/// else: the other C0 controls, DEL, the C1 controls (raw, or as UTF-8), the format characters, the
/// backslash, and bytes that are not UTF-8, such as overlong forms, surrogates and a sequence cut short.
std::size_t printableLength(std::string_view text) {
    const auto byteAt = [text](std::size_t index) { return static_cast<unsigned char>(text[index]); };
    const unsigned char lead = byteAt(0);
    if (lead < 0x80) return (lead >= ' ' && lead != 0x7F && lead != '\\') || lead == '\t' ? 1 : 0;

    const auto form = std::ranges::find_if(UTF8_FORMS, [lead](const Utf8Form& candidate) {
        return lead >= candidate.firstLead && lead <= candidate.lastLead;
    });
    if (form == std::end(UTF8_FORMS) || text.size() < form->length) return 0;
    if (byteAt(1) < form->lowest || byteAt(1) > form->highest) return 0;
    for (std::size_t index = 2; index < form->length; ++index) {
        if ((byteAt(index) & 0xC0) != 0x80) return 0;
    }
    return isFormatCharacter(codePointOf(text, form->length)) ? 0 : form->length;
}

/// Every byte that is not part of a printable character becomes \x and two hex digits, so that no argument
/// can forge a line, drive the terminal or turn the text around. A format character becomes the escapes of
/// its bytes, as a C1 control in UTF-8 does, and the backslash itself is \x5c: so every backslash in the
/// log starts an escape, and a literal "\x9b" from outside reads "\x5cx9b". The escapes may make the line
/// up to four times as long: it is cut to the room of the formatted line, between two characters or escapes,
/// never inside one.
std::string escaped(std::string_view text) {
    constexpr std::string_view HEX_DIGITS = "0123456789abcdef";
    std::string line;
    while (!text.empty()) {
        const std::size_t printable = printableLength(text);
        const std::size_t length = printable != 0 ? printable : 4;
        if (line.size() + length >= LINE_BYTES) break;
        if (printable != 0) {
            line.append(text.substr(0, printable));
        } else {
            const auto byte = static_cast<unsigned char>(text.front());
            line += {'\\', 'x', HEX_DIGITS[byte >> 4], HEX_DIGITS[byte & 0xF]};
        }
        text.remove_prefix(printable != 0 ? printable : 1);
    }
    return line;
}

[[gnu::format(printf, 1, 0)]] std::string formatLine(const char* format, va_list arguments) {
    char buffer[LINE_BYTES] = {};
    std::vsnprintf(buffer, sizeof buffer, format, arguments);
    std::string_view line = buffer;
    if (line.ends_with('\n')) line.remove_suffix(1);
    return escaped(line);
}

void print(const std::string& line) {
    std::fprintf(stderr, "rida: %s\n", line.c_str());
}

void deliver(const std::string& line) {
    if (installedSink) {
        installedSink->write(line);
    } else {
        print(line);
    }
}

}  // namespace

#define FORMAT_LINE(line, format)                           \
    va_list arguments;                                      \
    va_start(arguments, format);                            \
    const std::string line = formatLine(format, arguments); \
    va_end(arguments)

void log(const char* format, ...) {
    FORMAT_LINE(line, format);
    const std::lock_guard lock(logMutex);
    deliver(line);
}

void logOnce(const char* format, ...) {
    FORMAT_LINE(line, format);
    const std::lock_guard lock(logMutex);
    if (linesGivenOnce.insert(line).second) deliver(line);
}

void exitWith(const char* format, ...) {
    FORMAT_LINE(line, format);
    print(line);
    std::fflush(nullptr);
    // The caller's frames still use the statics that `exit` would destroy. `quick_exit` leaves them, and
    // runs only the handlers that tidy up, such as the one that removes the temporary folders.
    std::quick_exit(EXIT_FAILURE);
}

void abortWith(const char* format, ...) {
    FORMAT_LINE(line, format);
    print(line);
    std::abort();
}

void setLogSink(LogSink* sink) {
    const std::lock_guard lock(logMutex);
    installedSink = sink;
    linesGivenOnce.clear();
}

}  // namespace com::halvora::platform::host
