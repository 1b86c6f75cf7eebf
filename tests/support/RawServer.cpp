#include "tests/support/RawServer.h"

#include <netinet/in.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <charconv>
#include <string_view>

namespace rida::testing {
namespace {

/// A wait for the peer, so that a client that falls silent cannot hold the test up for long.
constexpr int WAIT_MILLISECONDS = 5000;

bool isReadable(int socket, int milliseconds) {
    pollfd waiting{.fd = socket, .events = POLLIN, .revents = 0};
    return ::poll(&waiting, 1, milliseconds) == 1;
}

/// The body's length that a request head gives; 0 without one.
std::size_t contentLength(std::string_view head) {
    constexpr std::string_view NAME = "\r\ncontent-length:";
    for (std::size_t at = 0; at + NAME.size() <= head.size(); ++at) {
        if (::strncasecmp(head.data() + at, NAME.data(), NAME.size()) != 0) continue;
        std::string_view value = head.substr(at + NAME.size());
        value.remove_prefix(std::min(value.find_first_not_of(' '), value.size()));
        std::size_t length = 0;
        std::from_chars(value.data(), value.data() + value.size(), length);
        return length;
    }
    return 0;
}

/// Reads a request's head and body, so that closing the connection does not reset it under the client.
void readRequest(int connection) {
    std::string request;
    std::size_t end = std::string::npos;
    char piece[4096];
    while (isReadable(connection, WAIT_MILLISECONDS)) {
        const ssize_t read = ::recv(connection, piece, sizeof piece, 0);
        if (read <= 0) return;
        request.append(piece, static_cast<std::size_t>(read));
        if (end == std::string::npos && (end = request.find("\r\n\r\n")) != std::string::npos) end += 4;
        if (end != std::string::npos && request.size() >= end + contentLength(request.substr(0, end))) return;
    }
}

}  // namespace

RawServer::RawServer(std::string answer)
    : _answer(std::move(answer)), _socket(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{
        .sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
    socklen_t length = sizeof address;
    auto* name = reinterpret_cast<sockaddr*>(&address);
    if (::bind(_socket, name, length) == 0 && ::listen(_socket, 4) == 0 &&
        ::getsockname(_socket, name, &length) == 0)
        _port = ntohs(address.sin_port);
    _thread = std::jthread([this](const std::stop_token& stop) { serve(stop); });
}

RawServer::~RawServer() {
    _thread = {};
    ::close(_socket);
}

std::string RawServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
}

void RawServer::serve(const std::stop_token& stop) {
    while (!stop.stop_requested()) {
        if (!isReadable(_socket, 50)) continue;
        const int connection = ::accept(_socket, nullptr, nullptr);
        if (connection < 0) continue;
        readRequest(connection);
        ++_requests;
        ::send(connection, _answer.data(), _answer.size(), MSG_NOSIGNAL);
        // Until the client hangs up, or briefly: what it still sends is of no interest.
        ::shutdown(connection, SHUT_WR);
        char rest[256];
        while (isReadable(connection, 100) && ::recv(connection, rest, sizeof rest, 0) > 0) {
        }
        ::close(connection);
    }
}

}  // namespace rida::testing
