// Requests that block the calling thread until they are answered, fail or are told to stop.
#pragma once

#include "com/halvora/platform/runtime/TallyLib/Networking/TallyHTTPResponse.h"

namespace com::halvora::platform::runtime {

class TallyHTTPClient {
public:
    static constexpr int DEFAULT_TIMEOUT_SECONDS = 20;

    TallyHTTPClient() = delete;

    static TallyHTTPResponse get(const std::string& url, const host::HttpHeaders& headers = {});
    static TallyHTTPResponse post(const std::string& url, std::span<const char> body,
                                  const host::HttpHeaders& headers = {}, std::stop_token stop = {});
    static TallyHTTPResponse sendMethod(const std::string& method, const std::string& url,
                                        std::optional<std::span<const char>> body,
                                        const host::HttpHeaders& headers, int timeoutSeconds,
                                        std::stop_token stop = {});

    /// Nothing is escaped, so this is not for outside text.
    static std::string queryDictionaryToString(const Value::Map& query);

    /// The query is a map, a text or none. Nothing is escaped; gives nothing if the result is no URL.
    static std::optional<std::string> urlWithProtocol(const std::optional<std::string>& scheme,
                                                      const std::optional<std::string>& hostName, int port,
                                                      const std::optional<std::string>& path,
                                                      const Value& query);
};

}  // namespace com::halvora::platform::runtime
