#pragma once
// The weekly leaderboard service: the enable switch (`playfab_enable`), the backend login chain
// (social session first, else the device id, then the other identity linked), the week's points
// (pending ones gathered locally, sent ones counted), the player's rows of this and last week and
// the reward lookup. Kept across scene loads. Everything waits for the switch: while it is off
// every request answers at once as unavailable.
#include <any>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "game/core/CreatedComponentSingleton.h"
#include "game/core/EAppEvent.h"
#include "game/online/LeaderboardItemData.h"
#include "platform/backend/BackendClient.h"

namespace game {

class LevelItem;

class PlayFabController : public CreatedComponentSingleton<PlayFabController> {
public:
    static constexpr int _minScoreForReward = 10;
    static constexpr const char* LeaderboardWeeklyName = "Weekly_Android";
    static constexpr const char* StatisticTestLeaderboardWeeklyName = "Weekly_Dev";

    // Login events (no arguments).
    static engine::Event<>& onLogin();
    static engine::Event<>& onLogout();
    static engine::Event<>& onLink();
    static engine::Event<>& onSetPlayerInfo();
    // Whole answers in the request log lines (secrets left out).
    static bool EnableLogs();
    static void SetEnableLogs(bool value);

    static bool IsAvailable();
    static bool isEnable() { return IsEnable(); }
    static bool IsEnable();
    static void SetIsEnable(bool value);
    static int GetScores();
    static void SetGetScores(int value);
    static int TempScores();
    static void SetTempScores(int value);
    static bool UseTestLeaderboard();
    static void SetUseTestLeaderboard(bool value);
    static int UseTestPositionAndShowRewardScreen();
    static void SetUseTestPositionAndShowRewardScreen(int value);
    static std::string GetLeaderboardWeeklyName();
    // Position bound -> reward id, from the remote value; none when it cannot be read.
    static const std::optional<std::map<int, std::string>>& LeaderboardRewards();

    // Reads the switch again.
    static void InitializeIfEnable();
    void Initialize() {}
    static bool CanInitialize(const LevelItem* levelItem, bool canAskAgain);
    bool CheckInitialize(const LevelItem* levelItem, bool canAskAgain) { return CanInitialize(levelItem, canAskAgain); }
    void ShowRequest();
    bool CheckFirstScoresInfo(bool setAsShown);
    void ClearCurrentPlayerStats(std::function<void(bool)> callback);
    static bool TryGetLeaderboardScore(EAppEvent action, int& score);
    void AddLeaderboardScore(int value, bool upload);
    void LoadCurrentPlayerStats();
    // Static: the goals popup sends the pending points before it shows its pages.
    static void UploadLeaderboardTempScore(std::function<void()> callback);
    static void UploadLeaderboardScore(int value, std::function<void(bool)> callback);
    bool CheckRewardForLeaderboard();
    static std::optional<std::string> GetLeaderboardReward(int position, int score);
    static std::optional<std::string> GetLeaderboardReward(int position, int score, const std::map<int, std::string>& table);
    // The same id where the table keeps it (null for none): a scrolling list asks for every row.
    static const std::string* LeaderboardRewardId(int position, int score);
    static const std::string* LeaderboardRewardId(int position, int score, const std::map<int, std::string>& table);
    // {"BOUND": "reward id"}: none (logged) when it is not such an object.
    static std::optional<std::map<int, std::string>> ParseRewardTable(const std::string& text);

    std::optional<LeaderboardItemData> CurrentLeaderboardUserStats;
    std::optional<LeaderboardItemData> PreviousLeaderboardUserStats;

    // Login chain.
    void Login();
    void Logout();
    void LinkFacebook(bool force);
    void LinkDeviceId(bool force);
    void SetFacebookUserInfo();
    bool LoginWithFacebook(std::function<void(bool)> callback);
    bool LoginWithDeviceId(bool createUser, std::function<void(bool)> callback);
    void OnPlayFabLogin();
    void OnFacebookInitialize();
    void OnFacebookLogin();

    static void LogResult(const std::string& o, const std::string& m, const nlohmann::json& result);
    static void LogError(const std::string& o, const std::string& m, const platform::BackendReply& error);

    void OnWake() override;
    void OnDestroyed() override;

private:
    struct State {
        bool enableRead = false;
        bool isEnable = false;
        int getScores = -1;
        int tempScores = -1;
        bool loadTestLeaderboard = false;
        bool useTestLeaderboard = false;
        int useTestPosition = -1;
        bool rewardsRead = false;
        std::optional<std::map<int, std::string>> rewards;
        std::map<EAppEvent, int> scores;  // points per app event; nothing fills it
        bool enableLogs = false;
        engine::Event<> onLogin, onLogout, onLink, onSetPlayerInfo;
    };
    static State& S();
    void OnAppEvent(EAppEvent action, const std::any& data);
    bool _subscribed = false;
};

}  // namespace game
