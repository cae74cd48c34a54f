#pragma once
// The game's way to its backend: JSON calls over HTTP to 127.0.0.1, made one after another on a
// worker thread and answered on the main thread through the runtime's dispatcher (never inside
// the call). With no address set it starts the backend program itself on the first call
// (BackendProcess). Answers that are cut, not JSON, of another form, larger than the cap or later
// than the time-out are failures. A runtime service: its worker and child end with the runtime.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/backend/BackendProcess.h"

namespace engine {
class Dispatcher;
}

namespace platform {

struct BackendReply {
    bool ok = false;
    int status = 0;       // HTTP status, 0 when none came
    nlohmann::json data;  // the answer's data object when ok
    std::string error;    // the backend's error name, or ours ("ConnectionError", "BadAnswer", ...)
    std::string message;
};

struct BackendClientSettings {
    std::string url;      // "http://127.x.x.x:PORT"; empty: start our own backend
    std::string dataDir;  // where our own keeps its data
    std::string binary;   // the backend program
    bool admin = false;   // our own opens its test-only path
    int timeoutMs = 5000;
    size_t maxAnswerBytes = 1u << 20;
};

class BackendClient {
public:
    using Done = std::function<void(const BackendReply&)>;

    BackendClient() = default;
    ~BackendClient();
    BackendClient(const BackendClient&) = delete;
    BackendClient& operator=(const BackendClient&) = delete;

    // Takes effect for the calls that follow; a started child is kept when only the time-out changes.
    void Configure(const BackendClientSettings& settings);
    bool configured() const;
    BackendClientSettings settings() const;

    // `path` like "/Client/GetLeaderboard"; `ticket` goes in the X-Authorization header (never
    // logged). `done` runs on the main thread of the runtime that made the call.
    void Post(const std::string& path, nlohmann::json body, const std::string& ticket, Done done);
    // The address calls go to; empty until our own backend said where it listens.
    std::string baseUrl() const;
    // Whether the answers of earlier calls are still to come.
    bool busy() const;

    // "http://127.a.b.c:PORT" (a loopback address and a port): host and port.
    static bool ParseLoopbackUrl(const std::string& url, std::string* host, int* port);
    // Reads a raw answer the way every call does (for tests and the fuzz target).
    static BackendReply ReadAnswer(int status, const std::string& body, size_t maxBytes);

private:
    struct Call {
        std::string path;
        std::string body;
        std::string ticket;
        Done done;
        engine::Dispatcher* dispatcher = nullptr;
    };
    void Loop();
    BackendReply Send(const Call& call, const BackendClientSettings& settings);

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Call> _queue;
    std::thread _thread;
    bool _stopping = false;
    bool _configured = false;
    int _inFlight = 0;
    BackendClientSettings _settings;
    std::string _base;       // known address
    std::string _startError; // why our own did not start (said once per configuration)
    BackendProcess _process; // touched only by the worker
};

}  // namespace platform
