// Soft keys and their commands.
#pragma once

#include "defaultpkg/base/ClassState.h"
#include "defaultpkg/base/Runtime.h"

namespace defaultpkg {

class _ICommandSupport : public Interface<_ICommandSupport, 0x7000003A>, public ClassState<_ICommandSupport> {
public:
    virtual void _initializeCommandSupport() = 0;

    /// True when the key is consumed.
    virtual bool _handleSoftKey(int key) = 0;
    virtual void _commandsChanged() = 0;
    virtual void _performBufferedCommands() = 0;
};

}  // namespace defaultpkg
