// The outcome of one request.
#pragma once

#include "com/halvora/platform/host/Http.h"
#include "com/halvora/platform/runtime/TallyLib/Value.h"

namespace com::halvora::platform::runtime {

struct ResponseHead {
    int statusCode = 0;
    host::HttpHeaders headers;
};

class TallyHTTPResponse {
public:
    /// Without a head there is no body either, and the status is 0.
    TallyHTTPResponse(const std::optional<ResponseHead>& head, const Bytes& body,
                      std::optional<std::string> error);

    const std::optional<Bytes>& body() const { return _body; }
    int statusCode() const { return _statusCode; }
    const std::optional<std::string>& error() const { return _error; }
    const std::optional<host::HttpHeaders>& headers() const { return _headers; }

    bool isSuccess() const { return _statusCode >= 200 && _statusCode <= 399; }
    bool isError() const { return !isSuccess(); }

    std::string description() const;

private:
    std::optional<Bytes> _body;
    int _statusCode = 0;
    std::optional<std::string> _error;
    std::optional<host::HttpHeaders> _headers;
};

}  // namespace com::halvora::platform::runtime
