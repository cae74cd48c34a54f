/*
 * Measures how long a TCP connection takes, without blocking. The constructor starts the connect,
 * isDone polls the socket, and Finish records the outcome and closes it. The time runs until the
 * call that notices the end, so the gap between polls is part of it.
 */
#include "platform/net/Ping.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>

#include "engine/core/Log.h"

namespace platform {

namespace {
double MonotonicSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

TcpPing::TcpPing(const std::string& host, int port) : _start(MonotonicSeconds()) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    // inet_pton takes numeric addresses only, so no name lookup can block here.
    if (port <= 0 || port > 65535 || inet_pton(AF_INET, host.c_str(), &addr.sin_addr) != 1) {
        engine::Log::Warning("TcpPing -> TcpPing -> not an IPv4 address and port: '{0}:{1}'", host, port);
        Finish(false);
        return;
    }
    addr.sin_port = htons(static_cast<uint16_t>(port));
    _fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (_fd < 0) {
        Finish(false);
        return;
    }
    if (connect(_fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0) Finish(true);
    else if (errno != EINPROGRESS) Finish(false);
}

TcpPing::~TcpPing() {
    if (_fd >= 0) close(_fd);
}

void TcpPing::Finish(bool replied) {
    _done = true;
    // Seconds to whole milliseconds: 0.0234 s becomes 23.
    _time = replied ? static_cast<int>(std::lround((MonotonicSeconds() - _start) * 1000.0)) : -1;
    if (_fd >= 0) {
        close(_fd);
        // Keeps the destructor from closing the descriptor a second time.
        _fd = -1;
    }
}

bool TcpPing::isDone() {
    if (_done) return true;
    pollfd p{_fd, POLLOUT, 0};
    int n = poll(&p, 1, 0);
    if (n == 0) return false;
    if (n < 0) {
        if (errno == EINTR) return false;
        Finish(false);
        return true;
    }
    // The socket also becomes ready when the connect failed; SO_ERROR tells the two apart, 0
    // meaning connected.
    int err = 0;
    socklen_t len = sizeof(err);
    if (getsockopt(_fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0) err = errno;
    Finish(err == 0);
    return true;
}

}  // namespace platform
