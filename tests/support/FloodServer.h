// A server on loopback whose answer goes on far beyond any bound, or dribbles, for clients that must cut it.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace rida::testing {

/// How a flood goes. By default 64 MiB without a length, as fast as the client takes it.
struct Flood {
    /// Then the answer ends, so that a client that cuts nothing still comes to an end.
    std::int64_t bytes = 64 << 20;
    std::int64_t piece = 64 * 1024;
    std::chrono::milliseconds pause{0};  ///< before each piece after the first
    bool sized = false;                  ///< whether the head gives the length
    int status = 200;
    std::string location = {};  ///< a redirect's, with the flood as its body
};

class FloodServer {
public:
    /// Every request, of any method and path, is answered with the flood.
    explicit FloodServer(Flood flood = {});
    ~FloodServer();
    FloodServer(const FloodServer&) = delete;
    FloodServer& operator=(const FloodServer&) = delete;

    /// A plain answer for this path in place of the flood.
    void answer(const std::string& path, std::string body);

    /// The address of this path on the server.
    std::string url(const std::string& path = "") const;
    /// Of the body, so far.
    std::int64_t sent() const;

private:
    struct Server;
    std::unique_ptr<Server> _server;
};

}  // namespace rida::testing
