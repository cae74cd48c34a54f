/*
 * Calls the static tracking functions of AnalyticsController and reads from a recording journal
 * what reached the back-ends: the event name, the keys in order, chosen values and the number of
 * flushes. The largest test is a table of events whose key lists are written short and filled out
 * by Expand before the comparison. The other tests follow state that lasts from one call to the
 * next, such as the global parameters, the first-time marks of technical steps, the remote group
 * and the completed-quest mark of a level. Tests that send events call Connect first, and several
 * clear the journal midway so that later checks see only new records.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/core/ApplicationController.h"
#include "game/core/PrefsManager.h"
#include "game/online/AnalyticsController.h"
#include "game/online/AnalyticsTestRecorder.h"

using analytics_test::AnalyticsTest;
using game::AnalyticsController;
using game::EAnalyticsFlags;

namespace catalogue_test {
// The catalogue expects this step as "3_s3_q1_complete". The leading 3 is the number passed to
// TrackTutorial, not the value 14, and the rest is the enumerator's name in lower case.
enum class Step { S3_q1_complete = 14 };
// The result passed for a finished ad. The catalogue expects Shown to be reported as "watched" and
// Skipped as "canceled", so the enumerator names do not go out as they are.
enum class ShownResult { Unknown = 0, Shown = 1, Skipped = 2, Failed = 3, Clicked = 4 };
}  // namespace catalogue_test
ENGINE_ENUM(catalogue_test::Step, S3_q1_complete)
ENGINE_ENUM(catalogue_test::ShownResult, Unknown, Shown, Skipped, Failed, Clicked)

namespace {

using catalogue_test::ShownResult;
// Directs the events to one back-end, whose records the catalogue reads. A successful payment with
// product data still adds a purchase record for the attribution back-end.
constexpr auto M = EAnalyticsFlags::AppMetrica;

// The field store's surface the level events use.
struct FieldStore {
    // The two counts differ on purpose of the check: level_start must carry 2 as active and 1 as
    // inactive, so swapping them would show.
    int active = 2;
    int inactive = 1;
    // Holds the last value the tracking calls wrote: a level finish sets it to true and a level
    // start back to false.
    bool sent = false;
    int CountActiveGens() const { return active; }
    int CountInactiveGens() const { return inactive; }
    void SetWasLevelFinishedSent(bool v) { sent = v; }
};

// The order matters, because key lists are compared as vectors. Moving a name here changes the
// expected keys of all the events that use "G".
const std::vector<std::string> kGlobals = {"quest_count",      "payer",          "level_count", "config",
                                           "game_day",         "rewarded_watcher", "session_number", "quest_time",
                                           "game_mode_id"};

// "G" stands for the global parameters; "ab_group" always comes last.
std::vector<std::string> Expand(std::vector<std::string> keys) {
    // For example, {"action", "type", "G"} becomes action, type, the nine globals and ab_group, 12
    // keys in all. An event without "G", such as {"item_id"}, still gains ab_group.
    std::vector<std::string> out;
    for (auto& k : keys) {
        if (k == "G") out.insert(out.end(), kGlobals.begin(), kGlobals.end());
        else out.push_back(k);
    }
    out.push_back("ab_group");
    return out;
}

}  // namespace

TEST_F(AnalyticsTest, EventCatalogue) {
    Connect();
    FieldStore field;
    struct Case {
        std::function<void()> call;
        std::string name;
        std::vector<std::string> keys;
        // Only the values worth checking, not the whole record; the complete set of keys is
        // covered by the field above. Several are derived: a level time of 12.9 is cut to 12, a
        // lootbox time of 1.26 becomes 75 (1.26 * 60 = 75.6, cut), and a booster time of -2.5 is
        // raised to 0.
        std::vector<std::pair<std::string, nlohmann::json>> values;
        // True for ab_group, tutorial, level_start, level_finish and payment_succeed; the other
        // events must leave the flush count alone.
        bool flush;
    };
    // The cases share one session and run in this order, so some results depend on their place:
    // first_start is 1 because that step has not been tracked before, and level_count is 1 after
    // the first level start. Reward texts come in two forms: quest rewards are joined as
    // "coins01/exp01", while the live event repeats a name by its count and ends with a slash,
    // "cake/cake/pie/", leaving out the entry with count 0.
    std::vector<Case> cases = {
        {[] { AnalyticsController::TrackTechnicalStep(game::ETechnicalStep::appctrl_awake, M); },
         "technical", {"step_name", "first_start"}, {{"step_name", "appctrl_awake"}, {"first_start", 1}}, false},
        {[] { AnalyticsController::TrackNewAbTestGroup("b", "add", M); },
         "ab_group", {"action", "ab_group_name", "G"}, {{"action", "add"}, {"ab_group_name", "b"}}, true},
        {[] { AnalyticsController::TrackAbTestGroup("g1", M); }, "AbTestGroup", {"item_id"}, {{"item_id", "g1"}}, false},
        {[] { AnalyticsController::TrackTutorial(3, catalogue_test::Step::S3_q1_complete, M); },
         "tutorial", {"step_name", "G"}, {{"step_name", "3_s3_q1_complete"}}, true},
        {[&] { AnalyticsController::TrackLevelStart(field, M); },
         "level_start", {"G", "active_generators", "inactive_genegators"},
         {{"active_generators", 2}, {"inactive_genegators", 1}, {"level_count", 1}}, true},
        {[&] { AnalyticsController::TrackLevelFinish(12.9f, 3.2f, field, false, M); },
         "level_finish", {"G", "result", "time", "inaction_time", "active_generators", "inactive_genegators"},
         {{"result", "leave"}, {"time", 12}, {"inaction_time", 3}}, true},
        {[] { AnalyticsController::TrackQuestAction("complete", "1_2", 3, {"coins01", "exp01"}, M); },
         "quest_action", {"action", "quest_id", "quest_level", "reward_id", "G"},
         {{"quest_id", "1_2"}, {"quest_level", 3}, {"reward_id", "coins01/exp01"}}, false},
        {[] { AnalyticsController::TrackFieldUnlock(M); }, "start_field_unlock", {"G"}, {{"game_mode_id", "default"}}, false},
        {[] { AnalyticsController::TrackGalleryEvent("achieved", "flowers", M); },
         "gallery_event", {"action", "type", "G"}, {{"type", "flowers"}}, false},
        {[] { AnalyticsController::TrackLiveOpsAction("start", "anna_cooking", 2, 5, 1, {{"cake", 2}, {"pie", 1}, {"no", 0}}, 72, M); },
         "event_action", {"action", "event_id", "repeats", "event_count", "event_quest_count", "reward_id", "event_duration", "G"},
         {{"event_id", "anna_cooking"}, {"repeats", 2}, {"reward_id", "cake/cake/pie/"}, {"event_duration", 72}}, false},
        {[] { AnalyticsController::TrackNarrativeShown(game::ELocalizationItem::NarrativeL1Dog1, true, M); },
         "narrative_action", {"narrative_id", "loc", "action"}, {{"narrative_id", "NarrativeL1Dog1"}, {"action", "show"}}, false},
        {[] { AnalyticsController::TrackNotificationLaunch("200", "Notification_SecondDay_Title", M); },
         "notification_launch", {"category", "loc_string", "local_name"}, {{"category", "200"}}, false},
        {[] { AnalyticsController::TrackLootboxAction(game::EObjectAction::open, "gen01", 3, 1.26f, game::EObtainType::merge, true, M); },
         "lootbox_action", {"G", "action", "lootbox_id", "time", "usage", "source", "is_boosted"},
         {{"action", "open"}, {"time", 75}, {"usage", 3}, {"source", "merge"}, {"is_boosted", 1}}, false},
        {[] { AnalyticsController::TrackBoosterAction(game::EObjectAction::activate, "boost01", 4, -2.5f, false, game::EObtainType::reward, M); },
         "booster_action", {"G", "action", "booster_id", "time", "neighbors", "is_active", "source"},
         {{"time", 0}, {"neighbors", 4}, {"is_active", 0}, {"source", "reward"}}, false},
        {[] { AnalyticsController::TrackDropItem(game::EInventoryItem::GEM, "drop", M); },
         "drop_item", {"drop_type", "action", "G"}, {{"drop_type", "gem_bubble"}}, false},
        {[] { AnalyticsController::TrackDropItem(game::EInventoryItem::CHEST, "timeout", M); },
         "drop_item", {"drop_type", "action", "G"}, {{"drop_type", "item_bubble"}, {"action", "timeout"}}, false},
        {[] { AnalyticsController::TrackBackpackAction("put", "obj_3", M); },
         "backpack_action", {"action", "item_id", "G"}, {{"item_id", "obj_3"}}, false},
        {[] { AnalyticsController::TrackSoftCurrency(-15, game::ERewardsReason::OBJECT_SELL, "obj", M); },
         "soft_currency", {"value", "category", "item_id", "G"}, {{"value", -15}, {"category", "object_sell"}}, false},
        {[] { AnalyticsController::TrackHardCurrency(3, game::ERewardsReason::shop_sale_update, "", M); },
         "hard_currency", {"value", "category", "item_id", "G"}, {{"category", "shop_sale_update"}}, false},
        {[] { AnalyticsController::TrackShopAction("regular_shop", "open", "tap", M); },
         "shop_window", {"action_type", "reason", "shop_type", "G"}, {{"shop_type", "regular_shop"}}, false},
        {[] { AnalyticsController::TrackShopAction({"object_shop", "buy", "shop", "gen02", "gens", game::EInventoryItem::GEM, 30, 2}, M); },
         "shop_window", {"action_type", "reason", "shop_type", "item_id", "section", "currency", "value", "item_count", "G"},
         {{"currency", "hard"}, {"value", 30}, {"item_count", 2}}, false},
        {[] { AnalyticsController::TrackPopup(game::EScreenId::EnergyShop, "", true, M); },
         "pop_up", {"pop_up_id", "show_reason", "result", "G"},
         {{"pop_up_id", "EnergyShop"}, {"show_reason", "none"}, {"result", "accept"}}, false},
        {[] { AnalyticsController::TrackPayment(true, "pack", "pack_small", game::AnalyticsPaymentProduct{"tx", "store.pack_small", "EUR", 1.99f}, "offer7", "shop", M); },
         "payment_succeed", {"inapp_type", "inapp_id", "currency", "price", "offer_id", "G", "reason"},
         {{"inapp_id", "store.pack_small"}, {"currency", "EUR"}, {"offer_id", "offer7"}, {"reason", "shop"}}, true},
        {[] { AnalyticsController::TrackVideoAdsAvailable("rw_speed_up", game::EAdsType::REWARDED_VIDEO, false, M); },
         "video_ads_available", {"ad_type", "connection", "result", "placement", "G"},
         {{"ad_type", "rewarded"}, {"connection", "0"}, {"result", "not_available"}, {"placement", "rw_speed_up"}}, false},
        {[] { AnalyticsController::TrackVideoAdsStart("default", game::EAdsType::INTERSTITIAL, true, M); },
         "video_ads_started", {"ad_type", "connection", "result", "placement", "G"},
         {{"ad_type", "interstitial"}, {"result", "start"}}, false},
        {[] { AnalyticsController::TrackVideoAdsFinish("rw_bubble_remove", game::EAdsType::REWARDED_VIDEO, ShownResult::Skipped, M); },
         "video_ads_watch", {"ad_type", "connection", "result", "placement", "G"}, {{"result", "canceled"}}, false},
        {[] { AnalyticsController::TrackVideoAdsFinish("p", game::EAdsType::BANNER, ShownResult::Shown, M); },
         "video_ads_watch", {"ad_type", "connection", "result", "placement", "G"}, {{"ad_type", "banner"}, {"result", "watched"}}, false},
    };
    for (auto& c : cases) {
        // Without the clearing, a call that sent nothing would be judged by the record of the case
        // before it.
        journal->calls.clear();
        // The flush counter runs on through the whole table, so the check below works on the
        // difference from this starting value.
        int flushes = journal->flushes;
        c.call();
        // The back-end is named because one call can leave several records: the payment case also
        // records a purchase, which is not the event meant here.
        const analytics_test::Recorded* r = journal->Last("AppMetrica");
        // The checks below dereference the record, so a missing one has to stop the test here.
        ASSERT_NE(r, nullptr) << c.name;
        EXPECT_EQ(r->name, c.name);
        EXPECT_EQ(Keys(*r), Expand(c.keys)) << c.name;
        for (auto& [k, v] : c.values) EXPECT_EQ(r->params->at(k), v) << c.name << " " << k;
        EXPECT_EQ(journal->flushes - flushes, c.flush ? 1 : 0) << c.name;
    }
    EXPECT_TRUE(field.sent);  // the last level event was a finish
}

TEST_F(AnalyticsTest, GlobalParameters) {
    Connect();
    AnalyticsController::TrackFieldUnlock(M);
    const auto& outside = *journal->calls.back().params;
    EXPECT_EQ(Keys(journal->calls.back()), Expand({"G"}));  // outside any game: the nine unconditional ones
    EXPECT_EQ(outside.at("payer"), false);
    EXPECT_EQ(outside.at("config"), "default");  // the shipped balance name, lower case
    EXPECT_EQ(outside.at("session_number"), 0);

    auto* app = engine::GameObject::Create("Root")->AddComponent<game::ApplicationController>();
    // Once the application is initialised there is a player, and the same event gains five balance
    // and level keys in front of the nine globals.
    app->InitAfterFRC();
    // Gives the experience balance a value of its own, 7, which is still too little to leave level
    // 1. The soft, hard and energy balances are not touched, so the checks below see a new
    // player's amounts.
    game::ApplicationController::PlayerDataController_()->ChangeExpCount(7, false, false, game::ERewardsReason::DEV);
    AnalyticsController::AdditionalData().SetPayer(true);
    AnalyticsController::AdditionalData().SetQuestCountCompleted(4);
    rt->AdvanceWallClock(engine::TimeSpan::FromSeconds(90.7));
    AnalyticsController::TrackFieldUnlock(M);
    const auto& inside = *journal->calls.back().params;
    EXPECT_EQ(Keys(journal->calls.back()),
              Expand({"soft_balance", "hard_balance", "experience_balance", "user_level", "energy_balance", "G"}));
    EXPECT_EQ(inside.at("soft_balance"), 100);
    EXPECT_EQ(inside.at("hard_balance"), 20);
    EXPECT_EQ(inside.at("experience_balance"), 7);
    EXPECT_EQ(inside.at("user_level"), 1);
    EXPECT_EQ(inside.at("energy_balance"), 100);
    EXPECT_EQ(inside.at("payer"), true);
    EXPECT_EQ(inside.at("quest_count"), 4);
    // The clock was moved by 90.7 seconds and the value is read as a whole number, so at least 90
    // is expected. A lower bound is used because time may also have passed elsewhere in the test.
    EXPECT_GE(inside.at("quest_time").get<int>(), 90);

    // A key already present is refused and keeps its value.
    game::StringObjectDictionary m;
    AnalyticsController::Add(m, "payer", "x");
    AnalyticsController::AddGlobalVars(m);
    // The payer flag was set to true above, so an overwrite would show as true instead of "x". The
    // refusal is logged as an error but does not stop the remaining globals.
    EXPECT_EQ(m.at("payer"), "x");
    EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Error, "AnalyticsController -> Add -> the key 'payer' is already present"));
}

TEST_F(AnalyticsTest, EachTechnicalStepIsFirstOnlyOnce) {
    Connect();
    // The two steps alternate, which shows that the marks are kept per step: a single shared mark
    // would give 1, 0, 0, 0 instead of 1, 1, 0, 0.
    for (int i = 0; i < 2; ++i) {
        AnalyticsController::TrackTechnicalStep(game::ETechnicalStep::loading_scene, M);
        AnalyticsController::TrackTechnicalStep(game::ETechnicalStep::menu_start, M);
    }
    std::vector<int> first;
    for (auto& c : journal->calls) first.push_back(c.params->at("first_start").get<int>());
    EXPECT_EQ(first, (std::vector<int>{1, 1, 0, 0}));
    // The mark is kept in the prefs under a suffixed key. The default passed here is 1, which
    // would come back if nothing had been stored, so reading 0 proves that the mark was written.
    EXPECT_EQ(game::PrefsManager::GetInt(game::EPrefsKey::tech_step, "10", 1), 0);
}

TEST_F(AnalyticsTest, TheRemoteGroupIsReportedWhenItChanges) {
    Connect();
    AnalyticsController::Initialize();
    // Turns the recorded events into short lines of action, group and the ab_group stamp, then
    // empties the journal. Each call therefore returns only what was sent since the previous one.
    auto heard = [&] {
        std::vector<std::string> out;
        for (auto& c : journal->calls)
            out.push_back(c.params->at("action").get<std::string>() + ":" + c.params->at("ab_group_name").get<std::string>() +
                          " stamped " + c.params->at("ab_group").get<std::string>());
        journal->calls.clear();
        return out;
    };
    // A remote parameter other than the group sends no event: the list read below holds only the
    // one for "a".
    AnalyticsController::OnSetRemoteParameterHandler(game::ERemoteConfigKey::start_coins_count, "5");
    AnalyticsController::OnSetRemoteParameterHandler(game::ERemoteConfigKey::ab_group, "a");
    EXPECT_EQ(heard(), (std::vector<std::string>{"add:a stamped "}));
    // The same group again is not a change, so nothing is sent.
    AnalyticsController::OnSetRemoteParameterHandler(game::ERemoteConfigKey::ab_group, "a");
    EXPECT_TRUE(heard().empty());
    AnalyticsController::OnSetRemoteParameterHandler(game::ERemoteConfigKey::ab_group, "b");
    // A change sends two events, the removal of the old group before the addition of the new one.
    // Both are stamped with "a", so the stamp must not switch to "b" until the two are out.
    EXPECT_EQ(heard(), (std::vector<std::string>{"remove:a stamped a", "add:b stamped a"}));
    EXPECT_EQ(game::PrefsManager::GetString(game::EPrefsKey::app_abgroup), "b");
    EXPECT_TRUE(rt->logs().Contains("AnalyticsController ab_group remote set:b previos:a"));
}

TEST_F(AnalyticsTest, ALevelIsWonOnlyWhenAQuestWasCompletedInIt) {
    Connect();
    FieldStore field;
    // Finishes a level with fixed times and returns the result that was reported, so the checks
    // below read as a sequence of finishes that share one quest mark.
    auto result = [&](bool closed) {
        AnalyticsController::TrackLevelFinish(1, 0, field, closed, M);
        return journal->calls.back().params->at("result").get<std::string>();
    };
    AnalyticsController::AdditionalData().SetWasQuestCompletedDuringLevel(true);
    EXPECT_EQ(result(false), "win");
    EXPECT_TRUE(field.sent);
    // The first finish used up the quest mark. Without a new completed quest the next level counts
    // as left, not won.
    EXPECT_EQ(result(false), "leave");
    AnalyticsController::AdditionalData().SetWasQuestCompletedDuringLevel(true);
    // Closing the game takes precedence over the quest mark, so this is not a win although the
    // mark was set. It also uses the mark up, as the "leave" on the next finish shows.
    EXPECT_EQ(result(true), "game_closed");
    EXPECT_EQ(result(false), "leave");
    AnalyticsController::TrackLevelStart(field, M);
    EXPECT_FALSE(field.sent);
}

TEST_F(AnalyticsTest, PaymentsWithoutTheirData) {
    Connect();
    AnalyticsController::TrackPayment(false, "pack", "p", std::nullopt, "o", "r", M);
    // With false as the first argument the call sends nothing, neither event nor purchase, and
    // leaves only an error in the log.
    EXPECT_TRUE(journal->calls.empty());
    EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Error, "AnalyticsController -> TrackPayment"));

    // Without the store's product data: no attribution purchase, no product keys.
    AnalyticsController::TrackPayment(true, "pack", "pack_small", std::nullopt, "o", "r", M);
    // The check below reads the first record, so the count is asserted first. It also shows that
    // no purchase record was added.
    ASSERT_EQ(journal->calls.size(), 1u);
    // Compared with the full payment in the catalogue, inapp_id, currency and price are left out.
    // The event still goes out, along with an error that names the item.
    EXPECT_EQ(Keys(journal->calls[0]), Expand({"inapp_type", "offer_id", "G", "reason"}));
    EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Error, "AnalyticsController -> TrackPayment -> ItemId = pack_small"));

    // With it, the purchase goes out first, to the attribution back-end only.
    journal->calls.clear();
    AnalyticsController::TrackPayment(true, "pack", "pack_small", game::AnalyticsPaymentProduct{"tx", "sp", "EUR", 0.99f}, "o", "r", M);
    ASSERT_EQ(journal->calls.size(), 2u);
    // The recorder writes the purchase as product, price and currency parted by bars, with six
    // decimals in the price: 0.99 becomes 0.990000. The order of the two records matters here, as
    // they are read by index.
    EXPECT_EQ(journal->calls[0].purchase, "sp|0.990000|EUR");
    EXPECT_EQ(journal->calls[1].name, "payment_succeed");
}

TEST_F(AnalyticsTest, HooksSendNothing) {
    Connect();
    // Connecting may write to the log, so it is emptied here and the last check covers only the
    // calls below.
    rt->logs().Clear();
    AnalyticsController::TrackSendEmail(M);
    AnalyticsController::TrackLocationUpgrade(1, 2, M);
    AnalyticsController::TrackChestOpening(game::EScreenId::Daily7, "r1", M);
    AnalyticsController::TrackPopupShow(game::EScreenId::Shop, "tap", M);
    AnalyticsController::TrackPopupHide(game::EScreenId::Shop, engine::DateTime::MinValue(), M);
    AnalyticsController::TrackButtonClick(game::EScreenId::Settings, game::EButtonId::RateUs, M);
    AnalyticsController::TrackDailyTaskCompleteAll(M);
    AnalyticsController::TrackCampaign("summer", M);
    // This one is passed all the flags, so its silence does not come from a narrow choice of
    // back-ends.
    AnalyticsController::TrackShopCoinsPurchase("chest", 100, EAnalyticsFlags::ALL);
    EXPECT_TRUE(journal->calls.empty());
    EXPECT_EQ(journal->flushes, 0);
    EXPECT_TRUE(rt->logs().Records().empty());
}

TEST_F(AnalyticsTest, RewardBagText) {
    EXPECT_EQ(AnalyticsController::RewardBagText({}), "");
    // A name is repeated by its count and followed by a slash, the last one included: a twice and
    // b once give "a/a/b/". An entry with a negative count adds nothing, and an empty bag gives an
    // empty text.
    EXPECT_EQ(AnalyticsController::RewardBagText({{"a", 2}, {"b", 1}, {"c", -1}}), "a/a/b/");
}
