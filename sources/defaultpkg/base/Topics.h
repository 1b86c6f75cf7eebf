// Joins topics into one class.
#pragma once

namespace defaultpkg {

/// A topic is a small class that owns some statics and the operations on them. It sets every one of its
/// statics in `initStatics`, and lets go of its handles in `releaseStatics`. Both run here in the order of
/// the list.
template <typename... Topic>
class Topics : public Topic... {
public:
    static void initStatics() { (Topic::initStatics(), ...); }
    static void releaseStatics() { (Topic::releaseStatics(), ...); }
};

}  // namespace defaultpkg
