#include "tests/support/FloodServer.h"

#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

namespace rida::testing {

struct FloodServer::Server {
    explicit Server(Flood how) : flood(std::move(how)) {
        const auto handle = [this](const httplib::Request& request, httplib::Response& response) {
            if (const std::optional<std::string> plain = answerFor(request.path)) {
                response.set_content(*plain, "text/plain");
            } else {
                pour(response);
            }
        };
        http.Get(".*", handle);
        http.Post(".*", handle);
        port = http.bind_to_any_port("127.0.0.1");
        listener = std::jthread([this] { http.listen_after_bind(); });
        for (int wait = 0; wait < 1000 && !http.is_running(); ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    ~Server() {
        {
            const std::lock_guard lock(mutex);
            stopping = true;
        }
        woken.notify_all();
        http.stop();
    }

    std::optional<std::string> answerFor(const std::string& path) {
        const std::lock_guard lock(mutex);
        const auto found = plainAnswers.find(path);
        return found == plainAnswers.end() ? std::nullopt : std::optional(found->second);
    }

    void pour(httplib::Response& response) {
        response.status = flood.status;
        if (!flood.location.empty()) response.set_header("Location", flood.location);
        if (flood.sized) {
            response.set_content_provider(static_cast<std::size_t>(flood.bytes), "text/plain",
                                          [this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                              return send(offset, sink);
                                          });
        } else {
            response.set_chunked_content_provider(
                "text/plain",
                [this](std::size_t offset, httplib::DataSink& sink) { return send(offset, sink); });
        }
    }

    /// One piece, after the pause; false once the client is gone or the server stops.
    bool send(std::size_t offset, httplib::DataSink& sink) {
        const auto sentBefore = static_cast<std::int64_t>(offset);
        if (sentBefore >= flood.bytes) {
            if (!flood.sized) sink.done();
            return true;
        }
        if (sentBefore > 0) {
            std::unique_lock lock(mutex);
            if (woken.wait_for(lock, flood.pause, [this] { return stopping; })) return false;
        }
        const std::string piece(static_cast<std::size_t>(std::min(flood.piece, flood.bytes - sentBefore)),
                                'w');
        sent += std::ssize(piece);
        return sink.write(piece.data(), piece.size());
    }

    const Flood flood;
    std::mutex mutex;
    std::condition_variable woken;
    bool stopping = false;
    std::map<std::string, std::string> plainAnswers;
    std::atomic<std::int64_t> sent = 0;
    httplib::Server http;
    int port = 0;
    std::jthread listener;
};

FloodServer::FloodServer(Flood flood) : _server(std::make_unique<Server>(std::move(flood))) {}

FloodServer::~FloodServer() = default;

void FloodServer::answer(const std::string& path, std::string body) {
    const std::lock_guard lock(_server->mutex);
    _server->plainAnswers[path] = std::move(body);
}

std::string FloodServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_server->port) + path;
}

std::int64_t FloodServer::sent() const {
    return _server->sent;
}

}  // namespace rida::testing
