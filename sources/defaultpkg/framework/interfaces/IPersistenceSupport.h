// Turns the game's state into records and back.
#pragma once

#include "defaultpkg/base/ClassState.h"
#include "defaultpkg/base/Runtime.h"

namespace defaultpkg {

class IPersistenceSupport : public Interface<IPersistenceSupport, 0x70000024>,
                            public ClassState<IPersistenceSupport> {
public:
    /// These two answer the offset just past the record.
    virtual int storePersistentData(const Reference<String>& name, const ArrayReference<char>& buffer,
                                    int offset) = 0;
    virtual int restorePersistentData(const Reference<String>& name, const ArrayReference<char>& buffer,
                                      int offset) = 0;
    virtual void restoringPersistentDataFailed(const Reference<String>& name) = 0;
    virtual void storingPersistentDataFailed(const Reference<String>& name) = 0;
};

}  // namespace defaultpkg
