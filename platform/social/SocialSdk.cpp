/*
 * Runs a social login against the backend and keeps the resulting token in memory and in a file.
 * Init has to come first: it restores a stored token and supplies the client. A login then fetches
 * the profile list, waits for an answer from the prompt or from Answer, and trades it for a token,
 * with Finish closing each path. _loginCallback marks a login in progress and _pendingAnswer one
 * that waits for a choice. Request handlers hold `this`, so the object must outlive its requests.
 */
#include "platform/social/SocialSdk.h"

#include "engine/json/JsonReader.h"
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "platform/backend/BackendClient.h"

namespace platform {

namespace fs = std::filesystem;

SocialSdk& SocialSdk::Current() { return engine::Runtime::Current().Service<SocialSdk>(); }

namespace {
// Whole seconds, the unit of expiresUnix; 1999 ms counts as 1.
int64_t NowUnix() { return engine::Runtime::Current().Clock().NowUtc().ToUnixMs() / 1000; }
}  // namespace

// Checks both the stored file and the backend's login answer, so a token accepted at login can be
// read back by the same rules. Members it doesn't know are ignored.
std::optional<SocialAccessToken> SocialSdk::ReadToken(const std::string& text) {
    if (text.size() > 16 * 1024) return std::nullopt;
    nlohmann::json doc;
    std::string parseError;
    engine::JsonReader::TryParse(text, doc, parseError);
    // Also covers text that failed to parse, as the parser's own result is not looked at.
    if (!doc.is_object()) return std::nullopt;
    SocialAccessToken t;
    auto token = doc.find("accessToken");
    auto user = doc.find("userId");
    auto perms = doc.find("permissions");
    auto expires = doc.find("expires");
    // Each type test stands before the get_ref that relies on it, because get_ref throws on
    // another type. The token must have 1 to 256 bytes, the user id may be empty, and an expiry
    // such as 1.5 or "1700" is refused.
    if (token == doc.end() || !token->is_string() || token->get_ref<const std::string&>().empty() ||
        token->get_ref<const std::string&>().size() > 256 || user == doc.end() || !user->is_string() ||
        perms == doc.end() || !perms->is_array() || expires == doc.end() || !expires->is_number_integer())
        return std::nullopt;
    t.token = token->get<std::string>();
    t.userId = user->get<std::string>();
    for (const auto& p : *perms) {
        if (!p.is_string()) return std::nullopt;
        t.permissions.push_back(p.get<std::string>());
    }
    t.expiresUnix = expires->get<int64_t>();
    return t;
}

void SocialSdk::Init(const std::string& dataDir, BackendClient& client, std::function<void()> done) {
    _dataDir = dataDir;
    // Kept as a pointer, so the client must live as long as this object uses it.
    _client = &client;
    _token.reset();
    auto path = fs::path(dataDir) / TokenFileName;
    std::error_code ec;
    if (!dataDir.empty() && fs::is_regular_file(path, ec)) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        auto t = ReadToken(text.str());
        if (!t) {
            engine::Log::Warning("SocialSdk -> Init -> '{0}' cannot be read; logged out", path.string());
            fs::remove(path, ec);
        } else if (t->expiresUnix <= NowUnix()) {
            engine::Log::Info("SocialSdk -> Init -> the stored login expired; logged out");
            fs::remove(path, ec);
        } else {
            _token = std::move(*t);
        }
    }
    // The token is in place already, but until this runs IsLoggedIn answers false and LogIn
    // refuses.
    engine::Runtime::Current().MainThread().Post([this, done = std::move(done)] {
        _initialized = true;
        if (done) done();
    });
}

// Once the time has passed this turns false, yet the token stays in _token until Init, a new login
// or LogOut changes it.
bool SocialSdk::IsLoggedIn() const { return _initialized && _token && _token->expiresUnix > NowUnix(); }

void SocialSdk::SaveToken() const {
    if (_dataDir.empty()) return;
    auto path = fs::path(_dataDir) / TokenFileName;
    std::error_code ec;
    // No token means logged out, so the file goes too; otherwise the next Init would restore the
    // old login.
    if (!_token) {
        fs::remove(path, ec);
        return;
    }
    nlohmann::json doc{{"accessToken", _token->token},
                       {"userId", _token->userId},
                       {"permissions", _token->permissions},
                       {"expires", _token->expiresUnix}};
    std::string text = doc.dump();
    auto tmp = path.string() + ".tmp";
    // Mode 0600 creates the file readable and writable by its owner alone, as it holds the access
    // token.
    int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // A short write counts as a failure; the rename is then skipped and the former token file
    // stays.
    bool ok = fd >= 0 && write(fd, text.data(), text.size()) == ssize_t(text.size());
    if (fd >= 0) close(fd);
    if (ok) fs::rename(tmp, path, ec);
    if (!ok || ec) engine::Log::Warning("SocialSdk -> SaveToken -> cannot write '{0}'; the login lasts this run", path.string());
}

void SocialSdk::Finish(const SocialLoginResult& result) {
    // The callback is moved out and both members are cleared before it runs, so it can start a new
    // login without that one being taken for a second login at the same time.
    auto cb = std::move(_loginCallback);
    _loginCallback = nullptr;
    _pendingAnswer = nullptr;
    if (cb) cb(result);
}

void SocialSdk::LogIn(const std::vector<std::string>& permissions, std::function<void(const SocialLoginResult&)> callback) {
    auto& dispatcher = engine::Runtime::Current().MainThread();
    if (!_initialized || !_client) {
        // Posted, so the caller isn't called back while still inside LogIn.
        dispatcher.Post([callback] {
            SocialLoginResult r;
            r.error = "the social SDK is not initialised";
            if (callback) callback(r);
        });
        return;
    }
    if (_loginCallback) {
        // One login at a time: the earlier one is answered as cancelled.
        SocialLoginResult r;
        r.cancelled = true;
        // Runs the earlier callback here, before the new one is stored, and drops its pending
        // answer so that Answer no longer reaches it.
        Finish(r);
    }
    _loginCallback = std::move(callback);
    _client->Post("/Social/Profiles", nlohmann::json::object(), {}, [this, permissions](const BackendReply& reply) {
        // Empty when the login has been answered already, or when LogIn was given no callback;
        // nobody is asked then.
        if (!_loginCallback) return;
        std::vector<SocialProfileChoice> profiles;
        // A failed reply takes end() so that its data is not searched. An empty list is accepted
        // and reaches the prompt as it is.
        auto list = reply.ok ? reply.data.find("Profiles") : reply.data.end();
        if (!reply.ok || list == reply.data.end() || !list->is_array()) {
            SocialLoginResult r;
            r.error = reply.ok ? "the profile list has another form" : "the social service is unreachable: " + reply.error;
            Finish(r);
            return;
        }
        for (const auto& p : *list) {
            if (!p.is_object()) continue;
            SocialProfileChoice c;
            c.key = p.value("Key", "");
            c.name = p.value("Name", "");
            c.avatarUrl = p.value("Avatar", "");
            // Entries without a key are left out; a missing name or avatar just becomes an empty
            // text.
            if (!c.key.empty()) profiles.push_back(std::move(c));
        }
        // Kept as a member and also handed to the prompt, so either the dialog or a call to Answer
        // can complete the login.
        _pendingAnswer = [this](const SocialPromptAnswer& answer) {
            _pendingAnswer = nullptr;
            if (answer.kind == SocialPromptAnswer::Kind::Cancel) {
                SocialLoginResult r;
                r.cancelled = true;
                r.rawResult = R"({"cancelled":true})";
                Finish(r);
                return;
            }
            if (answer.kind == SocialPromptAnswer::Kind::Fail) {
                SocialLoginResult r;
                r.error = answer.error.empty() ? "the login failed" : answer.error;
                Finish(r);
                return;
            }
            _client->Post("/Social/Login", {{"Profile", answer.profile}, {"Permissions", answer.permissions}}, {},
                          [this](const BackendReply& reply) {
                              SocialLoginResult r;
                              // Renames the reply's members to those of the token file and passes
                              // them through ReadToken. A missing AccessToken becomes an empty
                              // text, which ReadToken refuses.
                              auto t = reply.ok ? ReadToken(nlohmann::json{{"accessToken", reply.data.value("AccessToken", "")},
                                                                           {"userId", reply.data.value("UserId", "")},
                                                                           {"permissions", reply.data.contains("Permissions") && reply.data["Permissions"].is_array() ? reply.data["Permissions"] : nlohmann::json::array()},
                                                                           {"expires", reply.data.value("Expires", int64_t(0))}}
                                                                  .dump())
                                                : std::nullopt;
                              // Error "denied" with message "try later" reads "denied: try later";
                              // without a message only the error is shown.
                              if (!reply.ok) r.error = reply.error + (reply.message.empty() ? "" : ": " + reply.message);
                              else if (!t) r.error = "the login answer has another form";
                              if (t) {
                                  // Stored and saved before Finish, so the callback already finds
                                  // the new token in place.
                                  _token = t;
                                  SaveToken();
                                  r.token = t;
                                  std::string granted;
                                  // Permissions email and friends give
                                  // {"granted":"email,friends"}.
                                  for (auto& p : t->permissions) granted += (granted.empty() ? "" : ",") + p;
                                  r.rawResult = "{\"granted\":\"" + granted + "\"}";
                              }
                              Finish(r);
                          });
        };
        // Comes after _pendingAnswer is set, so a prompt may answer from within Ask.
        if (_prompt) _prompt->Ask(profiles, permissions, _pendingAnswer);
    });
}

void SocialSdk::Answer(const SocialPromptAnswer& answer) {
    // Calls a copy, because the handler clears _pendingAnswer first and would otherwise destroy
    // the function that is running.
    if (auto pending = _pendingAnswer) pending(answer);
}

void SocialSdk::LogOut() {
    // Must precede SaveToken, which deletes the file only when there is no token. A login in
    // progress is not cancelled by this.
    _token.reset();
    SaveToken();
}

void SocialSdk::Graph(const std::string& path, const std::string& fields,
                      std::function<void(const SocialGraphResult&)> callback) {
    if (!_client || !_token) {
        engine::Runtime::Current().MainThread().Post([callback] {
            SocialGraphResult r;
            r.error = "not logged in";
            if (callback) callback(r);
        });
        return;
    }
    _client->Post("/Social/Graph", {{"AccessToken", _token->token}, {"Path", path}, {"Fields", fields}}, {},
                  [callback](const BackendReply& reply) {
                      SocialGraphResult r;
                      // Success sets only rawResult while a failure sets both texts, so callers
                      // must look at error to tell them apart.
                      if (reply.ok) r.rawResult = reply.data.dump();
                      else {
                          r.error = reply.error + (reply.message.empty() ? "" : ": " + reply.message);
                          // The network's error answer comes as a raw body too.
                          r.rawResult = nlohmann::json{{"error", {{"type", reply.error}, {"message", reply.message}}}}.dump();
                      }
                      if (callback) callback(r);
                  });
}

void SocialSdk::AppRequest(const std::string& message, const std::string& objectId) {
    engine::Log::Info("SocialSdk -> AppRequest -> message = '{0}' object = '{1}'", message, objectId);
    if (!_client || !_token) {
        engine::Log::Warning("SocialSdk -> AppRequest -> not logged in");
        return;
    }
    // The outcome is only logged; the caller gets no answer.
    _client->Post("/Social/AppRequest", {{"AccessToken", _token->token}, {"Message", message}, {"ObjectId", objectId}}, {},
                  [](const BackendReply& reply) {
                      if (reply.ok) engine::Log::Info("SocialSdk -> AppRequest -> sent '{0}'", reply.data.value("Request", ""));
                      else engine::Log::Warning("SocialSdk -> AppRequest -> failed: {0}", reply.error);
                  });
}

}  // namespace platform
