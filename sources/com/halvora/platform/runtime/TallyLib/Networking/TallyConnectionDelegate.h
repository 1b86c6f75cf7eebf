// Collects what one connection delivers.
#pragma once

#include "com/halvora/platform/runtime/TallyLib/Networking/TallyHTTPResponse.h"

namespace com::halvora::platform::runtime {

struct AuthenticationChallenge {
    std::optional<std::string> proposedCredential;
};

class TallyConnectionDelegate {
public:
    const Bytes& body() const { return _body; }
    const std::optional<ResponseHead>& response() const { return _response; }
    const std::optional<std::string>& error() const { return _error; }
    bool isDone() const { return _done; }

    void didReceiveResponse(ResponseHead head) { _response = std::move(head); }
    void didReceiveData(std::span<const char> data) { _body.insert(_body.end(), data.begin(), data.end()); }
    void connectionDidFinishLoading() { _done = true; }

    void didFailWithError(std::string error) {
        _error = std::move(error);
        _done = true;
    }

    // The listener's policy: follow redirects, offer no credential of its own, cache nothing. The host's
    // transport behaves so by itself and does not ask; it follows a redirect only within the server asked.

    host::HttpRequest willSendRequest(host::HttpRequest request,
                                      const std::optional<ResponseHead>& /*redirect*/) const {
        return request;
    }

    std::optional<std::string> didReceiveAuthenticationChallenge(
        const AuthenticationChallenge& challenge) const {
        return challenge.proposedCredential;
    }

    void didCancelAuthenticationChallenge(const AuthenticationChallenge& /*challenge*/) { _done = true; }

    std::optional<ResponseHead> willCacheResponse(const ResponseHead& /*head*/) const { return std::nullopt; }

private:
    Bytes _body;
    std::optional<ResponseHead> _response;
    std::optional<std::string> _error;
    bool _done = false;
};

}  // namespace com::halvora::platform::runtime
