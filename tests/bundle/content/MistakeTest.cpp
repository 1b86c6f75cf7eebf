// Typical mistakes, each made in a copy of the real content.
#include <gmock/gmock.h>

#include <fstream>

#include "com/halvora/platform/host/HeadlessHost.h"
#include "tools/bundle/Compiler.h"
#include "tools/bundle/database/Database.h"
#include "tools/bundle/sound/Sounds.h"
#include "tools/bundle/words/Texts.h"

/// Fontconfig, which the SVG library starts, never frees its settings.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig";
}

namespace bundle {
namespace {

namespace fs = std::filesystem;
using com::halvora::platform::host::TemporaryFolder;
using ::testing::AllOf;
using ::testing::HasSubstr;

struct Mistake {
    std::string file;
    std::string right;  ///< its first occurrence is replaced
    std::string wrong;
    std::string entry;
    std::string complaint;
};

void expectRefused(Files (*stage)(const Path&), const std::vector<Mistake>& mistakes) {
    const TemporaryFolder content;
    fs::copy(RIDA_CONTENT_DIR, content.path(), fs::copy_options::recursive);

    for (const Mistake& mistake : mistakes) {
        SCOPED_TRACE(mistake.wrong);
        const Path file = Path(content.path()) / mistake.file;
        const std::string source = readSource(file);
        const std::size_t at = source.find(mistake.right);
        ASSERT_NE(at, source.npos) << mistake.right;

        std::ofstream(file) << std::string(source).replace(at, mistake.right.size(), mistake.wrong);
        EXPECT_THAT([&] { stage(content.path()); },
                    ::testing::ThrowsMessage<SourceError>(
                        AllOf(HasSubstr(mistake.file + ": " + mistake.entry), HasSubstr(mistake.complaint))));
        std::ofstream(file) << source;
    }
}

TEST(MistakeTest, InTheFlow) {
    const std::string flow = "flow.toml";
    const std::string junctions = "[junctions]\n";
    const std::vector<Mistake> mistakes = {
        {flow, "[views.Intro]", "[views.Intro", "line ", "expected"},
        {flow, "[views.Intro]", "[views.Entry]", "views.Entry", "not a name in CViews"},
        {flow, "hook_initialize", "hook_begin", "views.InitialWait.enter", "not an operation"},
        {flow, "timeout_ms = 100", "timeout = 100", "views.InitialWait.timeout", "not a known setting"},
        {flow, "timeout_ms = 100", "", "views.InitialWait", "needs both"},
        {flow, R"(to = "AfterBoot")", R"(to = "Nowhere")", "views.EnterInitialLoad.on", "not a view"},
        {flow, R"(to = "AfterBoot")", R"(to = "@stay")", "views.EnterInitialLoad", "no way out"},
        {flow, R"(to = "ConfirmResetGame")", R"(to = "@stay")", "views.ConfirmResetGame",
         "cannot be reached"},
        {flow, R"(to = "Help" })", R"(to = "HelpSelected" })", "views.HelpSelected", "marked unused"},
        {flow, "on.read", "# on.read", "views.HelpMenu", "has no row"},
        {flow, "on.read", "on.yes", "views.HelpMenu.on.yes", "not a command of this view"},
        {flow, "[views.MainMenu]", "[views.MainMenu]\nlist = true", "views.MainMenu.list",
         "help and about only"},
        {flow, R"({ to = "NotEnoughSpace" },)", "", "junctions.CheckSpace", "last branch"},
        {flow, R"({ to = "NotEnoughSpace" },)", R"({ to = "@back" },)", "junctions.CheckSpace[1]",
         "must lead to"},
        {flow, R"({ to = "NotEnoughSpace" },)", R"({ to = "NotEnoughSpace" }, { to = "CheckSpace" },)",
         "junctions.CheckSpace", "circle"},
        {flow, junctions, junctions + R"(Spare = [{ to = "MainMenu" }])" + "\n", "junctions.Spare",
         "cannot be reached"},
    };
    expectRefused(compileDatabase, mistakes);
}

TEST(MistakeTest, InTheTables) {
    const std::vector<Mistake> mistakes = {
        {"groups.toml", R"(["MENU"])", R"(["MENUS"])", "menu.loads[0]", "no load"},
        {"groups.toml", "STRIP_END", "STRIP", "menu.outfits[0]", "not a name in COutfits"},
        {"groups.toml", "MUSIC_SHOP", "MUSIC_MENU", "shop.sounds", "another group"},
        {"tuning.toml", "\nmass ", "\nmass = [0]\n# ", "cars.mass[0]", "from 1 to"},
        {"tuning.toml", "\nspeed ", "\nspeed = [600]\n# ", "drivers.speed", "list of 4"},
        {"tuning.toml", "\nwreck_chart ", "\nwreck_chart = [500, 1]\n# ", "shop.wreck_chart[1]",
         "from 0 to 0"},
    };
    expectRefused(compileDatabase, mistakes);
}

TEST(MistakeTest, InTheTexts) {
    const auto instead = [](const std::string& name, const std::string& text, const std::string& section,
                            const std::string& complaint) {
        return Mistake{"strings.toml", '\n' + name + " =", '\n' + name + " = \"" + text + "\" #",
                       section + '.' + name, complaint};
    };
    const std::vector<Mistake> mistakes = {
        {"strings.toml", "\nPAUSED", "\nPAWS", "menus.PAWS", "not a name in CStrings"},
        {"strings.toml", "\nPAUSED", "\n# PAUSED", "PAUSED", "is missing"},
        instead("PAUSED", "Paused \u2603", "menus", "no glyph for \"\u2603\""),
        instead("PAUSED", "{h}Paused", "menus", "no tag"),
        instead("PAUSED", "Pau|sed", "menus", "one line"),
        instead("FIRE_HINT", "Fire when ready!", "fire_hint", "pixels wide"),
        instead("TRACK_QUESTION", "Race|on this|track?", "map_banner", "pixels high"),
        // Five lines of 16 reach the bottom edge, where the box would turn to a page of its own.
        instead("SHOP_WELCOME", "One|two|three|four|five", "shop_board", "80 pixels high"),
        instead("SHOP_WELCOME", "Welcometomylittleshopofoddsandends", "shop_board", "pixels in"),
    };
    expectRefused(compileTexts, mistakes);
}

TEST(MistakeTest, InTheScores) {
    const std::string tune = "sound/music/menu.toml";
    const std::vector<Mistake> mistakes = {
        {tune, "MUSIC_MENU", "MUSIC_MAP", "id", "taken"},
        {tune, "steel_pan", "kazoo", "voices[0].play", "no instrument"},
        {tune, "A4", "H4", "voices[0].notes", "bar 1: \"H4\" is no note"},
        {tune, "A4", "A4 |", "voices[0].notes", "17 bars do not fill 16"},
        {tune, "C7", "C13", "chords", "no chord"},
        {"sound/effects.toml", "seconds = ", "seconds = 9 # ", "FIRE.seconds", "to 1.5"},
        {"sound/instruments.toml", "decay = ", "dekay = ", "steel_pan[0].dekay", "not a known setting"},
    };
    expectRefused(sound::compileSounds, mistakes);
}

TEST(CompilerTest, TheSameSourcesGiveTheBytesThatTheBuildMade) {
    const Files files = compileBundle(RIDA_CONTENT_DIR);

    std::size_t size = 0;
    for (const auto& [name, bytes] : files) {
        EXPECT_TRUE(readSource(Path(RIDA_BUNDLE_DIR) / name) == std::string(bytes.begin(), bytes.end()))
            << name;
        size += bytes.size();
    }
    EXPECT_LT(size, 15'000'000u);
}

TEST(CompilerTest, ItRemovesWhatItNoLongerMakesAndNothingElse) {
    const TemporaryFolder temporary;
    const Path folder = temporary.path();
    std::ofstream(folder / "notes") << "mine";

    writeBundle(folder, {{"kept", {'a'}}, {"dropped", {'b'}}});
    writeBundle(folder, {{"kept", {'c'}}});

    EXPECT_EQ(readSource(folder / "kept"), "c");
    EXPECT_FALSE(fs::exists(folder / "dropped"));
    EXPECT_EQ(readSource(folder / "notes"), "mine");
}

}  // namespace
}  // namespace bundle
