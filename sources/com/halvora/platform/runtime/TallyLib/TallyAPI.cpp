#include "com/halvora/platform/runtime/TallyLib/TallyAPI.h"

#include <mutex>
#include <thread>

#include "com/halvora/platform/host/Http.h"
#include "com/halvora/platform/host/Notifications.h"
#include "com/halvora/platform/runtime/TallyLib/TallyPageViewDelegate.h"

namespace com::halvora::platform::runtime {
namespace {

std::mutex serverUrlMutex;
std::string gTallyServerUrl;

/// Made on first use, after all that the thread needs, so that even an abrupt `exit` joins it first.
std::jthread& uploadThread() {
    static std::jthread thread;
    return thread;
}

void withCurrentSession(auto action) {
    if (const auto session = TallySession::currentSession()) TallyAPI::guarded([&] { action(*session); });
}

}  // namespace

void TallyAPI::startSession(const std::string& apiKey) {
    guarded([&] {
        host::initializeHttp();
        abortUpload();

        const std::shared_ptr<const TallySession> session = TallySession::createActiveTallySession(apiKey);
        host::addObserver(host::UIApplicationWillTerminateNotification, &endSession);
        uploadThread() = std::jthread([session](std::stop_token stop) {
            guarded([&] { TallySession::sendSessionsToServerWithTimeout(false, *session, stop); });
        });
    });
}

void TallyAPI::endSession() {
    withCurrentSession([](TallySession& session) { session.endSession(); });
}

void TallyAPI::awaitUpload() {
    if (uploadThread().joinable()) uploadThread().join();
}

void TallyAPI::abortUpload() {
    uploadThread().request_stop();
    awaitUpload();
}

void TallyAPI::logEvent(const TallySession::Text& name, const TallySession::Parameters& parameters) {
    withCurrentSession([&](TallySession& session) { session.recordEvent(name, parameters); });
}

void TallyAPI::logError(const TallySession::Text& id, const TallySession::Text& message,
                        const Exception* exception) {
    withCurrentSession([&](TallySession& session) { session.recordError(id, message, exception); });
}

void TallyAPI::countPageViews(UIViewController* target) {
    TallyPageViewDelegate::createDelegateOnTarget(target);
}

void TallyAPI::setUserID(const std::string& userID) {
    withCurrentSession([&](TallySession& session) { session.setUserID(userID); });
}

void TallyAPI::setEventLoggingEnabled(bool enabled) {
    withCurrentSession([&](TallySession& session) { session.setEventLoggingEnabled(enabled); });
}

void TallyAPI::setSessionReportsOnCloseEnabled(bool enabled) {
    withCurrentSession([&](TallySession& session) { session.setSessionReportsOnCloseEnabled(enabled); });
}

void TallyAPI::setServerURL(std::string url) {
    const std::lock_guard lock(serverUrlMutex);
    gTallyServerUrl = std::move(url);
}

std::string TallyAPI::serverURL() {
    const std::lock_guard lock(serverUrlMutex);
    return gTallyServerUrl;
}

}  // namespace com::halvora::platform::runtime
