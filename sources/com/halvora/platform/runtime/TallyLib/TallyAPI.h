// The application's one door to the usage analytics agent.
#pragma once

#include "com/halvora/platform/runtime/TallyLib/TallySession.h"

namespace com::halvora::platform::runtime {

class UIViewController;

/// For the main thread. Nothing here reports a failure, and without a current session nothing is recorded.
class TallyAPI {
public:
    TallyAPI() = delete;

    /// Starts recording, and posts the sessions of earlier runs on a thread of its own. The session ends with
    /// the will-terminate notification; `abortUpload` must follow before the host goes.
    static void startSession(const std::string& apiKey);
    static void endSession();

    /// Both join the thread that `startSession` started. An aborted upload keeps its sessions stored.
    static void awaitUpload();
    static void abortUpload();

    static void logEvent(const TallySession::Text& name, const TallySession::Parameters& parameters = {});
    static void logError(const TallySession::Text& id, const TallySession::Text& message,
                         const Exception* exception);

    /// Counts the pages that a navigation or tab-bar controller shows, in the session that is current now.
    static void countPageViews(UIViewController* target);

    static void setUserID(const std::string& userID);
    static void setEventLoggingEnabled(bool enabled);
    static void setSessionReportsOnCloseEnabled(bool enabled);

    /// From any thread. While the URL is empty, as it is at first, nothing is sent.
    static void setServerURL(std::string url);
    static std::string serverURL();

    /// Analytics are never worth disturbing the application for, so every failure ends here.
    static void handleException(const std::exception& /*exception*/) {}

    static void guarded(auto action) {
        try {
            action();
        } catch (const std::exception& exception) {
            handleException(exception);
        }
    }
};

}  // namespace com::halvora::platform::runtime
