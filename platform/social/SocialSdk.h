#pragma once
// Our stand-in for the social network's client library, served by the game's backend: a login
// through our dialog (pick a profile, cancel, fail, fewer permissions), an access token with an
// expiry kept in a file only the user can read (so a login survives a restart), logout and graph
// reads. Answers arrive on the main thread, never inside the call. A runtime service.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/social/SocialAccessToken.h"
#include "platform/social/SocialLoginPrompt.h"

namespace platform {

class BackendClient;

struct SocialLoginResult {
    std::string error;  // empty unless it failed
    bool cancelled = false;
    std::optional<SocialAccessToken> token;
    std::string rawResult;  // never holds the token
};

struct SocialGraphResult {
    std::string error;
    bool cancelled = false;
    std::string rawResult;  // the record's JSON text
};

class SocialSdk {
public:
    static constexpr const char* TokenFileName = "social_token.json";
    static SocialSdk& Current();

    // Reads the token file of `dataDir`; `done` runs next frame. A garbled or expired file logs out.
    void Init(const std::string& dataDir, BackendClient& client, std::function<void()> done);
    bool IsInitialized() const { return _initialized; }
    bool IsLoggedIn() const;
    const std::optional<SocialAccessToken>& CurrentToken() const { return _token; }

    void LogIn(const std::vector<std::string>& permissions, std::function<void(const SocialLoginResult&)> callback);
    void LogOut();
    // GET `path` ("me" or a user id) with `fields`.
    void Graph(const std::string& path, const std::string& fields, std::function<void(const SocialGraphResult&)> callback);

    // An app request to the player's friends (an invitation, a gift of `objectId`); the answer is
    // only logged.
    void AppRequest(const std::string& message, const std::string& objectId);

    void SetPrompt(ISocialLoginPrompt* prompt) { _prompt = prompt; }
    ISocialLoginPrompt* Prompt() const { return _prompt; }
    // A login is waiting for the dialog's answer (which a script may give instead).
    bool HasPendingPrompt() const { return static_cast<bool>(_pendingAnswer); }
    void Answer(const SocialPromptAnswer& answer);

    // Reads a token file's text; none when garbled.
    static std::optional<SocialAccessToken> ReadToken(const std::string& text);

private:
    void Finish(const SocialLoginResult& result);
    void SaveToken() const;

    bool _initialized = false;
    std::string _dataDir;
    BackendClient* _client = nullptr;
    std::optional<SocialAccessToken> _token;
    ISocialLoginPrompt* _prompt = nullptr;
    std::function<void(const SocialPromptAnswer&)> _pendingAnswer;
    std::function<void(const SocialLoginResult&)> _loginCallback;
};

}  // namespace platform
