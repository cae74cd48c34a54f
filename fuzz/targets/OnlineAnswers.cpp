// What reaches the game from its backend and from the data folder of the online services: a
// backend answer read by the client and by the records that take its data (the rows' avatars too), the social login's
// token file, the social graph's user record (read by the social manager's core), the
// pending-notifications file and the leaderboard's reward table.
#include <nlohmann/json.hpp>

#include "engine/json/JsonReader.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzWorld.h"
#include "game/online/FacebookSocialManagerCore.h"
#include "game/online/LeaderboardAvatar.h"
#include "game/online/LeaderboardStatsData.h"
#include "game/online/PlayFabController.h"
#include "game/online/PlayFabLeaderboardController.h"
#include "game/online/UserAccountInfo.h"
#include "platform/backend/BackendClient.h"
#include "platform/notifications/LocalNotificationService.h"
#include "platform/social/SocialSdk.h"

namespace {

// Feeds arbitrary text to five separate readers of online data. Where a reader makes a promise
// about its result, Require checks it; elsewhere the calls only have to return. The backend path
// goes in stages: the client judges the answer first, and only the data of a good one reaches the
// leaderboard, statistics and account readers.
void BackendAnswer(std::string_view bytes) {
    fuzz::FuzzWorld world;
    // The status is fixed at 200, so the body alone decides between a good answer and an error.
    auto reply = platform::BackendClient::ReadAnswer(200, std::string(bytes), 1u << 20);
    // Checked both ways: a failure with no error text breaks it, and so does a success that
    // carries one.
    fuzz::Require(reply.ok == reply.error.empty(), "an answer is ok exactly when it names no error");
    if (!reply.ok) return;
    fuzz::Require(reply.data.is_object(), "the data of a good answer is an object");
    std::vector<game::PlayerLeaderboardEntry> rows;
    std::optional<engine::DateTime> reset;
    int version = 0;
    // A false return skips only the row checks; the same data still goes to the two readers at the
    // end.
    if (game::PlayFabLeaderboardController::ReadLeaderboard(reply.data, rows, reset, version))
        for (const auto& r : rows) {
            fuzz::Require(r.Position >= 0, "a row's position is not negative");
            // The avatar a row shows: one of the drawn ones, or the default.
            if (!r.Profile) continue;
            const std::string sprite = game::LeaderboardAvatar::SpriteName(r.Profile->AvatarUrl, "http://127.0.0.1:1");
            // "avatar_" has 7 characters, so a limit of 8 leaves room for one more: "avatar_3"
            // passes and "avatar_10", with 9, fails. Empty stands for the default.
            fuzz::Require(sprite.empty() || (sprite.rfind("avatar_", 0) == 0 && sprite.size() <= 8),
                          "an avatar address names a drawn avatar or none");
        }
    game::LeaderboardStatsData::FromJson(reply.data);
    game::UserAccountInfo::FromJson(reply.data);
}

// Needs no world, as the reader is given the text itself. No token at all is accepted; a token
// with empty text is not.
void SocialToken(std::string_view bytes) {
    auto token = platform::SocialSdk::ReadToken(std::string(bytes));
    if (token) fuzz::Require(!token->token.empty(), "a token that reads has its text");
}

void SocialGraphUser(std::string_view bytes) {
    fuzz::FuzzWorld world;
    game::FacebookSocialManagerCore core;
    std::vector<std::string> errors;
    // The list's address serves as the handler's key, and the handler adds each report to that
    // list.
    core.onLoginDelegates.Add(static_cast<const void*>(&errors), [&](const std::string& e) { errors.push_back(e); });
    platform::SocialGraphResult answer;
    answer.rawResult = std::string(bytes);
    core.OnFBGetCurrentUserCallback(answer);
    // No report fails as much as two do, and the reading of errors[0] below depends on there being
    // one.
    fuzz::Require(errors.size() == 1, "every answer is reported once");
    // An empty report means the login succeeded. The text is then parsed again, apart from the
    // core, to confirm it: {"first_name":"A"} alone must not get here. The reverse is not checked,
    // so a record with both names may still be refused.
    if (errors[0].empty()) {
        nlohmann::json doc;
        std::string parseError;
        engine::JsonReader::TryParse(bytes, doc, parseError);
        fuzz::Require(doc.is_object() && doc.contains("first_name") && doc.contains("last_name"),
                      "only a record with both names logs in");
    }
}

void NotificationsPending(std::string_view bytes) {
    fuzz::FuzzWorld world;
    // Written before Open, which is given the folder that holds it.
    world.WriteDataFile(platform::LocalNotificationService::PendingFileName, bytes);
    auto& service = platform::LocalNotificationService::Current();
    service.SetDesktop(false);
    service.Open(world.DataDir());
    service.Poll(0);
}

void LeaderboardRewards(std::string_view bytes) {
    fuzz::FuzzWorld world;
    auto table = game::PlayFabController::ParseRewardTable(std::string(bytes));
    // Positions below zero, at zero and far beyond a usual table are looked up, since the text
    // sets which ones the table covers.
    if (table)
        for (int position : {-1, 0, 5, 99, 100000})
            game::PlayFabController::GetLeaderboardReward(position, 10, *table);
}

const fuzz::FuzzTarget kBackendAnswer("backend_answer", BackendAnswer);
const fuzz::FuzzTarget kSocialToken("social_token", SocialToken);
const fuzz::FuzzTarget kSocialGraphUser("social_graph_user", SocialGraphUser);
const fuzz::FuzzTarget kNotificationsPending("notifications_pending", NotificationsPending);
const fuzz::FuzzTarget kLeaderboardRewards("leaderboard_rewards", LeaderboardRewards);

}  // namespace
