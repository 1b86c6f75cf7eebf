#include "com/halvora/platform/runtime/TallyLib/Networking/TallyHTTPResponse.h"

namespace com::halvora::platform::runtime {

TallyHTTPResponse::TallyHTTPResponse(const std::optional<ResponseHead>& head, const Bytes& body,
                                     std::optional<std::string> error)
    : _error(std::move(error)) {
    if (!head) return;
    _body = body;
    _statusCode = head->statusCode;
    _headers = head->headers;
}

std::string TallyHTTPResponse::description() const {
    constexpr const char* ABSENT = "(null)";
    const std::string text = _body ? std::string(_body->begin(), _body->end()) : ABSENT;
    return "status:" + std::to_string(_statusCode) + " error:" + _error.value_or(ABSENT) + " body:" + text;
}

}  // namespace com::halvora::platform::runtime
