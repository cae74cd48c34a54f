/*
 * Lets a play script drive the leaderboard, the social login and the backend's clock. Register
 * ties each command word to AnyWords, which passes the words on unparsed, and to a handler that
 * picks the sub-command. The handlers start asynchronous calls and then run game frames through
 * FramesUntil and Settle, so that the next script line finds the answers in place. Nothing is
 * stored here between commands; the controllers and the backend client hold the state.
 */
#include "game/online/OnlineScriptCommands.h"

#include <chrono>
#include <functional>

#include "engine/core/Runtime.h"
#include "engine/script/ScriptCommands.h"
#include "game/online/FacebookController.h"
#include "game/online/OnlineSettings.h"
#include "game/online/PlayFabAuthController.h"
#include "game/online/PlayFabController.h"
#include "game/online/UILeaderboardScreen.h"
#include "platform/backend/BackendClient.h"
#include "platform/social/SocialSdk.h"

namespace game {

namespace {

using engine::ScriptResult;
using engine::ScriptWords;

struct Words {
    std::vector<std::string> words;
};

// Runs frames until `done` holds, the run ends, or 15 s of wall time passed.
bool FramesUntil(engine::ScriptContext& ctx, const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    // The condition is tested before the deadline, so one that already holds costs no frame, and
    // one met by the last frame still counts.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline || !ctx.Frame()) return false;
    }
    return true;
}

bool BackendIdle() { return !OnlineSettings::Client().busy(); }

// Two frames after the client is idle: the answers' own follow-up calls are queued by then.
bool Settle(engine::ScriptContext& ctx) {
    for (int i = 0; i < 8; ++i) {
        if (!FramesUntil(ctx, BackendIdle)) return false;
        if (!ctx.Frames(2)) return false;
        // Still idle after two more frames means no answer has started a further call; otherwise
        // another round begins, up to eight.
        if (BackendIdle()) return true;
    }
    return true;
}

std::optional<Words> AnyWords(const ScriptWords& w, std::string& error) {
    // Refusing an empty line here is what lets the handlers read `words[0]` without a check.
    if (w.empty()) {
        error = "a sub-command is missing";
        return std::nullopt;
    }
    return Words{w};
}

ScriptResult Leaderboard(engine::ScriptContext& ctx, const Words& a) {
    const std::string& sub = a.words[0];
    if (sub == "enable") {
        PlayFabController::SetIsEnable(true);
        auto* service = PlayFabController::Instance();
        if (!service) return ScriptResult::Fail("leaderboard enable: the service cannot be made");
        service->Login();
        // Login returns before the backend has answered, so success is seen by polling
        // IsAvailable; a timeout or the end of the run fails the line.
        if (!FramesUntil(ctx, [] { return PlayFabController::IsAvailable(); }))
            return ScriptResult::Fail("leaderboard enable: the backend login did not succeed");
        Settle(ctx);
        return ScriptResult::Next();
    }
    if (sub == "score") {
        std::string error;
        // The parser runs only with exactly two words and takes N from 1 to 100000; if it did not
        // run, `error` is still empty and the message uses its own text.
        auto n = a.words.size() == 2 ? engine::ScriptCommands::Integer(a.words[1], "N", 1, 100000, error) : std::nullopt;
        if (!n) return ScriptResult::Fail("leaderboard score N: " + (error.empty() ? std::string("N is missing") : error));
        if (!PlayFabController::IsAvailable()) return ScriptResult::Fail("leaderboard score: the leaderboard is not available");
        PlayFabController::Instance()->AddLeaderboardScore(int(*n), true);
        // The score must have been answered before the stats are asked for, else they could still
        // show the old value.
        Settle(ctx);
        PlayFabController::Instance()->LoadCurrentPlayerStats();
        Settle(ctx);
        return ScriptResult::Next();
    }
    if (sub == "open") {
        auto* placeholder = UILeaderboardScreen::Instance();
        if (!placeholder) return ScriptResult::Fail("leaderboard open: no leaderboard popup in the scene (start a game first)");
        // The scene may hold only a wrapper; Load then yields the real popup, or null when that
        // fails.
        UILeaderboardScreen* popup = placeholder->IsResourcesWrapper() ? placeholder->Load() : placeholder;
        if (!popup) return ScriptResult::Fail("leaderboard open: the leaderboard popup did not load");
        popup->Show(true, false);
        // The page asks for its rows when shown; its answers and the around-player one settle.
        if (!ctx.Frames(2)) return ScriptResult::Next();
        Settle(ctx);
        return ScriptResult::Next();
    }
    return ScriptResult::Fail("leaderboard: unknown sub-command '" + sub + "' (enable, score N, open)");
}

ScriptResult Social(engine::ScriptContext& ctx, const Words& a) {
    const std::string& sub = a.words[0];
    if (sub == "logout") {
        FacebookController::LogOut();
        Settle(ctx);
        return ScriptResult::Next();
    }
    if (sub != "login") return ScriptResult::Fail("social: unknown sub-command '" + sub + "' (login, logout)");
    std::string choice = a.words.size() > 1 ? a.words[1] : "anna";
    // Starting the SDK takes frames, so a first login waits for it before the prompt is touched.
    if (!FacebookController::IsInit()) {
        FacebookController::Initialize();
        if (!FramesUntil(ctx, [] { return FacebookController::IsInit(); }))
            return ScriptResult::Fail("social login: the social SDK did not start");
    }
    auto& sdk = platform::SocialSdk::Current();
    bool finished = false;
    if (!sdk.HasPendingPrompt()) FacebookController::LogIn([&finished](bool) { finished = true; });
    if (!FramesUntil(ctx, [&] { return sdk.HasPendingPrompt() || finished; }))
        return ScriptResult::Fail("social login: the login dialog did not come up");
    platform::SocialPromptAnswer answer;
    // `cancel` and `error` are reserved words; any other word is taken as the profile to pick.
    if (choice == "cancel") {
        answer.kind = platform::SocialPromptAnswer::Kind::Cancel;
    } else if (choice == "error") {
        answer.kind = platform::SocialPromptAnswer::Kind::Fail;
        answer.error = "the network refused the login";
    } else {
        answer.kind = platform::SocialPromptAnswer::Kind::Pick;
        answer.profile = choice;
        answer.permissions = FacebookController::Permissions();
    }
    sdk.Answer(answer);
    // The outcome is not checked: a cancelled or refused login is a valid result for a script,
    // which goes on to its next line.
    FramesUntil(ctx, [&] { return !FacebookController::WaitLogin(); });
    Settle(ctx);
    // A social login makes the leaderboard log in again (social account, else the device's): the
    // next line finds it back, unless that login fails.
    if (FacebookController::IsLogin() && PlayFabController::IsEnable()) {
        // Unlike in `leaderboard enable`, running out of time here does not fail the line.
        FramesUntil(ctx, [] { return PlayFabController::IsAvailable(); });
        Settle(ctx);
    }
    return ScriptResult::Next();
}

ScriptResult Backend(engine::ScriptContext& ctx, const Words& a) {
    std::string error;
    // Only `advance` with one more word reaches the parser, which takes 0 to 3650 days; another
    // form leaves `error` empty and gets `bad words`.
    auto days = a.words.size() == 2 && a.words[0] == "advance"
                    ? engine::ScriptCommands::Number(a.words[1], "DAYS", 0, 3650, error)
                    : std::nullopt;
    if (!days) return ScriptResult::Fail("backend advance DAYS: " + (error.empty() ? std::string("bad words") : error));
    bool done = false, ok = false;
    std::string message;
    OnlineSettings::Client().Post("/Admin/AdvanceClock", {{"Days", *days}}, {},
                                  [&](const platform::BackendReply& r) {
                                      done = true;
                                      ok = r.ok;
                                      message = r.error + " " + r.message;
                                  });
    if (!FramesUntil(ctx, [&] { return done; }) || !ok)
        return ScriptResult::Fail("backend advance: the backend refused (" + message + ")");
    // Moving the clock can change what the backend holds for the player, so the stats are read
    // again when the leaderboard is in use.
    if (auto* service = PlayFabController::Instance(); service && PlayFabController::IsAvailable()) {
        service->LoadCurrentPlayerStats();
        Settle(ctx);
    }
    return ScriptResult::Next();
}

}  // namespace

void OnlineScriptCommands::Register(engine::ScriptCommands& commands) {
    commands.Register<Words>("leaderboard", "leaderboard enable|score N|open", AnyWords, Leaderboard);
    commands.Register<Words>("social", "social login [PROFILE|cancel|error]|logout", AnyWords, Social);
    commands.Register<Words>("backend", "backend advance DAYS", AnyWords, Backend);
}

}  // namespace game
