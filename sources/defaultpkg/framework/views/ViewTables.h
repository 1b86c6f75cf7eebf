// Reads the screen flow out of the database, and runs the hooks that it names by number.
#pragma once

#include <optional>

#include "defaultpkg/base/Runtime.h"

namespace defaultpkg {

class ViewTables {
public:
    enum class Component { None, TextBox, List };

    struct View {
        int tickOperation, exitOperation, enterOperation, firstPaintOperation;
        int thread;
        int timeout;  ///< ms; 0 for none
        Component component;
        int textBox;
        int text;  ///< 0 when the game makes up the text
    };

    /// A row of the trigger table, or a branch of a junction.
    struct Transition {
        int predicate = 0;
        int operation = 0;
        int target = 0;  ///< a view, a junction, or one of `CTransitions`
    };

    static View viewRow(int view);
    static int slotOfCommand(int command);

    /// All zeros when the view has no row for the trigger.
    static Transition triggerRow(int view, int trigger);

    /// The first branch whose predicate holds; nothing when there is none.
    static std::optional<Transition> chooseBranch(int junction);

    static void performOperation(int operation);

    /// Takes a predicate byte: an id, and a bit that negates the answer.
    static bool invokePredicate(int predicate);

protected:
    static void initStatics() {}
    static void releaseStatics() {}
};

}  // namespace defaultpkg
