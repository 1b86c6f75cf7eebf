#include "defaultpkg/framework/views/ViewTables.h"

#include "defaultpkg/constants/CJunctionCases.h"
#include "defaultpkg/constants/CJunctions.h"
#include "defaultpkg/constants/CTables.h"
#include "defaultpkg/constants/ViewHooks.h"
#include "defaultpkg/framework/GameServices.h"
#include "defaultpkg/framework/resources/Database.h"

namespace defaultpkg {
namespace {

constexpr int byteAt(int word, int shift) {
    return word >> shift & 0xFF;
}

constexpr int highHalf(int word) {
    return word >> 16 & 0xFFFF;
}

bool askPredicate(int id) {
    switch (id) {
#define ASK(number, hook) \
    case number: return game().hook();
        RIDA_VIEW_PREDICATES(ASK)
#undef ASK
        default: return true;
    }
}

}  // namespace

ViewTables::View ViewTables::viewRow(int view) {
    const int operations = Database::readDatabase(CTables::VIEWS, view, 0);
    const int timing = Database::readDatabase(CTables::VIEWS, view, 1);
    const int component = Database::readDatabase(CTables::VIEWS, view, 2);

    return {
        .tickOperation = byteAt(operations, 0),
        .exitOperation = byteAt(operations, 8),
        .enterOperation = byteAt(operations, 16),
        .firstPaintOperation = byteAt(operations, 24),
        .thread = byteAt(timing, 8),
        .timeout = highHalf(timing),
        .component = static_cast<Component>(byteAt(component, 0)),
        .textBox = byteAt(component, 8),
        .text = byteAt(component, 16),
    };
}

int ViewTables::slotOfCommand(int command) {
    return Database::readDatabase(CTables::COMMANDS, command, 0);
}

ViewTables::Transition ViewTables::triggerRow(int view, int trigger) {
    const int key = view | trigger << 16;
    for (int row = 0; row < Database::getRowCount(CTables::TRIGGERS); ++row) {
        if (Database::readDatabase(CTables::TRIGGERS, row, 0) != key) continue;

        const int packed = Database::readDatabase(CTables::TRIGGERS, row, 1);
        return {byteAt(packed, 0), byteAt(packed, 8), packed >> 16};
    }
    return {};
}

std::optional<ViewTables::Transition> ViewTables::chooseBranch(int junction) {
    const int index = junction - CJunctions::FIRST;
    if (index < 0 || index >= Database::getRowCount(CTables::JUNCTIONS)) return {};

    const int first = Database::readDatabase(CTables::JUNCTIONS, index, 0);
    for (int row = first; row >= 0 && row < Database::getRowCount(CTables::BRANCHES); ++row) {
        const int packed = Database::readDatabase(CTables::BRANCHES, row, 0);
        if (invokePredicate(byteAt(packed, 0)))
            return Transition{byteAt(packed, 0), byteAt(packed, 8), highHalf(packed)};
    }
    return {};
}

void ViewTables::performOperation(int operation) {
    switch (operation) {
#define PERFORM(number, hook) \
    case number: return game().hook();
        RIDA_VIEW_OPERATIONS(PERFORM)
#undef PERFORM
        default: return;
    }
}

bool ViewTables::invokePredicate(int predicate) {
    const bool negated = predicate & CJunctionCases::NEGATED;
    return askPredicate(predicate & CJunctionCases::PREDICATE_MASK) != negated;
}

}  // namespace defaultpkg
