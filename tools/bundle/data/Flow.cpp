#include "tools/bundle/data/Flow.h"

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

const Names SLOTS = {{"left", CCommands::SLOT_FIRE}, {"right", CCommands::SLOT_SECONDARY}, {"menu", CCommands::SLOT_MENU}};
const Names SPECIAL_TARGETS = {{"@exit", CTransitions::EXIT}, {"@selected", CTransitions::SELECTED}, {"@stay", CTransitions::STAY}, {"@back", CTransitions::BACK}};

int lookUp(const Names& names, const std::string& name, const Entry& entry, const std::string& kind) {
    if (!names.contains(name)) entry.refuse("\"" + name + "\" is not " + kind);
    return names.at(name);
}

int operationOf(const Entry& owner, const std::string& key) {
    return owner.has(key) ? lookUp(OPERATIONS, owner[key].text(), owner[key], "an operation") : 0;
}

int predicateOf(const Entry& row) {
    if (!row.has("when")) return CJunctionCases::ALWAYS;

    const std::string text = row["when"].text();
    const bool negated = text.starts_with('!');
    return lookUp(PREDICATES, text.substr(negated ? 1 : 0), row["when"], "a predicate") | (negated ? CJunctionCases::NEGATED : 0);
}

int timingOf(const Entry& view) {
    const int timeout = view.integerOr("timeout_ms", 0);
    if (timeout < 0 || timeout > 0xFFFF) view["timeout_ms"].refuse("must be from 0 to 65535");
    return timeout << 16 | CThreads::NONE << 8;
}

int componentOf(const Entry& view) {
    constexpr int TEXT_BOX = 1;
    constexpr int LIST = 2;

    if (!view.has("text_box")) return view.has("list") && view["list"].flag() ? LIST : 0;

    const int text = view.has("text") ? view["text"].id("CStrings") - CStrings::VIEW_TEXT : 0;
    if (view.has("text") && text <= 0) view["text"].refuse("must come after VIEW_TEXT");
    return text << 16 | view["text_box"].id("CTextBoxes") << 8 | TEXT_BOX;
}

class FlowCompiler {
public:
    explicit FlowCompiler(const Entry& flow) : _flow(flow) {
        flow.allowOnly({"commands", "views", "junctions"});
        for (const Entry& view : flow["views"].items()) _targets[view.key()] = view.id("CViews", view.key());

        int id = CJunctions::FIRST;
        for (const Entry& junction : flow["junctions"].items()) _targets[junction.key()] = id++;
    }

    Tables compile() {
        for (const Entry& slot : _flow["commands"].items()) addCommands(slot);
        for (const Entry& view : _flow["views"].items()) addView(view);
        for (const Entry& junction : _flow["junctions"].items()) addJunction(junction);
        checkReach();

        return {{CTables::VIEWS, _views}, {CTables::COMMANDS, _commands}, {CTables::JUNCTIONS, _junctions}, {CTables::BRANCHES, _branches}, {CTables::TRIGGERS, _triggers}};
    }

private:
    void addCommands(const Entry& slot) {
        for (const Entry& command : slot.items()) {
            _commands.rows.at(command.id("CCommands")) = {lookUp(SLOTS, slot.key(), slot, "a slot")};
            _commandIds[command.text()] = command.id("CCommands");
        }
    }

    void addView(const Entry& view) {
        view.allowOnly({"enter", "tick", "exit", "first_paint", "timeout_ms", "text_box", "text", "list", "unused", "on"});
        const int id = _targets.at(view.key());
        const int operations = operationOf(view, "tick") | operationOf(view, "exit") << 8 | operationOf(view, "enter") << 16 | operationOf(view, "first_paint") << 24;
        _views.rows.at(id) = {operations, timingOf(view), componentOf(view)};

        for (const Entry& row : view["on"].items()) _triggers.rows.push_back({id | triggerOf(row, id) << 16, transitionOf(row, id)});
        for (const auto& [name, command] : _commandIds) {
            if (offers(id, command) && !view["on"].has(name)) view.refuse("offers \"" + name + "\" but has no row for it");
        }
    }

    void addJunction(const Entry& junction) {
        const std::vector<Entry> branches = junction.items();
        if (branches.empty() || branches.back().has("when")) junction.refuse("needs a last branch that always holds");

        _junctions.rows.push_back({static_cast<int>(_branches.rows.size())});
        for (const Entry& branch : branches) {
            const int packed = transitionOf(branch, _targets.at(junction.key()));
            if (packed < 0) branch.refuse("must lead to a view or a junction");
            _branches.rows.push_back({packed});
        }
    }

    static bool offers(int view, int command) { return VIEW_COMMAND_SETS.at(view) >> command & 1; }

    int triggerOf(const Entry& row, int view) const {
        if (!_commandIds.contains(row.key())) return row.id("CEvents", "trigger_" + row.key());
        if (!offers(view, _commandIds.at(row.key()))) row.refuse("is not a command of this view");
        return _commandIds.at(row.key());
    }

    int transitionOf(const Entry& row, int from) {
        row.allowOnly({"when", "do", "to"});
        int target = CTransitions::UNHANDLED;
        if (row.has("to")) {
            const std::string name = row["to"].text();
            target = lookUp(name.starts_with('@') ? SPECIAL_TARGETS : _targets, name, row["to"], "a view or a junction");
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
            for (const Entry& entry : _flow[kind].items()) {
                if (!_reached.contains(_targets.at(entry.key())) && !entry.has("unused")) entry.refuse("cannot be reached");
            }
        }
    }

    Entry _flow;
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

Tables compileFlow(const Entry& flow) {
    return FlowCompiler(flow).compile();
}

}  // namespace bundle
