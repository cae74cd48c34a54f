/*
 * Adds the present state of the online services to the engine's state dump. Register hands over
 * one function, which reads the controllers and the notification service whenever a dump is taken
 * and writes one member for each area. It keeps nothing itself, so the values are those of the
 * moment of the dump.
 */
#include "game/online/OnlineStateDump.h"

#include "engine/app/StateDump.h"
#include "engine/core/Runtime.h"
#include "game/online/FacebookController.h"
#include "game/online/PlayFabAuthController.h"
#include "game/online/NotificationController.h"
#include "game/online/PlayFabController.h"
#include "game/online/UILeaderboardScreen.h"
#include "platform/notifications/LocalNotificationService.h"

namespace game {

namespace {

nlohmann::json Row(const std::optional<LeaderboardItemData>& row) {
    // Null stands for no known row, which a reader of the dump can tell apart from a row with
    // score 0.
    if (!row) return nullptr;
    return {{"id", row->PlayFabId}, {"name", row->UserName}, {"position", row->Position}, {"score", row->Score}};
}

}  // namespace

void OnlineStateDump::Register(engine::Runtime& runtime) {
    engine::StateDump::Of(runtime).Register("online", [](engine::Runtime&, nlohmann::json& dump) {
        // Instance is asked for only when one exists, so that a dump does not bring the service to
        // life; without it both rows are null.
        auto* service = PlayFabController::HasInstance() ? PlayFabController::Instance() : nullptr;
        nlohmann::json lb{{"enabled", PlayFabController::IsEnable()},
                          {"available", PlayFabController::IsAvailable()},
                          {"playerId", PlayFabAuthController::IsLogin() ? nlohmann::json(PlayFabAuthController::PlayFabId())
                                                                        : nlohmann::json()},
                          {"getScores", PlayFabController::GetScores()},
                          {"tempScores", PlayFabController::TempScores()},
                          {"current", service ? Row(service->CurrentLeaderboardUserStats) : nullptr},
                          {"previous", service ? Row(service->PreviousLeaderboardUserStats) : nullptr},
                          {"page", UILeaderboardScreen::PageDump()}};
        dump["leaderboard"] = std::move(lb);
        // The token may be absent, hence the null `userId`.
        auto token = FacebookController::AccessToken();
        dump["social"] = {{"loggedIn", FacebookController::IsLogin()},
                          {"userId", token ? nlohmann::json(token->userId) : nlohmann::json()},
                          {"waitLogin", FacebookController::WaitLogin()}};
        auto& notifications = platform::LocalNotificationService::Current();
        // Made an array outright, since a default JSON value would dump as null rather than []
        // when nothing is planned.
        nlohmann::json scheduled = nlohmann::json::array();
        // Delivery times are kept as UTC milliseconds; the game clock turns them into local time
        // for the dump.
        auto& clock = engine::Runtime::Current().Clock();
        for (const auto& n : notifications.Scheduled())
            scheduled.push_back({{"id", n.id},
                                 {"type", n.type},
                                 {"channel", n.group},
                                 {"time", clock.ToLocal(engine::DateTime::FromUnixMs(n.deliveryUnixMs, engine::DateTimeKind::Utc))
                                              .ToString()}});
        bool initialized = NotificationController::HasInstance() && NotificationController::Instance()->IsInitialized();
        dump["notifications"] = {
            {"initialized", initialized}, {"scheduled", scheduled}, {"delivered", notifications.DeliveredIds()}};
    });
}

}  // namespace game
