/*
 * Runs the weekly leaderboard on top of the account and leaderboard request classes. Switches,
 * counters, the reward table and the events live in one State held by the current runtime, so
 * static calls work without an instance; the player's rows and the login steps belong to the
 * component. Facebook events start the login chain, and a login loads the rows. App events feed
 * points into the pending counter, which LocationFinish or LevelEnd sends. Nearly every path
 * depends on IsEnable, and IsAvailable adds the need for a backend session.
 */
#include "game/online/PlayFabController.h"

#include "engine/json/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/config/RemoteConfigValues.h"
#include "game/core/AppEventsController.h"
#include "game/core/PrefsManager.h"
#include "game/online/FacebookController.h"
#include "game/online/OnlineJson.h"
#include "game/online/PlayFabAuthController.h"
#include "game/online/PlayFabLeaderboardController.h"

namespace game {

PlayFabController::State& PlayFabController::S() { return engine::Runtime::Current().Singletons().Get<State>(); }

engine::Event<>& PlayFabController::onLogin() { return S().onLogin; }
engine::Event<>& PlayFabController::onLogout() { return S().onLogout; }
engine::Event<>& PlayFabController::onLink() { return S().onLink; }
engine::Event<>& PlayFabController::onSetPlayerInfo() { return S().onSetPlayerInfo; }
bool PlayFabController::EnableLogs() { return S().enableLogs; }
void PlayFabController::SetEnableLogs(bool value) { S().enableLogs = value; }

// Reads the stored switch once and then answers from State. Clearing enableRead, as OnWake and
// InitializeIfEnable do, is what forces a new read of the store.
bool PlayFabController::IsEnable() {
    auto& s = S();
    if (!s.enableRead) {
        s.enableRead = true;
        s.isEnable = PrefsManager::GetBool(EPrefsKey::playfab_enable, false, false);
    }
    return s.isEnable;
}

void PlayFabController::SetIsEnable(bool value) {
    // Marked as read before the value is set, so the next IsEnable keeps this value instead of
    // loading the stored one over it.
    S().enableRead = true;
    S().isEnable = value;
    PrefsManager::SetBool(EPrefsKey::playfab_enable, value, false, true);
}

bool PlayFabController::IsAvailable() { return IsEnable() && PlayFabAuthController::IsLogin(); }

namespace {
// A stored counter below 0 reads as 0, with a warning (one of another kind is the store's warning
// and its default, 0).
int ReadCounter(EPrefsKey key) {
    int v = PrefsManager::GetInt(key, 0, false);
    // Callers cache this result and take anything below 0 as "not read yet". Handing back a stored
    // -5 would send them to the store again at each call, so 0 settles the cache.
    if (v < 0) {
        engine::Log::Warning("PlayFabController -> '{0}' is '{1}', below 0; 0 is used", engine::EnumToString(key), v);
        return 0;
    }
    return v;
}
}  // namespace

// Points already sent to the backend, as opposed to the pending ones in TempScores. The field
// starts at -1, which means it must still be loaded; ClearData puts it back to -1.
int PlayFabController::GetScores() {
    if (S().getScores < 0) S().getScores = ReadCounter(EPrefsKey::playfab_get_scores);
    return S().getScores;
}

void PlayFabController::SetGetScores(int value) {
    S().getScores = value;
    PrefsManager::SetInt(EPrefsKey::playfab_get_scores, value, false, true);
}

// Points earned but not yet sent, cached the same way as GetScores. They are written to the store
// at each change, so a restart before the upload keeps them.
int PlayFabController::TempScores() {
    if (S().tempScores < 0) S().tempScores = ReadCounter(EPrefsKey::leaderboard_temp_scores);
    return S().tempScores;
}

void PlayFabController::SetTempScores(int value) {
    S().tempScores = value;
    PrefsManager::SetInt(EPrefsKey::leaderboard_temp_scores, value, false, true);
}

bool PlayFabController::UseTestLeaderboard() {
    auto& s = S();
    if (!s.loadTestLeaderboard) {
        s.loadTestLeaderboard = true;
        s.useTestLeaderboard = PrefsManager::GetBool(EPrefsKey::playfab_dev, false, false);
    }
    return s.useTestLeaderboard;
}

void PlayFabController::SetUseTestLeaderboard(bool value) {
    S().loadTestLeaderboard = true;
    S().useTestLeaderboard = value;
    PrefsManager::SetBool(EPrefsKey::playfab_dev, value, false, true);
}

int PlayFabController::UseTestPositionAndShowRewardScreen() { return S().useTestPosition; }

void PlayFabController::SetUseTestPositionAndShowRewardScreen(int value) {
    S().useTestPosition = value;
    // Resets the claim mark of the previous row's week. A negative value marks that Version as
    // claimed; 0 or more clears the mark, so CheckRewardForLeaderboard can offer the reward for it
    // again. Without a previous row there is no Version to key the mark by, and just the number is
    // kept.
    auto* self = Instance();
    if (self && self->PreviousLeaderboardUserStats)
        PrefsManager::SetBool(EPrefsKey::leaderboard_claim_reward, std::to_string(self->PreviousLeaderboardUserStats->Version),
                              value < 0, false, true);
}

std::string PlayFabController::GetLeaderboardWeeklyName() {
    return UseTestLeaderboard() ? StatisticTestLeaderboardWeeklyName : LeaderboardWeeklyName;
}

// Turns the JSON object into a map sorted by number, an order the reward lookup relies on. One bad
// entry refuses the whole table, so a lookup can't run on half of the bounds.
std::optional<std::map<int, std::string>> PlayFabController::ParseRewardTable(const std::string& text) {
    nlohmann::json doc;
    std::string parseError;
    engine::JsonReader::TryParse(text, doc, parseError);
    if (!doc.is_object()) {
        // Empty text gives no table either, but without a warning.
        if (!text.empty()) engine::Log::Warning("PlayFabController -> LeaderboardRewards -> the table is not a JSON object");
        return std::nullopt;
    }
    std::map<int, std::string> table;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        char* end = nullptr;
        long key = std::strtol(it.key().c_str(), &end, 10);
        // The empty key needs its own test: strtol stops at once on it, and *end is then '\0' as
        // after a good number. "12a" fails because end stops at 'a'. A number too large for long
        // is clamped by strtol and so fails the upper limit, which also keeps the cast to int
        // exact. The key -1 is let through as the fallback entry.
        if (it.key().empty() || *end != '\0' || key < -1 || key > 1000000 || !it.value().is_string()) {
            engine::Log::Warning("PlayFabController -> LeaderboardRewards -> entry '{0}' is not position -> reward id",
                                 it.key());
            return std::nullopt;
        }
        table[int(key)] = it.value().get<std::string>();
    }
    return table;
}

// Once a table has been read it stays in State, so a remote value that changes later isn't picked
// up. An empty object counts as read: it gives a table without rewards, not a missing one.
const std::optional<std::map<int, std::string>>& PlayFabController::LeaderboardRewards() {
    auto& s = S();
    // A table that cannot be read is tried again at the next read.
    if (!s.rewards) s.rewards = ParseRewardTable(RemoteConfigValues::leaderboard_rewards());
    return s.rewards;
}

std::optional<std::string> PlayFabController::GetLeaderboardReward(int position, int score) {
    if (const std::string* id = LeaderboardRewardId(position, score)) return *id;
    return std::nullopt;
}

std::optional<std::string> PlayFabController::GetLeaderboardReward(int position, int score,
                                                                   const std::map<int, std::string>& table) {
    if (const std::string* id = LeaderboardRewardId(position, score, table)) return *id;
    return std::nullopt;
}

// The pointer leads into the table kept in State, which lets a list ask for each row without
// copying a string. It is null when no table could be read or no entry fits.
const std::string* PlayFabController::LeaderboardRewardId(int position, int score) {
    const auto& table = LeaderboardRewards();
    return table ? LeaderboardRewardId(position, score, *table) : nullptr;
}

// Positions count from 0 and each positive key is a bound just above the places it covers. With
// {1: a, 3: b, -1: c}, position 0 gives a, positions 1 and 2 give b, and position 3 falls through
// to c. A score of 9 gives nothing at any position, since the minimum is 10. The result points
// into the given table and lasts no longer than it does.
const std::string* PlayFabController::LeaderboardRewardId(int position, int score, const std::map<int, std::string>& table) {
    if (score < _minScoreForReward) return nullptr;
    // The map runs in ascending order, so the first key above the position is the tightest bound.
    // Position -1 skips the loop; otherwise key 1 would match it and give the top reward.
    if (position != -1)
        for (const auto& [key, reward] : table)
            if (key > position && key > 0) return &reward;
    auto any = table.find(-1);
    if (any != table.end()) return &any->second;
    return nullptr;
}

void PlayFabController::InitializeIfEnable() {
    // Drops the cached switch so that the value now in the store decides whether to log in.
    S().enableRead = false;
    // The service is made here (after the social SDK started) and logs in when switched on.
    auto* self = Instance();
    if (self && IsEnable()) self->Login();
}

bool PlayFabController::CanInitialize(const LevelItem* levelItem, bool canAskAgain) {
    if (!levelItem || IsEnable()) return false;
    // What counts is that the key exists, not its value. ShowRequest writes it, so afterwards the
    // question comes up again only with canAskAgain.
    return !PrefsManager::HasKey(EPrefsKey::playfab_ask_for_enable) || canAskAgain;
}

void PlayFabController::ShowRequest() {
    PrefsManager::SetBool(EPrefsKey::playfab_ask_for_enable, true, false, true);
    // The question's answer only reaches analytics; it never switches the leaderboard on.
    engine::Log::Info("PlayFabController -> ShowRequest -> the leaderboard question is asked");
}

// True once the sent points reach 75, until the message is marked as shown. With setAsShown false
// the caller can test without using up the one showing. Pending points don't count: 70 sent and 10
// pending is still false.
bool PlayFabController::CheckFirstScoresInfo(bool setAsShown) {
    if (!IsAvailable() || PrefsManager::HasKey(EPrefsKey::playfab_first_scores_info)) return false;
    if (GetScores() < 75) return false;
    if (setAsShown) PrefsManager::SetBool(EPrefsKey::playfab_first_scores_info, true, false, true);
    return true;
}

void PlayFabController::ClearCurrentPlayerStats(std::function<void(bool)> callback) {
    if (!IsAvailable()) return;
    PlayFabLeaderboardController::ClearPlayerStatistic(GetLeaderboardWeeklyName(), std::move(callback));
}

bool PlayFabController::TryGetLeaderboardScore(EAppEvent action, int& score) {
    auto& table = S().scores;
    auto it = table.find(action);
    score = it == table.end() ? 0 : it->second;
    return it != table.end();
}

// Adds to the pending counter, and sends it at once when upload is set. Points earned while the
// service is off or logged out are dropped, not saved for later.
void PlayFabController::AddLeaderboardScore(int value, bool upload) {
    if (value <= 0 || !IsAvailable()) return;
    SetTempScores(TempScores() + value);
    if (upload) UploadLeaderboardTempScore(nullptr);
    AppEventsController::LogAction(EAppEvent::Leaderboard_AddScore, value);
}

void PlayFabController::UploadLeaderboardTempScore(std::function<void()> callback) {
    int t = TempScores();
    if (t <= 0) {
        if (callback) callback();
        return;
    }
    // The points move to the sent counter before the request goes out, so a second call meanwhile
    // finds 0 pending and can't send them twice.
    SetTempScores(0);
    SetGetScores(GetScores() + t);
    UploadLeaderboardScore(t, [t, callback](bool ok) {
        if (!ok) {
            // Undone by difference, not by restoring old values, because more points may have come
            // in during the request. With 30 pending and 100 sent, the counters become 0 and 130;
            // if 5 more are earned and the request fails, they end at 35 and 100.
            SetGetScores(GetScores() - t);
            SetTempScores(TempScores() + t);
        }
        if (callback) callback();
    });
}

// The value is the amount to send now, not the player's total; UploadLeaderboardTempScore passes
// just the points it took from the pending counter.
void PlayFabController::UploadLeaderboardScore(int value, std::function<void(bool)> callback) {
    PlayFabLeaderboardController::UpdatePlayerStatistics(GetLeaderboardWeeklyName(), value, [value, callback](bool ok) {
        if (ok) engine::Log::Info("PlayFabController -> UploadLeaderboardScore: value = {0}", value);
        if (callback) callback(ok);
    });
}

void PlayFabController::LoadCurrentPlayerStats() {
    if (!IsAvailable()) return;
    engine::Ref<PlayFabController> self(this);
    PlayFabLeaderboardController::GetPlayerLeaderboard(GetLeaderboardWeeklyName(), [self](std::optional<LeaderboardStatsData> d) {
        PlayFabController* me = self.get();
        // A failed or incomplete reply, or one that arrives when the component is gone or
        // inactive, leaves the rows as they were. An empty Stats list is a valid answer and clears
        // both rows below.
        if (!me || !me->isActiveAndEnabled() || !d || !d->Stats || !d->PlayerProfile) return;
        const auto& stats = *d->Stats;
        if (!stats.empty()) {
            me->CurrentLeaderboardUserStats = LeaderboardItemData(stats[0], *d->PlayerProfile, *d);
            // The backend's score replaces the local count of sent points.
            SetGetScores(me->CurrentLeaderboardUserStats->Score);
        } else {
            me->CurrentLeaderboardUserStats.reset();
        }
        if (stats.size() >= 2) me->PreviousLeaderboardUserStats = LeaderboardItemData(stats[1], *d->PlayerProfile, *d);
        else me->PreviousLeaderboardUserStats.reset();
    });
}

bool PlayFabController::CheckRewardForLeaderboard() {
    if (!IsEnable() || !PreviousLeaderboardUserStats) return false;
    const auto& prev = *PreviousLeaderboardUserStats;
    if (prev.Score < 0 || prev.Version < 0) return false;
    // Past the reset time the kept rows are a week behind, so the "previous" row is no longer last
    // week's. New rows are requested and the answer is false for now; a later call decides on the
    // fresh ones.
    if (CurrentLeaderboardUserStats && CurrentLeaderboardUserStats->ResetTime &&
        *CurrentLeaderboardUserStats->ResetTime <= engine::Runtime::Current().Clock().NowUtc()) {
        LoadCurrentPlayerStats();
        return false;
    }
    // The claim mark is stored per leaderboard Version, so claiming one week leaves the next
    // week's reward open.
    if (PrefsManager::GetBool(EPrefsKey::leaderboard_claim_reward, std::to_string(prev.Version), false)) return false;
    return GetLeaderboardReward(prev.Position, prev.Score).has_value();
}

// Login chain.

void PlayFabController::Login() {
    // An open session ends the call here, which is why OnFacebookLogin has to log out first.
    if (PlayFabAuthController::IsLogin()) return;
    engine::Ref<PlayFabController> self(this);
    // The fallback path, used without a Facebook session or when the login with it fails. It may
    // create the account, while LoginWithFacebook passes create as false, so an unknown Facebook
    // identity ends up here and is then linked to the device's account.
    auto devicePath = [self] {
        if (auto* me = self.get())
            me->LoginWithDeviceId(true, [self](bool ok) {
                auto* me = self.get();
                if (!ok || !me) return;
                me->LinkFacebook(true);
                me->OnPlayFabLogin();
            });
    };
    if (FacebookController::IsLogin()) {
        LoginWithFacebook([self, devicePath](bool ok) {
            auto* me = self.get();
            if (!me) return;
            if (ok) {
                me->LinkDeviceId(true);
                me->OnPlayFabLogin();
            } else {
                devicePath();
            }
        });
        return;
    }
    devicePath();
}

// The return value tells whether a request was started, not whether the login worked; that comes
// through the callback. Without a token the callback gets false before this returns.
bool PlayFabController::LoginWithFacebook(std::function<void(bool)> callback) {
    auto token = FacebookController::AccessToken();
    if (!token) {
        if (callback) callback(false);
        return false;
    }
    PlayFabAuthController::LoginWithFacebook(token->token, false, std::move(callback));
    return true;
}

bool PlayFabController::LoginWithDeviceId(bool createUser, std::function<void(bool)> callback) {
    PlayFabAuthController::LoginWithDeviceId(createUser, std::move(callback));
    return true;
}

// Listeners are told first, then the rows are requested, so during onLogin the rows are still
// those from before this login.
void PlayFabController::OnPlayFabLogin() {
    onLogin().Invoke();
    LoadCurrentPlayerStats();
}

void PlayFabController::LinkDeviceId(bool force) {
    if (!PlayFabAuthController::IsLogin()) return;
    engine::Ref<PlayFabController> self(this);
    PlayFabAuthController::LinkWithDeviceId(force, [self](bool ok) {
        auto* me = self.get();
        if (!ok || !me) return;
        me->SetFacebookUserInfo();
        onLink().Invoke();
    });
}

// Links the Facebook identity to the session's account. If a forced link fails, the account's
// present Facebook link is removed and the link is tried once more with force false. That second
// try stops at the check on force, so a lasting failure can't loop.
void PlayFabController::LinkFacebook(bool force) {
    auto token = FacebookController::AccessToken();
    if (!FacebookController::IsLogin() || !token) return;
    engine::Ref<PlayFabController> self(this);
    PlayFabAuthController::LinkFacebook(token->token, force, [self, force](bool ok) {
        auto* me = self.get();
        if (!me) return;
        if (ok) {
            me->SetFacebookUserInfo();
            onLink().Invoke();
            return;
        }
        if (!force) return;
        PlayFabAuthController::UnlinkFacebook([self](bool unlinked) {
            if (auto* me = self.get(); me && unlinked) me->LinkFacebook(false);
        });
    });
}

// Copies the Facebook name and picture address to the backend account. It runs after either kind
// of link succeeds, and onSetPlayerInfo fires only when both updates were accepted.
void PlayFabController::SetFacebookUserInfo() {
    if (!FacebookController::IsLogin() || !PlayFabAuthController::IsLogin()) return;
    FacebookController::GetUserInfo([](std::optional<FBUserInfo> info) {
        if (!info) return;
        PlayFabAuthController::SetAccountInfo(info->Name, info->Picture.Data.Url, [](bool ok) {
            if (ok) onSetPlayerInfo().Invoke();
        });
    });
}

void PlayFabController::Logout() {
    if (!PlayFabAuthController::IsLogin()) return;
    // The session is closed before the event, so listeners that ask IsLogin see the new state.
    PlayFabAuthController::LogOut();
    onLogout().Invoke();
}

void PlayFabController::OnFacebookInitialize() {
    if (IsEnable() && FacebookController::IsLogin()) OnFacebookLogin();
}

void PlayFabController::OnFacebookLogin() {
    if (!IsEnable()) return;
    // Ends a session opened with the device id, so that Login can start over with the Facebook
    // identity.
    Logout();
    Login();
}

void PlayFabController::LogResult(const std::string& o, const std::string& m, const nlohmann::json& result) {
    if (EnableLogs()) engine::Log::Info("{0} -> {1} -> OnSuccess -> {2}", o, m, OnlineJson::Redacted(result).dump());
    else engine::Log::Info("{0} -> {1} -> OnSuccess", o, m);
}

// With logs on, a failure is an error with status and message; with logs off it is a warning that
// only names the operation.
void PlayFabController::LogError(const std::string& o, const std::string& m, const platform::BackendReply& error) {
    if (EnableLogs())
        engine::Log::Error("{0} -> {1} -> OnFailure -> {2}", o, m,
                           nlohmann::json{{"status", error.status}, {"error", error.error}, {"errorMessage", error.message}}
                               .dump());
    else engine::Log::Warning("{0} -> {1} -> OnFailure", o, m);
}

// Lifecycle.

void PlayFabController::OnWake() {
    CreatedComponentSingleton::OnWake();
    // A duplicate component stops here: it subscribes to nothing, and _subscribed stays false so
    // that OnDestroyed has nothing to remove.
    if (!IsInstance()) return;
    SetDontDestroy();
    FacebookController::onInitialize().Add(this, &PlayFabController::OnFacebookInitialize);
    FacebookController::onLogin().Add(this, &PlayFabController::OnFacebookLogin);
    AppEventsController::onHappenedGlobalAction().Add(this, &PlayFabController::OnAppEvent);
    _subscribed = true;
    S().enableRead = false;
    IsEnable();
}

void PlayFabController::OnDestroyed() {
    // At shutdown the runtime may already be gone, and then the events are left alone.
    if (_subscribed && engine::Runtime::HasCurrent()) {
        FacebookController::onInitialize().Remove(this, &PlayFabController::OnFacebookInitialize);
        FacebookController::onLogin().Remove(this, &PlayFabController::OnFacebookLogin);
        AppEventsController::onHappenedGlobalAction().Remove(this, &PlayFabController::OnAppEvent);
    }
    CreatedComponentSingleton::OnDestroyed();
}

void PlayFabController::OnAppEvent(EAppEvent action, const std::any&) {
    if (!IsEnable()) return;
    if (action == EAppEvent::ClearData) {
        CurrentLeaderboardUserStats.reset();
        PreviousLeaderboardUserStats.reset();
        S().getScores = -1;
        S().tempScores = -1;
        engine::Ref<PlayFabController> self(this);
        // Must come before SetIsEnable(false), since the clear request is refused once the switch
        // is off. Logout waits for the reply because the request needs the session.
        ClearCurrentPlayerStats([self](bool) {
            if (auto* me = self.get()) me->Logout();
        });
        SetIsEnable(false);
        return;
    }
    int score = 0;
    // Points are added before the upload below, so those given for LevelEnd itself leave with the
    // same request.
    if (TryGetLeaderboardScore(action, score)) AddLeaderboardScore(score, false);
    if (action == EAppEvent::OpenGameInDiffDay) LoadCurrentPlayerStats();
    else if (action == EAppEvent::LocationFinish || action == EAppEvent::LevelEnd) UploadLeaderboardTempScore(nullptr);
}

}  // namespace game
