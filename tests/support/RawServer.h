// A server on loopback that answers with bytes as they stand, for heads that no sound server sends.
#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace rida::testing {

class RawServer {
public:
    /// Each request is read whole, and answered with these bytes; then the connection is closed.
    explicit RawServer(std::string answer);
    ~RawServer();
    RawServer(const RawServer&) = delete;
    RawServer& operator=(const RawServer&) = delete;

    /// The address of this path on the server.
    std::string url(const std::string& path = "") const;
    int requests() const { return _requests; }

private:
    void serve(const std::stop_token& stop);

    std::string _answer;
    int _socket = -1;
    int _port = 0;
    std::atomic<int> _requests = 0;
    std::jthread _thread;
};

}  // namespace rida::testing
