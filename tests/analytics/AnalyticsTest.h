// A host for the agent, and the steps of an application's run.
#pragma once

#include <gmock/gmock.h>

#include "com/halvora/platform/host/Notifications.h"
#include "com/halvora/platform/runtime/TallyLib/TallyAPI.h"
#include "tests/support/TestHost.h"

namespace rida::testing {

using namespace com::halvora::platform::runtime;

class AnalyticsTest : public ::testing::Test {
protected:
    static constexpr const char* KEY = "KEY";

    ~AnalyticsTest() override {
        TallyAPI::setServerURL("");
        terminate();
    }

    static void launch() {
        TallyAPI::startSession(KEY);
        TallyAPI::awaitUpload();
    }

    static void terminate() {
        host::postNotification(host::UIApplicationWillTerminateNotification);
        TallyAPI::abortUpload();
    }

    static void setClock(host::Microseconds time) {
        static_cast<host::ManualClock&>(host::clock()).set(time);
    }
    static void advance(host::Microseconds time) { setClock(host::clock().now() + time); }
    static std::size_t storedCount() { return TallySession::savedSessions().size(); }

    TestHost _host;
};

}  // namespace rida::testing
