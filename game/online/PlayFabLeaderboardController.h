/*
 * Declares static calls that fetch leaderboards and read or write the player's statistics, with
 * results delivered through callbacks. The class has no data members, so nothing is remembered
 * between two requests. The five leaderboard calls share one callback type, and ReadLeaderboard
 * turns an answer's JSON into the same three parts that callback carries: rows, next reset and
 * version. Since an answer can arrive before the call returns, a caller must have its own state
 * ready before making the request.
 */
#pragma once
// The leaderboard requests. Each first asks PlayFabController::IsAvailable; while unavailable it
// answers at once (before returning) with (none, no date, -1), false or none. Every answer is
// logged with this class's name and the operation's.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/DateTime.h"
#include "game/online/LeaderboardStatsData.h"
#include "game/online/PlayerLeaderboardEntry.h"
#include "game/online/StatisticValue.h"

namespace game {

class PlayFabLeaderboardController {
public:
    using Rows = std::optional<std::vector<PlayerLeaderboardEntry>>;
    using LeaderboardCallback = std::function<void(const Rows& rows, std::optional<engine::DateTime> nextReset, int version)>;
    using BoolCallback = std::function<void(bool)>;

    // The profile parts every leaderboard request asks for: display name and avatar address.
    static nlohmann::json ProfileConstraints();

    static void GetLeaderboard(const std::string& statisticName, int count, std::optional<int> version,
                               LeaderboardCallback callback);
    static void GetCustomLeaderboard(const std::string& statisticName, int count, std::optional<int> version,
                                     LeaderboardCallback callback);
    // Takes no player id, so the player meant is the one the backend session belongs to.
    static void GetLeaderboardAroundPlayer(const std::string& statisticName, int count, std::optional<int> version,
                                           LeaderboardCallback callback);
    // The flag is a plain bool beside an optional version; keep the argument order in mind,
    // because a bool converts silently to a number.
    static void GetFriendLeaderboard(const std::string& statisticName, int count, std::optional<int> version,
                                     bool includeFacebook, LeaderboardCallback callback);
    static void GetFriendLeaderboardAroundPlayer(const std::string& statisticName, int count,
                                                 std::optional<int> version, bool includeFacebook,
                                                 LeaderboardCallback callback);
    static void GetPlayerLeaderboard(const std::string& statisticName,
                                     std::function<void(std::optional<LeaderboardStatsData>)> callback);
    static void GetPlayerStatistics(std::function<void(std::optional<std::vector<StatisticValue>>)> callback);
    static void UpdatePlayerStatistics(const std::string& statisticName, int value, BoolCallback callback);
    // A braced single number such as {5} picks the int overload above, because int is the better
    // match; pass a real std::vector<int> to reach this one.
    static void UpdatePlayerStatistics(const std::string& statisticName, const std::vector<int>& values,
                                       BoolCallback callback);
    static void UpdatePlayerStatistics(const std::vector<StatisticValue>& updates, BoolCallback callback);
    static void ClearPlayerStatistic(const std::string& statisticName, BoolCallback callback);

    // Reads a leaderboard result ({Leaderboard, NextReset, Version}); false when of another form.
    static bool ReadLeaderboard(const nlohmann::json& data, std::vector<PlayerLeaderboardEntry>& rows,
                                std::optional<engine::DateTime>& nextReset, int& version);

private:
    static void Leaderboard(const std::string& operation, const std::string& path, nlohmann::json body,
                            LeaderboardCallback callback);
    // The reader has the same shape as PlayFabRequest::OnOk, where returning false turns a
    // successful reply into a failure.
    static void CloudScript(const std::string& operation, const std::string& function, nlohmann::json args,
                            std::function<bool(const nlohmann::json& result)> onOk, std::function<void()> onFail);
};

}  // namespace game
