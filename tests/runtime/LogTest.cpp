// What reaches the log of bytes from outside: escapes in place of anything that could drive a terminal.
#include <gmock/gmock.h>

#include "com/halvora/platform/host/Log.h"
#include "tests/support/TestHost.h"

namespace rida::testing {
namespace {

using ::testing::ElementsAre;

std::string loggedAs(const std::string& text) {
    const CapturedLog log;
    host::log("<%s>\n", text.c_str());
    const std::vector<std::string> lines = log.lines();
    return lines.size() == 1 ? lines.front() : "(" + std::to_string(lines.size()) + " lines)";
}

TEST(LogTest, EveryByteThatIsNoPrintableCharacterIsEscaped) {
    struct Case {
        const char* what;
        std::string text;
        std::string logged;
    };
    const Case cases[] = {
        {"C0 controls", "a\x01-\x1B[2Jc\rd\ne\x1F", R"(<a\x01-\x1b[2Jc\x0dd\x0ae\x1f>)"},
        {"a tab", "a\tb", "<a\tb>"},
        {"DEL", "a\x7F-", R"(<a\x7f->)"},
        {"raw C1 controls", "\x80\x9B;31m\x9D;x\x9C\x9F", R"(<\x80\x9b;31m\x9d;x\x9c\x9f>)"},
        {"C1 controls in UTF-8", "\xC2\x9B;31m\xC2\x9D;x\xC2\x9C\xC2\x80",
         R"(<\xc2\x9b;31m\xc2\x9d;x\xc2\x9c\xc2\x80>)"},
        {"a lone continuation, and bytes never in UTF-8", "\xBF\xC0\xC1\xF5\xFF",
         R"(<\xbf\xc0\xc1\xf5\xff>)"},
        {"an overlong slash", "\xC0\xAF", R"(<\xc0\xaf>)"},
        {"an overlong three bytes", "\xE0\x80\xAF", R"(<\xe0\x80\xaf>)"},
        {"a surrogate", "\xED\xA0\x80", R"(<\xed\xa0\x80>)"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", R"(<\xf4\x90\x80\x80>)"},
        {"sequences cut short", "\xE2\x82-\xF0\x9F\x8E", R"(<\xe2\x82-\xf0\x9f\x8e>)"},
        {"good UTF-8",
         "\xC2\xA0\xC3\xA9 \xE2\x82\xAC \xED\x9F\xBF \xEF\xBF\xBD \xF0\x9F\x90\xA1 \xF4\x8F\xBF\xBD",
         "<\xC2\xA0\xC3\xA9 \xE2\x82\xAC \xED\x9F\xBF \xEF\xBF\xBD \xF0\x9F\x90\xA1 \xF4\x8F\xBF\xBD>"},
        {"plain text", "http://a.example/x?y=1&z=~ #", "<http://a.example/x?y=1&z=~ #>"},
        {"bidi marks and the Arabic letter mark",
         "a\xE2\x80\x8E"
         "b\xE2\x80\x8F"
         "c\xD8\x9C"
         "d",
         R"(<a\xe2\x80\x8eb\xe2\x80\x8fc\xd8\x9cd>)"},
        {"embeddings, overrides and their pop",
         "\xE2\x80\xAA\xE2\x80\xAB\xE2\x80\xAC\xE2\x80\xAD\xE2\x80\xAE",
         R"(<\xe2\x80\xaa\xe2\x80\xab\xe2\x80\xac\xe2\x80\xad\xe2\x80\xae>)"},
        {"isolates and their pop", "\xE2\x81\xA6\xE2\x81\xA7\xE2\x81\xA8\xE2\x81\xA9",
         R"(<\xe2\x81\xa6\xe2\x81\xa7\xe2\x81\xa8\xe2\x81\xa9>)"},
        {"line and paragraph separators",
         "a\xE2\x80\xA8"
         "b\xE2\x80\xA9"
         "c",
         R"(<a\xe2\x80\xa8b\xe2\x80\xa9c>)"},
        {"zero-width characters and the byte order mark", "\xE2\x80\x8B\xE2\x80\x8C\xE2\x80\x8D\xEF\xBB\xBF",
         R"(<\xe2\x80\x8b\xe2\x80\x8c\xe2\x80\x8d\xef\xbb\xbf>)"},
        {"the noncharacters of the first plane", "\xEF\xBF\xBE\xEF\xBF\xBF", R"(<\xef\xbf\xbe\xef\xbf\xbf>)"},
        {"a backslash, and an escape that comes from outside", R"(a\b \x9b\)", R"(<a\x5cb \x5cx9b\x5c>)"},
        {"the neighbours of the format characters, which stay",
         "\xD8\x9B\xD8\x9D \xE2\x80\x8A\xE2\x80\x90 \xE2\x80\xA7\xE2\x80\xAF \xE2\x81\xA5\xE2\x81\xB0 "
         "\xEF\xBB\xBE\xEF\xBF\xBD",
         "<\xD8\x9B\xD8\x9D \xE2\x80\x8A\xE2\x80\x90 \xE2\x80\xA7\xE2\x80\xAF \xE2\x81\xA5\xE2\x81\xB0 "
         "\xEF\xBB\xBE\xEF\xBF\xBD>"},
    };
    for (const Case& test : cases) EXPECT_EQ(loggedAs(test.text), test.logged) << test.what;
}

TEST(LogTest, ALineOfEscapesKeepsItsBoundAndNoEscapeOrCharacterIsCut) {
    // The line has room for 2047 bytes: 511 escapes of four bytes, and three bytes more.
    const std::string escapes(511, '\x1B');
    std::string escaped;
    for (int escape = 0; escape < 511; ++escape) escaped += R"(\x1b)";

    const CapturedLog log;
    host::log("%s", std::string(2047, '\x1B').c_str());
    host::log("%s\xE2\x82\xAC\xE2\x82\xAC", escapes.c_str());
    host::log("%sx\xE2\x82\xAC", escapes.c_str());
    host::log("%s\x9B\x9B", escapes.c_str());
    host::logOnce("%s\x9B", escapes.c_str());
    std::vector<std::string> ends;
    for (const std::string& line : log.lines()) {
        EXPECT_TRUE(line.starts_with(escaped));
        ends.push_back(line.substr(std::min(line.size(), escaped.size())));
    }
    EXPECT_THAT(ends, ElementsAre("", "\xE2\x82\xAC", "x", "", ""));
}

}  // namespace
}  // namespace rida::testing
