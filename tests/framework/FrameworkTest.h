// The framework on a bundle that the test writes, under a game that only notes what it is asked to do.
#pragma once

#include <gmock/gmock.h>

#include <map>
#include <set>

#include "defaultpkg/AppZVRRida.h"
#include "defaultpkg/constants/CTransitions.h"
#include "defaultpkg/constants/CViews.h"
#include "defaultpkg/constants/ViewHooks.h"
#include "shell/Application.h"
#include "tests/support/TestHost.h"

namespace rida::testing {

using namespace defaultpkg;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// The numbers by which the tables name the hooks.
enum Hook {
#define NUMBER(id, hook) hook = id,
    RIDA_VIEW_OPERATIONS(NUMBER) RIDA_VIEW_PREDICATES(NUMBER)
#undef NUMBER
};

/// Big-endian bytes of a resource.
struct Bytes : std::vector<char> {
    Bytes& number(int width, int value) {
        while (width-- > 0) push_back(static_cast<char>(value >> 8 * width));
        return *this;
    }

    Bytes& add(std::span<const char> more) {
        insert(end(), more.begin(), more.end());
        return *this;
    }
};

/// A bundle in the making. Group 0 is in every load, and group n in those whose mask has bit n.
class SmallBundle {
public:
    struct Table {
        std::vector<int> widths;
        std::vector<std::vector<int>> rows;
        int group = 0;
    };

    struct View {
        int enter = 0, tick = 0, exit = 0, firstPaint = 0;
        int timeout = 0;
        int component = 0, textBox = 0, text = 0;
    };

    struct Row {
        int when = 0;
        int run = 0;
        int to = 0;
    };

    struct Sound {
        int type = AudioFile::TYPE_EFFECT;
        int group = 0;
        int owner = -1;  ///< the sound whose file it plays, if not its own
        int fileType = AudioFile::FILE_WAVE;
    };

    static constexpr int SOUND_MS = 300;
    static constexpr int TEXT_BOX = 1;
    static constexpr int LIST = 2;

    SmallBundle();

    void setView(int id, const View& view);
    void setSlot(int command, int slot);
    void on(int view, int trigger, const Row& row);

    /// These two answer the new id.
    int addJunction(std::initializer_list<Row> branches);
    int addGameTable(const Table& table);

    /// Stored in the order in which they are added.
    void addString(int id, std::string_view text, int group = 0);

    /// Music loops.
    void addSound(int id, const Sound& sound);

    std::map<std::string, Bytes> files() const;

private:
    std::vector<Table> _tables;
    std::vector<Bytes> _strings;
    std::map<int, Sound> _sounds;
};

class NotingGame final : public GameTopics {
public:
    std::vector<std::string> calls;
    std::vector<int> cheats;
    std::set<int> holding;  ///< the predicates that are true
    std::function<void()> onTickGame = [] {};
    int helpChapters = 0;
    int levelStagesLeft = 0;

    std::vector<std::string> takeCalls() { return std::exchange(calls, {}); }

    void hook_enterShop() override { calls.push_back("enterShop"); }
    void hook_tickShop() override { calls.push_back("tickShop"); }
    void hook_shopBuyItem() override { calls.push_back("buyItem"); }
    void hook_enterMenu() override { calls.push_back("enterMenu"); }
    void hook_stopGameLogic() override { calls.push_back("stopGame"); }
    void hook_trackSelected() override { calls.push_back("trackSelected"); }
    void hook_tickGame() override { onTickGame(); }

    bool hook_isEnoughMoney() override { return holding.contains(Hook::hook_isEnoughMoney); }
    bool hook_isShopSelected() override { return holding.contains(Hook::hook_isShopSelected); }

    void paintView_InitialWait() override {}
    void paintView_MainMenu() override {}
    void paintView_OptionsMenu() override {}
    void paintView_HelpMenu() override {}
    void paintView_SaveGameFailed() override {}
    void paintView_Shop() override { calls.push_back("paintShop"); }

    int getListItemCount_HelpChapter() override { return helpChapters; }
    void cheat(int code) override { cheats.push_back(code); }
    bool loadLevelStage() override { return --levelStagesLeft <= 0; }
};

class FrameworkTest : public ::testing::Test {
protected:
    FrameworkTest();

    /// Writes the bundle, all but the files named, and starts the game in its first view.
    void start(std::initializer_list<std::string> leftOut = {});

    /// The same, with the string and sound indexes read.
    void startWithResources();

    void restart();
    void tick(int count = 1) { _host.advance(count * Timing::tickInterval); }
    void press(host::Key key);

    /// Runs a load to its end, and answers how many ticks that took.
    int load(int mask, int tasks = 0);

    static NotingGame& noted() { return dynamic_cast<NotingGame&>(game()); }
    static int view() { return ViewHandler::_currentView; }
    static void enter(int view) { ViewHandler::enterView(view, false); }

    TestHost _host;
    SmallBundle _bundle;
    shell::Application _application;
};

}  // namespace rida::testing
