#include "tools/bundle/database/Flow.h"

#include <algorithm>
#include <set>

#include "defaultpkg/constants/CEvents.h"
#include "defaultpkg/constants/CJunctionCases.h"
#include "defaultpkg/constants/CJunctions.h"
#include "defaultpkg/constants/CStrings.h"
#include "defaultpkg/constants/CTables.h"
#include "defaultpkg/constants/CThreads.h"
#include "defaultpkg/constants/CTransitions.h"
#include "defaultpkg/constants/ViewCommandSets.h"
#include "defaultpkg/constants/ViewHooks.h"
#include "tools/bundle/Ids.h"

namespace bundle {
namespace {

using namespace defaultpkg;
using Names = std::map<std::string, int>;

#define NAME_AND_ID(id, hook) {#hook, id},
const Names OPERATIONS = {RIDA_VIEW_OPERATIONS(NAME_AND_ID)};
const Names PREDICATES = {RIDA_VIEW_PREDICATES(NAME_AND_ID)};
#undef NAME_AND_ID

const Names SLOTS = {
    {"left", CCommands::SLOT_FIRE}, {"right", CCommands::SLOT_SECONDARY}, {"menu", CCommands::SLOT_MENU}};
const Names SPECIAL_TARGETS = {{"@exit", CTransitions::EXIT},
                               {"@selected", CTransitions::SELECTED},
                               {"@stay", CTransitions::STAY},
                               {"@back", CTransitions::BACK}};

/// "MainMenu" and "main_menu" both stand for MAIN_MENU.
std::string constantCase(std::string_view name) {
    std::string result;
    bool afterLowerCase = false;
    for (const unsigned char c : name) {
        if (afterLowerCase && std::isupper(c)) result += '_';
        afterLowerCase = std::islower(c);
        result += static_cast<char>(std::toupper(c));
    }
    return result;
}

int lookUp(const Names& names, const std::string& name, const Field& entry, const std::string& kind) {
    if (!names.contains(name)) entry.fail("\"" + name + "\" is not " + kind);
    return names.at(name);
}

int operationOf(const Field& owner, const std::string& key) {
    return owner[key].exists() ? lookUp(OPERATIONS, owner[key].text(), owner[key], "an operation") : 0;
}

int predicateOf(const Field& row) {
    if (!row["when"].exists()) return CJunctionCases::ALWAYS;

    const std::string text = row["when"].text();
    const bool negated = text.starts_with('!');
    return lookUp(PREDICATES, text.substr(negated ? 1 : 0), row["when"], "a predicate") |
           (negated ? CJunctionCases::NEGATED : 0);
}

int timingOf(const Field& view) {
    return view["timeout_ms"].integerOr(0, 1, 0xFFFF) << 16 | CThreads::NONE << 8;
}

int componentOf(const Field& view) {
    constexpr int TEXT_BOX = 1;
    constexpr int LIST = 2;

    if (!view["text_box"].exists()) return view["list"].flag() ? LIST : 0;

    const int text = view["text"].exists() ? Ids("CStrings").ofText(view["text"]) - CStrings::VIEW_TEXT : 0;
    if (view["text"].exists() && text <= 0) view["text"].fail("must come after VIEW_TEXT");
    return text << 16 | Ids("CTextBoxes").ofText(view["text_box"]) << 8 | TEXT_BOX;
}

class FlowCompiler {
public:
    explicit FlowCompiler(const Field& flow) : _flow(flow) {
        flow.allowOnly({"commands", "views", "junctions"});
        for (const Field& view : flow["views"].members())
            _targets[view.key()] = Ids("CViews").of(constantCase(view.key()), view);

        int id = CJunctions::FIRST;
        for (const Field& junction : flow["junctions"].members()) {
            if (!_targets.emplace(junction.key(), id++).second) junction.fail("has the name of a view");
        }
    }

    Tables compile() {
        for (const Field& slot : _flow["commands"].members()) addCommands(slot);
        for (const Field& view : _flow["views"].members()) addView(view);
        for (const Field& junction : _flow["junctions"].members()) addJunction(junction);
        checkReach();
        for (const Field& junction : _flow["junctions"].members())
            checkDepth(junction, _targets.at(junction.key()), 1);

        return {{CTables::VIEWS, _views},
                {CTables::COMMANDS, _commands},
                {CTables::JUNCTIONS, _junctions},
                {CTables::BRANCHES, _branches},
                {CTables::TRIGGERS, _triggers}};
    }

private:
    void addCommands(const Field& slot) {
        for (const Field& command : slot.list()) {
            const int id = Ids("CCommands").of(constantCase(command.text()), command);
            _commands.rows.at(id) = {lookUp(SLOTS, slot.key(), slot, "a slot")};
            _commandIds[command.text()] = id;
        }
    }

    void addView(const Field& view) {
        view.allowOnly({"enter", "tick", "exit", "first_paint", "timeout_ms", "text_box", "text", "list",
                        "unused", "on"});
        const int id = _targets.at(view.key());
        const int operations = operationOf(view, "tick") | operationOf(view, "exit") << 8 |
                               operationOf(view, "enter") << 16 | operationOf(view, "first_paint") << 24;
        _views.rows.at(id) = {operations, timingOf(view), componentOf(view)};

        for (const Field& row : view["on"].members())
            _triggers.rows.push_back({id | triggerOf(row, id) << 16, transitionOf(row, id)});
        checkView(view, id);
    }

    void checkView(const Field& view, int id) {
        // The game sizes a list before it builds a menu's rows, which would leave a menu nothing to select.
        if (view["list"].flag() && id != CViews::HELP_MENU && id != CViews::ABOUT_VIEW_TRANSITION)
            view["list"].fail("is for help and about only");
        if (view["timeout_ms"].exists() != view["on"]["timeout"].exists())
            view.fail("needs both timeout_ms and on.timeout, or neither");
        if (std::ranges::all_of(_leadsTo[id],
                                [id](int next) { return next == id || next == CTransitions::STAY; }))
            view.fail("has no way out");

        for (const auto& [name, command] : _commandIds) {
            if (offers(id, command) && !view["on"][name].exists())
                view.fail("offers \"" + name + "\" but has no row for it");
        }
    }

    void addJunction(const Field& junction) {
        const std::vector<Field> branches = junction.list();
        if (branches.empty() || branches.back()["when"].exists())
            junction.fail("needs a last branch that always holds");

        _junctions.rows.push_back({static_cast<int>(_branches.rows.size())});
        for (const Field& branch : branches) {
            const int packed = transitionOf(branch, _targets.at(junction.key()));
            if (packed < 0) branch.fail("must lead to a view or a junction");
            _branches.rows.push_back({packed});
        }
    }

    static bool offers(int view, int command) { return VIEW_COMMAND_SETS.at(view) >> command & 1; }

    int triggerOf(const Field& row, int view) const {
        if (!_commandIds.contains(row.key()))
            return Ids("CEvents", "TRIGGER_").of(constantCase(row.key()), row);
        if (!offers(view, _commandIds.at(row.key()))) row.fail("is not a command of this view");
        return _commandIds.at(row.key());
    }

    int transitionOf(const Field& row, int from) {
        row.allowOnly({"when", "do", "to"});
        int target = CTransitions::UNHANDLED;
        if (row["to"].exists()) {
            const std::string name = row["to"].text();
            target = lookUp(name.starts_with('@') ? SPECIAL_TARGETS : _targets, name, row["to"],
                            "a view or a junction");
            _leadsTo[from].insert(target);
        }
        return target << 16 | operationOf(row, "do") << 8 | predicateOf(row);
    }

    void reach(int target) {
        if (!_reached.insert(target).second) return;
        for (const int next : _leadsTo[target]) reach(next);
    }

    void checkReach() {
        reach(CViews::INITIAL_WAIT);
        for (const char* kind : {"views", "junctions"}) {
            for (const Field& entry : _flow[kind].members()) {
                const bool isReached = _reached.contains(_targets.at(entry.key()));
                const bool isUnused = entry.isTable() && entry["unused"].exists();
                if (isReached == isUnused)
                    entry.fail(isReached ? "is marked unused, but can be reached" : "cannot be reached");
            }
        }
    }

    void checkDepth(const Field& start, int junction, int depth) {
        if (depth > CJunctions::MAX_DEPTH) start.fail("leads into a circle of junctions");
        for (const int next : _leadsTo[junction]) {
            if (next >= CJunctions::FIRST) checkDepth(start, next, depth + 1);
        }
    }

    Field _flow;
    Names _targets;
    Names _commandIds;
    std::map<int, std::set<int>> _leadsTo;
    std::set<int> _reached;

    Table _views{{4, 4, 4}, {CViews::LAST + 1, {0, CThreads::NONE << 8, 0}}};
    Table _commands{{1}, {CCommands::COUNT, std::vector{CCommands::SLOT_MENU}}};
    Table _junctions{{2}, {}};
    Table _branches{{4}, {}};
    Table _triggers{{4, 4}, {}};
};

}  // namespace

Tables compileFlow(const Field& flow) {
    return FlowCompiler(flow).compile();
}

}  // namespace bundle
