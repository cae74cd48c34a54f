/*
 * Sends the leaderboard and statistics requests and turns the replies into typed rows. Direct
 * calls build a body and go through PlayFabRequest::Send, the four list requests by way of
 * Leaderboard; the others run a server function through CloudScript, which unwraps its result.
 * Each public request first asks PlayFabController::IsAvailable, directly or through Leaderboard,
 * and answers at once with the failure value if it is false. Reply handlers return whether they
 * accepted the data and run the callback only when they did. No state is kept between calls.
 */
#include "game/online/PlayFabLeaderboardController.h"

#include "engine/core/Log.h"
#include "game/online/OnlineJson.h"
#include "game/online/PlayFabController.h"
#include "game/online/PlayFabRequest.h"

namespace game {

namespace {
const char* const Class = "PlayFabLeaderboardController";
// Upper limit on the entries accepted in one reply. A list of 1001 is refused as a whole, not cut
// to 1000.
constexpr size_t MaxRows = 1000;
}  // namespace

// Asks for just the display name and avatar address with each row. The direct requests and the
// getLeaderboard function share it, so their rows carry the same profile fields.
nlohmann::json PlayFabLeaderboardController::ProfileConstraints() {
    return {{"ShowDisplayName", true}, {"ShowAvatarUrl", true}, {"ShowCreated", false}, {"ShowLastLogin", false},
            {"ShowLocations", false},  {"ShowStatistics", false}, {"ShowTags", false}};
}

// Reads one page of rows, for the direct replies and the server function alike. It is all or
// nothing: a single unreadable entry makes it false. By then rows may already hold the entries
// before it, so callers must not use the outputs after false.
bool PlayFabLeaderboardController::ReadLeaderboard(const nlohmann::json& data, std::vector<PlayerLeaderboardEntry>& rows,
                                                   std::optional<engine::DateTime>& nextReset, int& version) {
    rows.clear();
    // A server function can return null as its result, and that is refused here.
    if (!data.is_object()) return false;
    auto list = data.find("Leaderboard");
    if (list == data.end() || !list->is_array() || list->size() > MaxRows) return false;
    for (const auto& e : *list) {
        auto entry = PlayerLeaderboardEntry::FromJson(e);
        if (!entry) return false;
        rows.push_back(std::move(*entry));
    }
    version = 0;
    return OnlineJson::Date(data, "NextReset", nextReset) && OnlineJson::Int(data, "Version", version);
}

// Common path of the four direct list requests. Failure is reported as two empty values and
// version -1, while an empty leaderboard is a success with an empty list. Callers should test the
// first argument, not the number of rows.
void PlayFabLeaderboardController::Leaderboard(const std::string& operation, const std::string& path,
                                               nlohmann::json body, LeaderboardCallback callback) {
    if (!PlayFabController::IsAvailable()) {
        if (callback) callback(std::nullopt, std::nullopt, -1);
        return;
    }
    PlayFabRequest::Send(Class, operation, path, std::move(body),
                         [callback](const nlohmann::json& d) {
                             std::vector<PlayerLeaderboardEntry> rows;
                             std::optional<engine::DateTime> reset;
                             int version = 0;
                             // Returns before the callback runs, so a malformed reply isn't
                             // reported as a success.
                             if (!ReadLeaderboard(d, rows, reset, version)) return false;
                             if (callback) callback(rows, reset, version);
                             return true;
                         },
                         [callback] {
                             if (callback) callback(std::nullopt, std::nullopt, -1);
                         });
}

namespace {
nlohmann::json Request(const std::string& name, int count, std::optional<int> version) {
    nlohmann::json body{{"StatisticName", name}, {"MaxResultsCount", count},
                        {"ProfileConstraints", PlayFabLeaderboardController::ProfileConstraints()}};
    // Version is left out when the caller gives none, instead of being sent as null or 0; 0 would
    // be a version number of its own.
    if (version) body["Version"] = *version;
    return body;
}
}  // namespace

void PlayFabLeaderboardController::GetLeaderboard(const std::string& statisticName, int count,
                                                  std::optional<int> version, LeaderboardCallback callback) {
    auto body = Request(statisticName, count, version);
    // Rows are counted from the top. The requests around the player leave this field out, because
    // there the player's own place sets the window.
    body["StartPosition"] = 0;
    Leaderboard("GetLeaderboard", "/Client/GetLeaderboard", std::move(body), std::move(callback));
}

void PlayFabLeaderboardController::GetLeaderboardAroundPlayer(const std::string& statisticName, int count,
                                                              std::optional<int> version, LeaderboardCallback callback) {
    Leaderboard("GetLeaderboardAroundPlayer", "/Client/GetLeaderboardAroundPlayer", Request(statisticName, count, version),
                std::move(callback));
}

void PlayFabLeaderboardController::GetFriendLeaderboard(const std::string& statisticName, int count,
                                                        std::optional<int> version, bool includeFacebook,
                                                        LeaderboardCallback callback) {
    auto body = Request(statisticName, count, version);
    body["StartPosition"] = 0;
    // The friend requests differ from the plain ones in this flag, which they set whether it is
    // true or false.
    body["IncludeFacebookFriends"] = includeFacebook;
    Leaderboard("GetFriendLeaderboard", "/Client/GetFriendLeaderboard", std::move(body), std::move(callback));
}

void PlayFabLeaderboardController::GetFriendLeaderboardAroundPlayer(const std::string& statisticName, int count,
                                                                    std::optional<int> version, bool includeFacebook,
                                                                    LeaderboardCallback callback) {
    auto body = Request(statisticName, count, version);
    body["IncludeFacebookFriends"] = includeFacebook;
    Leaderboard("GetFriendLeaderboardAroundPlayer", "/Client/GetFriendLeaderboardAroundPlayer", std::move(body),
                std::move(callback));
}

// Runs a named server function and passes only its FunctionResult to onOk. It makes no
// availability check, so each caller does that first, and onOk must hold a function because it is
// called without a test.
void PlayFabLeaderboardController::CloudScript(const std::string& operation, const std::string& function,
                                               nlohmann::json args, std::function<bool(const nlohmann::json&)> onOk,
                                               std::function<void()> onFail) {
    nlohmann::json body{{"FunctionName", function}, {"FunctionParameter", std::move(args)}, {"GeneratePlayStreamEvent", true}};
    PlayFabRequest::Send(Class, operation, "/Client/ExecuteCloudScript", std::move(body),
                         [onOk](const nlohmann::json& d) {
                             auto result = d.find("FunctionResult");
                             // A reply without FunctionResult is not accepted. A result that is
                             // present but null does go to onOk, which decides whether null will
                             // do.
                             if (result == d.end()) return false;
                             return onOk(*result);
                         },
                         std::move(onFail));
}

void PlayFabLeaderboardController::GetCustomLeaderboard(const std::string& statisticName, int count,
                                                        std::optional<int> version, LeaderboardCallback callback) {
    if (!PlayFabController::IsAvailable()) {
        if (callback) callback(std::nullopt, std::nullopt, -1);
        return;
    }
    nlohmann::json args{{"statisticName", statisticName},
                        {"maxResultsCount", count},
                        {"version", version ? nlohmann::json(*version) : nlohmann::json()},
                        {"profileConstraints", ProfileConstraints()}};
    CloudScript("GetCustomLeaderboard", "getLeaderboard", std::move(args),
                [callback](const nlohmann::json& r) {
                    std::vector<PlayerLeaderboardEntry> rows;
                    std::optional<engine::DateTime> reset;
                    int v = 0;
                    if (!ReadLeaderboard(r, rows, reset, v)) return false;
                    if (callback) callback(rows, reset, v);
                    return true;
                },
                [callback] {
                    if (callback) callback(std::nullopt, std::nullopt, -1);
                });
}

// Fetches the player's own rows for two versions of the statistic. PlayFabController takes the
// first as the current week and the second as the previous one, so asking for fewer would leave it
// without a row to reward.
void PlayFabLeaderboardController::GetPlayerLeaderboard(
    const std::string& statisticName, std::function<void(std::optional<LeaderboardStatsData>)> callback) {
    if (!PlayFabController::IsAvailable()) {
        if (callback) callback(std::nullopt);
        return;
    }
    CloudScript("GetPlayerLeaderboard", "getPlayerLeaderboard", {{"statisticName", statisticName}, {"countVersions", 2}},
                [callback](const nlohmann::json& r) {
                    auto data = LeaderboardStatsData::FromJson(r);
                    if (!data) return false;
                    if (callback) callback(data);
                    return true;
                },
                [callback] {
                    if (callback) callback(std::nullopt);
                });
}

// Reads the player's statistics without naming any. A player with none gets an empty list; no
// value at all means the request failed or a reply entry could not be read.
void PlayFabLeaderboardController::GetPlayerStatistics(
    std::function<void(std::optional<std::vector<StatisticValue>>)> callback) {
    if (!PlayFabController::IsAvailable()) {
        if (callback) callback(std::nullopt);
        return;
    }
    // The body is an explicit empty object, since a default json value would be sent as null.
    PlayFabRequest::Send(Class, "GetPlayerStatistics", "/Client/GetPlayerStatistics", nlohmann::json::object(),
                         [callback](const nlohmann::json& d) {
                             auto list = d.find("Statistics");
                             if (list == d.end() || !list->is_array() || list->size() > MaxRows) return false;
                             std::vector<StatisticValue> out;
                             for (const auto& s : *list) {
                                 auto v = StatisticValue::FromJson(s);
                                 if (!v) return false;
                                 out.push_back(*v);
                             }
                             if (callback) callback(out);
                             return true;
                         },
                         [callback] {
                             if (callback) callback(std::nullopt);
                         });
}

// Wraps one value as a one-entry list, so that all updates go through the list version below with
// its availability check.
void PlayFabLeaderboardController::UpdatePlayerStatistics(const std::string& statisticName, int value,
                                                          BoolCallback callback) {
    UpdatePlayerStatistics(std::vector<StatisticValue>{{statisticName, value, 0}}, std::move(callback));
}

void PlayFabLeaderboardController::UpdatePlayerStatistics(const std::string& statisticName,
                                                          const std::vector<int>& values, BoolCallback callback) {
    std::vector<StatisticValue> updates;
    // Each value becomes its own entry under the same name: {5, 7} is sent as two updates of one
    // statistic, not as a sum of 12.
    for (int v : values) updates.push_back({statisticName, v, 0});
    UpdatePlayerStatistics(updates, std::move(callback));
}

void PlayFabLeaderboardController::UpdatePlayerStatistics(const std::vector<StatisticValue>& updates,
                                                          BoolCallback callback) {
    if (!PlayFabController::IsAvailable()) {
        if (callback) callback(false);
        return;
    }
    // Starts as an array so that an empty update list is sent as [] and not as null.
    nlohmann::json list = nlohmann::json::array();
    // Only the name and value are sent; the third field of StatisticValue, set to 0 by the other
    // two versions, stays behind.
    for (const auto& u : updates) list.push_back({{"StatisticName", u.StatisticName}, {"Value", u.Value}});
    PlayFabRequest::Send(Class, "UpdatePlayerStatistics", "/Client/UpdatePlayerStatistics", {{"Statistics", list}},
                         [callback](const nlohmann::json&) {
                             if (callback) callback(true);
                             return true;
                         },
                         [callback] {
                             if (callback) callback(false);
                         });
}

// Has the server function clear the named statistic. Any FunctionResult counts as success, null
// included, because the handler doesn't read it.
void PlayFabLeaderboardController::ClearPlayerStatistic(const std::string& statisticName, BoolCallback callback) {
    if (!PlayFabController::IsAvailable()) {
        if (callback) callback(false);
        return;
    }
    CloudScript("ClearPlayerStatistic", "clearPlayerStatistic", {{"statisticName", statisticName}},
                [callback](const nlohmann::json&) {
                    if (callback) callback(true);
                    return true;
                },
                [callback] {
                    if (callback) callback(false);
                });
}

}  // namespace game
