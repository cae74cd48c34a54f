/*
 * Serves canned answers to real HTTP clients in the tests, and offers helpers to make a picture
 * and to run frames while other threads work. A test registers answers by path with Set(), asks
 * for addresses with Url() and counts requests with Hits(). The server thread accepts one
 * connection at a time, reads the request head, looks the path up and sends the answer or keeps
 * the socket open. The answers and the hit counts are shared between both threads under one mutex.
 */
#pragma once
// A tiny HTTP server on 127.0.0.1 for download tests: one thread, fixed answers by path. A path
// marked `hang` is accepted and never answered (until the server stops).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/Bitmap.h"
#include "support/TestRuntime.h"

namespace testing_support {

// The bytes of a PNG of the given size, one colour.
inline std::string PngBytes(int width, int height, const std::string& dir) {
    engine::Bitmap image(width, height);
    image.Fill(engine::Bitmap::Pack(200, 10, 10, 255));
    const std::string path = (std::filesystem::path(dir) / "picture.png").string();
    // The encoder writes to a path, so the bytes take a detour through picture.png in `dir`; a
    // second call with the same directory overwrites it.
    image.SavePng(path);
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Runs frames until `pred` holds, letting worker threads make progress in between; false when the
// generous bound ran out (the work never ended, not that it was slow).
inline bool PumpUntil(TestRuntime& rt, const std::function<bool()>& pred, int maxRounds = 3000) {
    // The predicate is tested before each frame, so a condition that already holds costs none.
    // With the default bound the sleeps alone add up to at least 15 s (3000 times 5 ms).
    for (int i = 0; i < maxRounds; ++i) {
        if (pred()) return true;
        rt.Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return pred();
}

class LocalHttpServer {
public:
    // Tests fill this by position: status, body, location, hang. Reordering the fields would
    // change those answers.
    struct Answer {
        int status = 200;
        std::string body;
        std::string location;  // sent as Location when set
        bool hang = false;
    };

    LocalHttpServer() {
        _listen = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free one; getsockname() below reads back which.
        addr.sin_port = 0;
        int one = 1;
        setsockopt(_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
        bind(_listen, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        listen(_listen, 16);
        socklen_t len = sizeof(addr);
        getsockname(_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        _port = ntohs(addr.sin_port);
        // Started last, when the listening socket is ready for Loop() to poll.
        _thread = std::thread([this] { Loop(); });
    }
    ~LocalHttpServer() {
        // The thread is joined before any socket is closed, as it uses `_listen` and adds to
        // `_held` without a lock.
        _stop = true;
        _thread.join();
        for (int fd : _held) close(fd);
        close(_listen);
    }

    int port() const { return _port; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }
    void Set(const std::string& path, Answer answer) {
        std::lock_guard lock(_mutex);
        _answers[path] = std::move(answer);
    }
    int Hits(const std::string& path) {
        std::lock_guard lock(_mutex);
        return _hits[path];
    }

private:
    void Loop() {
        while (!_stop) {
            pollfd p{_listen, POLLIN, 0};
            // The 20 ms limit lets the loop notice `_stop` while no client connects.
            if (poll(&p, 1, 20) <= 0) continue;
            int fd = accept4(_listen, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) Serve(fd);
        }
    }
    void Serve(int fd) {
        std::string request;
        char buf[4096];
        while (request.find("\r\n\r\n") == std::string::npos && !_stop) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) continue;
            ssize_t n = recv(fd, buf, sizeof(buf), 0);
            if (n <= 0) break;
            request.append(buf, static_cast<size_t>(n));
        }
        // For "GET /text HTTP/1.1" the spaces are at 3 and 9, so the path is the 5 characters from
        // 4: "/text".
        const size_t sp1 = request.find(' '), sp2 = request.find(' ', sp1 + 1);
        const std::string path = sp1 == std::string::npos ? "" : request.substr(sp1 + 1, sp2 - sp1 - 1);
        Answer answer{404, "missing", "", false};
        {
            std::lock_guard lock(_mutex);
            // Counted before anything is sent, so hanging and unknown paths count too.
            ++_hits[path];
            if (auto it = _answers.find(path); it != _answers.end()) answer = it->second;
        }
        if (answer.hang) {
            // Kept open, since closing it would tell the client that the request had ended.
            _held.push_back(fd);
            return;
        }
        std::string head = "HTTP/1.1 " + std::to_string(answer.status) + " X\r\nContent-Length: " +
                           std::to_string(answer.body.size()) + "\r\nConnection: close\r\n";
        if (!answer.location.empty()) head += "Location: " + answer.location + "\r\n";
        std::string all = head + "\r\n" + answer.body;
        size_t sent = 0;
        while (sent < all.size()) {
            // A client may hang up in the middle of a body; MSG_NOSIGNAL turns that into an error
            // return in place of a SIGPIPE that would end the test process. A partial send
            // continues from `sent`.
            ssize_t n = send(fd, all.data() + sent, all.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += static_cast<size_t>(n);
        }
        close(fd);
    }

    int _listen = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    std::thread _thread;
    std::mutex _mutex;
    std::map<std::string, Answer> _answers;
    std::map<std::string, int> _hits;
    std::vector<int> _held;
};

}  // namespace testing_support
