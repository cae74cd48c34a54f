/*
 * Sends JSON calls one at a time from a worker thread and hands the answers to the caller's
 * dispatcher. Post queues a call and wakes Loop, which copies the settings, runs Send without
 * holding the lock and posts the reply. Send finds the address, starting the backend program if
 * none is set, and ReadAnswer turns the body into a BackendReply. _mutex guards the queue, the
 * settings, the address and the in-flight count; _process belongs to the worker until that is
 * joined.
 */
#include "platform/backend/BackendClient.h"

#include "engine/json/JsonReader.h"
#include <httplib.h>

#include <cstdlib>

#include "engine/core/Dispatcher.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace platform {

BackendClient::~BackendClient() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        // Calls still queued are dropped and their done is never run.
        _queue.clear();
    }
    _wake.notify_all();
    // A call already in Send is waited for. The join also has to come before Stop, since the
    // worker may be using _process until then.
    if (_thread.joinable()) _thread.join();
    _process.Stop();
}

void BackendClient::Configure(const BackendClientSettings& settings) {
    std::lock_guard lock(_mutex);
    // timeoutMs and maxAnswerBytes are left out: changing only these keeps the known address,
    // which may be that of a started child, and a remembered start error.
    bool sameTarget = _configured && settings.url == _settings.url && settings.dataDir == _settings.dataDir &&
                      settings.binary == _settings.binary && settings.admin == _settings.admin;
    _settings = settings;
    _configured = true;
    if (!sameTarget) {
        _base = settings.url;
        _startError.clear();
    }
}

bool BackendClient::configured() const {
    std::lock_guard lock(_mutex);
    return _configured;
}

BackendClientSettings BackendClient::settings() const {
    std::lock_guard lock(_mutex);
    return _settings;
}

std::string BackendClient::baseUrl() const {
    std::lock_guard lock(_mutex);
    return _base;
}

bool BackendClient::busy() const {
    std::lock_guard lock(_mutex);
    // The count falls when the reply is handed to the dispatcher, which can be before done has
    // run.
    return _inFlight > 0;
}

void BackendClient::Post(const std::string& path, nlohmann::json body, const std::string& ticket, Done done) {
    Call call;
    call.path = path;
    // With replace, bytes that are not UTF-8 become U+FFFD, where dump would otherwise throw.
    call.body = body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    call.ticket = ticket;
    call.done = std::move(done);
    // Taken here, on the caller's side, so the answer goes back to the runtime that made the call.
    call.dispatcher = &engine::Runtime::Current().MainThread();
    {
        std::lock_guard lock(_mutex);
        if (_stopping) return;
        _queue.push_back(std::move(call));
        ++_inFlight;
        // The worker starts with the first call; under the lock two callers cannot both start one.
        if (!_thread.joinable()) _thread = std::thread([this] { Loop(); });
    }
    _wake.notify_one();
}

bool BackendClient::ParseLoopbackUrl(const std::string& url, std::string* host, int* port) {
    const std::string scheme = "http://";
    if (url.rfind(scheme, 0) != 0) return false;
    std::string rest = url.substr(scheme.size());
    while (!rest.empty() && rest.back() == '/') rest.pop_back();
    auto colon = rest.find(':');
    if (colon == std::string::npos) return false;
    std::string h = rest.substr(0, colon);
    std::string p = rest.substr(colon + 1);
    // At most five digits, so atoi cannot overflow; 99999 gets through here and is refused by the
    // range check below.
    if (p.empty() || p.size() > 5 || p.find_first_not_of("0123456789") != std::string::npos) return false;
    int n = std::atoi(p.c_str());
    if (n <= 0 || n > 65535) return false;
    // Four numbers, the first 127.
    int parts[4], count = 0;
    size_t start = 0;
    while (count < 4) {
        size_t dot = h.find('.', start);
        std::string part = h.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (part.empty() || part.size() > 3 || part.find_first_not_of("0123456789") != std::string::npos) return false;
        parts[count++] = std::atoi(part.c_str());
        if (parts[count - 1] > 255) return false;
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    if (count != 4 || parts[0] != 127 || h.find('.', start) != std::string::npos) return false;
    if (host) *host = h;
    if (port) *port = n;
    return true;
}

BackendReply BackendClient::ReadAnswer(int status, const std::string& body, size_t maxBytes) {
    BackendReply r;
    r.status = status;
    if (body.size() > maxBytes) {
        r.error = "BadAnswer";
        r.message = "the answer is larger than " + std::to_string(maxBytes) + " bytes";
        return r;
    }
    nlohmann::json doc;
    std::string parseError;
    if (!engine::JsonReader::TryParse(body, doc, parseError) || !doc.is_object()) {
        r.error = "BadAnswer";
        r.message = "the answer is not a JSON object";
        return r;
    }
    auto code = doc.find("code");
    if (code == doc.end() || !code->is_number_integer()) {
        r.error = "BadAnswer";
        r.message = "the answer has no code";
        return r;
    }
    // The code inside the body decides, not the HTTP status, which is only passed on in r.status.
    if (code->get<int64_t>() == 200) {
        auto data = doc.find("data");
        if (data == doc.end() || !data->is_object()) {
            r.error = "BadAnswer";
            r.message = "the answer's data is not an object";
            return r;
        }
        r.ok = true;
        r.data = std::move(*data);
        return r;
    }
    auto error = doc.find("error");
    auto message = doc.find("errorMessage");
    // An answer with another code but no error text is reported as BadAnswer.
    r.error = error != doc.end() && error->is_string() ? error->get<std::string>() : "BadAnswer";
    r.message = message != doc.end() && message->is_string() ? message->get<std::string>() : "";
    return r;
}

void BackendClient::Loop() {
    while (true) {
        Call call;
        BackendClientSettings settings;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
            if (_stopping) return;
            call = std::move(_queue.front());
            _queue.pop_front();
            // Copied under the lock, so a Configure during the call does not change these settings
            // halfway.
            settings = _settings;
        }
        BackendReply reply = Send(call, settings);
        // Handed over under the lock, so the runtime's end (which clears the queue and joins this
        // thread before its dispatcher goes) never races a post.
        std::lock_guard lock(_mutex);
        --_inFlight;
        if (_stopping) return;
        if (call.done)
            call.dispatcher->Post([done = std::move(call.done), reply = std::move(reply)] { done(reply); });
    }
}

BackendReply BackendClient::Send(const Call& call, const BackendClientSettings& settings) {
    BackendReply fail;
    fail.error = "ConnectionError";
    std::string base;
    {
        std::lock_guard lock(_mutex);
        base = _base;
        // A failed start is not tried again until Configure changes the target; calls before that
        // get the same message.
        if (base.empty() && !_startError.empty()) {
            fail.message = _startError;
            return fail;
        }
    }
    if (base.empty()) {
        if (!settings.url.empty()) {
            fail.message = "the backend address is not a loopback address";
            return fail;
        }
        std::string error;
        // Runs without the lock, as it can block for seconds while the program comes up and Post
        // needs the same lock.
        base = _process.Start(settings.binary, settings.dataDir, settings.admin, 5000, error);
        std::lock_guard lock(_mutex);
        if (base.empty()) {
            _startError = error;
            fail.message = error;
            engine::Log::Error("BackendClient -> Start -> {0}", error);
            return fail;
        }
        _base = base;
        engine::Log::Info("BackendClient -> Start -> '{0}'", base);
    }
    std::string host;
    int port = 0;
    if (!ParseLoopbackUrl(base, &host, &port)) {
        fail.message = "the backend address is not a loopback address";
        return fail;
    }
    httplib::Client client(host, port);
    // Half a second, given in microseconds, whatever timeoutMs is.
    client.set_connection_timeout(0, 500 * 1000);
    // Split into seconds and microseconds: 1500 ms gives 1 s and 500000 us.
    client.set_read_timeout(settings.timeoutMs / 1000, (settings.timeoutMs % 1000) * 1000);
    client.set_write_timeout(settings.timeoutMs / 1000, (settings.timeoutMs % 1000) * 1000);
    client.set_keep_alive(false);

    httplib::Request req;
    req.method = "POST";
    req.path = call.path;
    req.body = call.body;
    req.set_header("Content-Type", "application/json");
    if (!call.ticket.empty()) req.set_header("X-Authorization", call.ticket);
    std::string body;
    bool tooLarge = false;
    req.content_receiver = [&](const char* data, size_t len, uint64_t, uint64_t) {
        // Checked before appending, so body never grows past the cap; returning false breaks off
        // the transfer.
        if (body.size() + len > settings.maxAnswerBytes) {
            tooLarge = true;
            return false;
        }
        body.append(data, len);
        return true;
    };
    httplib::Response res;
    httplib::Error err = httplib::Error::Success;
    bool sent = client.send(req, res, err);
    // Comes before the check of sent, because a broken-off transfer also counts as not sent and
    // would read as a ConnectionError.
    if (tooLarge) {
        fail.error = "BadAnswer";
        fail.message = "the answer is larger than " + std::to_string(settings.maxAnswerBytes) + " bytes";
        return fail;
    }
    if (!sent) {
        fail.message = httplib::to_string(err);
        return fail;
    }
    return ReadAnswer(res.status, body, settings.maxAnswerBytes);
}

}  // namespace platform
