/*
 * Turns game happenings into named analytics events. A tracking method fills a parameter map
 * through Add, often appends the shared player values with AddGlobalVars, and gives the map to
 * TrackEvent, which adds the A/B group and forwards it to the manager. Initialize subscribes to
 * pause, quit, game-event and remote-config signals, and their handlers keep the shared
 * AnalyticsAdditionalData current. Events read those statistics when they are built, so whether a
 * statistic changes before or after sending decides what the event reports.
 */
#include "game/online/AnalyticsController.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/StaticValue.h"
#include "game/config/GameConfig.h"
#include "game/config/ObjectItemModel.h"
#include "game/config/RemoteConfigController.h"
#include "game/core/AppCallbacksManager.h"
#include "game/core/AppEventsController.h"
#include "game/core/ApplicationController.h"
#include "game/core/InternetConectionController.h"
#include "game/core/LocalizationManager.h"
#include "game/core/PrefsManager.h"
#include "game/online/AnalyticsManager.h"
#include "game/online/DropItemHelper.h"
#include "game/online/YandexAppMetricaAnalyticsManagerCore.h"

namespace game {

namespace {

using Params = AnalyticsController::Params;

// Filled by the first AdditionalData() call; null also means that the preferences handler has not
// been subscribed yet.
engine::StaticValue<AnalyticsAdditionalData*> g_additionalData{nullptr};
struct HandlerToken {};
// Its address identifies this controller as the subscriber. The numbers 1 to 5 passed beside it
// tell the separate subscriptions apart, so a new one needs its own number.
const HandlerToken kToken{};

// Changes ASCII letters only, so the result does not depend on the device language.
std::string Lower(std::string s) {
    for (auto& c : s) c = engine::AsciiLower(c);
    return s;
}

// Seconds or minutes to whole numbers, toward zero; out-of-range values end at the int range.
int Truncate(double v) {
    // NaN is the one value unequal to itself. It must be caught here, since both range checks
    // below are false for it and the cast would be undefined.
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    // Written as a subtraction because 2147483648 does not fit an int literal.
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(v);
}

// Minutes to whole seconds, with negative times counted as zero: 1.5 gives 90 and -2 gives 0.
int ReloadSeconds(float reloadingTime) { return Truncate(std::max(0.f, reloadingTime) * 60.0f); }

}  // namespace

// The first call finds the statistics and subscribes them to preference changes; later calls
// return the kept pointer, so the handler is added once for as long as that pointer stays set.
AnalyticsAdditionalData& AnalyticsController::AdditionalData() {
    AnalyticsAdditionalData*& cached = g_additionalData.Get();
    if (!cached) {
        auto& singletons = engine::Runtime::Current().Singletons();
        cached = &singletons.Get<AnalyticsAdditionalData>();
        // Found again at each write, so a write while the runtime tears down reaches nothing.
        PrefsManager::onChangeValue().Add(&kToken, [](EPrefsKey key, const PrefsValue& value) {
            if (!engine::Runtime::HasCurrent()) return;
            if (auto* stats = engine::Runtime::Current().Singletons().Find<AnalyticsAdditionalData>())
                stats->OnPrefsChanged(key, value);
        }, 5);
    }
    return *cached;
}

// May be called again: each handler is removed before it is added. A doubled game-event handler
// would raise the session number twice for one start. Without a callbacks manager the pause and
// quit handlers are skipped, and the other two are still subscribed.
void AnalyticsController::Initialize() {
    AdditionalData();  // the statistics start with the controller's first use: their time stamps begin here
    if (auto* callbacks = AppCallbacksManager::Instance()) {
        callbacks->onApplicationPause.Remove(&kToken, 1);
        callbacks->onApplicationPause.Add(&kToken, [](bool pause) { OnAppPause(pause); }, 1);
        callbacks->onApplicationQuit.Remove(&kToken, 2);
        callbacks->onApplicationQuit.Add(&kToken, [] { OnAppQuit(); }, 2);
    }
    auto& bus = AppEventsController::onHappenedGlobalAction();
    bus.Remove(&kToken, 3);
    bus.Add(&kToken, [](EAppEvent action, const std::any& data) { OnGameEvent(action, data); }, 3);
    auto& remote = RemoteConfigController::onSetParameter();
    remote.Remove(&kToken, 4);
    remote.Add(&kToken, [](ERemoteConfigKey key, const std::string& value) { OnSetRemoteParameterHandler(key, value); }, 4);
}

void AnalyticsController::OnAppPause(bool pause) { AdditionalData().OnAppPause(pause); }
void AnalyticsController::OnAppQuit() { AdditionalData().OnAppQuit(); }

// Updates statistics only and sends nothing; events that are not listed are ignored.
void AnalyticsController::OnGameEvent(EAppEvent action, const std::any&) {
    auto& data = AdditionalData();
    switch (action) {
        case EAppEvent::SessionStart:
            // The session number goes first because raising it may find a new UTC day and reset
            // the per-day count. From session 10, with 3 sessions yesterday, it becomes 11, the
            // day's count drops to 0, and the next line makes it 1. In the other order the new
            // day's first session would be lost from the count.
            data.SetSessionNumber(data.SessionNumber() + 1);
            data.SetSessionNumberPerDay(data.SessionNumberPerDay() + 1);
            break;
        case EAppEvent::LevelRewarded: data.LevelsCompletedPerSession += 1; break;
        case EAppEvent::Ads_Rewarded_Complete: data.SetAdsWatcher(true); break;
        default: break;
    }
}

// Reports a change of A/B group as leaving the old group and joining the new one. A first
// assignment has no old group and sends only "add"; an unchanged value sends nothing.
void AnalyticsController::OnSetRemoteParameterHandler(ERemoteConfigKey key, const std::string& value) {
    if (key != ERemoteConfigKey::ab_group) return;
    auto& data = AdditionalData();
    std::string stored = data.AbGroup();
    engine::Log::Info("AnalyticsController ab_group remote set:{0} previos:{1}", value, stored);
    if (stored == value) return;
    if (!stored.empty()) TrackNewAbTestGroup(stored, "remove", EAnalyticsFlags::AppMetrica);
    TrackNewAbTestGroup(value, "add", EAnalyticsFlags::AppMetrica);
    // Saved after both events, so the "ab_group" value that TrackEvent adds to them is still the
    // previous group, while "ab_group_name" tells which group is being left or joined.
    data.SetAbGroup(value);
}

// Does nothing when the event back-end has no instance.
void AnalyticsController::FlushEventsBuffer() {
    if (auto* backend = YandexAppMetricaAnalyticsManagerCore::Instance()) backend->SendEventsBuffer();
}

// The common exit for the events here. Without a manager the event is dropped. The caller's map is
// changed in place: the A/B group is added unless the caller has already set that key, and a null
// map is forwarded as it is.
void AnalyticsController::TrackEvent(const std::string& eventId, Params* data, Flags analyticsFlag) {
    AnalyticsManager* manager = AnalyticsManager::Instance();
    if (!manager) return;
    if (data && data->find("ab_group") == data->end()) (*data)["ab_group"] = AdditionalData().AbGroup();
    manager->TrackEvent(eventId, data, analyticsFlag);
}

// The first value under a key wins: emplace leaves an existing entry alone, and the second attempt
// is only logged. A key that clashes with one from AddGlobalVars therefore keeps whichever was
// added earlier.
void AnalyticsController::Add(Params& data, const std::string& key, nlohmann::json value) {
    if (!data.emplace(key, std::move(value)).second)
        engine::Log::Error("AnalyticsController -> Add -> the key '{0}' is already present", key);
}

// Adds the values shared by most events. Call it once for each map, and do not reuse its key names
// for an event's own values, or Add logs a duplicate and drops the later one.
void AnalyticsController::AddGlobalVars(Params& data) {
    // "location_number" and "location_name" lead the list once a game-state root exists.
    if (PlayerDataController* wallet = ApplicationController::PlayerDataController_()) {
        Add(data, "soft_balance", wallet->CoinsCount());
        Add(data, "hard_balance", wallet->GemsCount());
        Add(data, "experience_balance", wallet->ExpCount());
        Add(data, "user_level", wallet->CurrentLevel());
        Add(data, "energy_balance", wallet->EnergyCount());
    }
    auto& stats = AdditionalData();
    Add(data, "quest_count", stats.QuestCountCompleted());
    Add(data, "payer", stats.Payer());
    Add(data, "level_count", stats.LevelCount());
    Add(data, "config", GameConfig::BalanceName());
    Add(data, "game_day", stats.CurrentGameDay());
    Add(data, "rewarded_watcher", stats.AdsWatcher());
    Add(data, "session_number", stats.SessionNumber());
    // Whole seconds, including the time since the last save: 12.9 is sent as 12.
    Add(data, "quest_time", Truncate(stats.TimeFromLastQuest()));
    // The default game mode until the game-state root can name another.
    Add(data, "game_mode_id", "default");
}

// Sent as the text "1" or "0", not as a number or a bool.
void AnalyticsController::AddInternetConnection(Params& data) {
    Add(data, "connection", InternetConectionController::HasConection() ? "1" : "0");
}

// ---- Game flow and progress

void AnalyticsController::TrackTechnicalStep(ETechnicalStep step, Flags analyticsFlag) {
    // The flag is stored under the step's numeric value, so renumbering ETechnicalStep would
    // attach the saved flags to other steps.
    const std::string suffix = std::to_string(static_cast<int>(step));
    // Defaults to 1, so a step never recorded reads as a first start. The flag is cleared below
    // after the value is taken, and later runs then send 0.
    int firstStart = PrefsManager::GetInt(EPrefsKey::tech_step, suffix, 1, false);
    Params data;
    Add(data, "step_name", engine::EnumToString(step));
    Add(data, "first_start", firstStart);
    if (firstStart == 1) PrefsManager::SetInt(EPrefsKey::tech_step, suffix, 0, false, true);
    TrackEvent("technical", &data, analyticsFlag);
}

void AnalyticsController::TrackNewAbTestGroup(const std::string& groupName, const std::string& action, Flags analyticsFlag) {
    Params data;
    Add(data, "action", action);
    Add(data, "ab_group_name", groupName);
    AddGlobalVars(data);
    TrackEvent("ab_group", &data, analyticsFlag);
    // Group changes are pushed out at once instead of waiting in the back-end's buffer; tutorial
    // steps, level starts and finishes, and payments do the same.
    FlushEventsBuffer();
}

void AnalyticsController::TrackAbTestGroup(const std::string& groupName, Flags analyticsFlag) {
    Params data;
    Add(data, "item_id", groupName);
    TrackEvent("AbTestGroup", &data, analyticsFlag);
}

void AnalyticsController::TrackTutorialStep(int stepNumber, const std::string& stepName, Flags analyticsFlag) {
    Params data;
    // Joins number and name, so step 3 named "OpenShop" becomes "3_openshop".
    Add(data, "step_name", fmt::format("{}_{}", stepNumber, Lower(stepName)));
    AddGlobalVars(data);
    TrackEvent("tutorial", &data, analyticsFlag);
    FlushEventsBuffer();
}

void AnalyticsController::SendLevelStart(int activeGens, int inactiveGens, Flags analyticsFlag) {
    auto& stats = AdditionalData();
    stats.SetLevelCount(stats.LevelCount() + 1);  // so this start counts in "level_count"
    Params data;
    AddGlobalVars(data);
    Add(data, "active_generators", activeGens);
    Add(data, "inactive_genegators", inactiveGens);
    TrackEvent("level_start", &data, analyticsFlag);
    FlushEventsBuffer();
}

void AnalyticsController::SendLevelFinish(float time, float inactiveTime, int activeGens, int inactiveGens, bool closed,
                                          Flags analyticsFlag) {
    auto& stats = AdditionalData();
    // Closing the game takes precedence over a completed quest; otherwise the quest flag decides
    // between "win" and "leave".
    const char* result = closed ? "game_closed" : (stats.WasQuestCompletedDuringLevel() ? "win" : "leave");
    Params data;
    AddGlobalVars(data);
    Add(data, "result", result);
    Add(data, "time", Truncate(time));
    Add(data, "inaction_time", Truncate(inactiveTime));
    Add(data, "active_generators", activeGens);
    Add(data, "inactive_genegators", inactiveGens);
    TrackEvent("level_finish", &data, analyticsFlag);
    FlushEventsBuffer();
    // Cleared only after the result has been worked out, so a quest completed in this level does
    // not turn the next one into a "win".
    stats.SetWasQuestCompletedDuringLevel(false);
}

void AnalyticsController::TrackQuestAction(const std::string& action, const std::string& questId, int questLevel,
                                           const std::vector<std::string>& rewards, Flags analyticsFlag) {
    std::string joined;
    // The separator goes between entries only: two rewards "a" and "b" give "a/b", and an empty
    // list gives an empty string. RewardBagText uses another format, with a closing slash.
    for (size_t i = 0; i < rewards.size(); ++i) joined += (i ? "/" : "") + rewards[i];
    Params data;
    Add(data, "action", action);
    Add(data, "quest_id", questId);
    Add(data, "quest_level", questLevel);
    Add(data, "reward_id", joined);
    AddGlobalVars(data);
    TrackEvent("quest_action", &data, analyticsFlag);
}

void AnalyticsController::TrackFieldUnlock(Flags analyticsFlag) {
    Params data;
    AddGlobalVars(data);
    TrackEvent("start_field_unlock", &data, analyticsFlag);
}

void AnalyticsController::TrackGalleryEvent(const std::string& action, const std::string& type, Flags analyticsFlag) {
    Params data;
    Add(data, "action", action);
    Add(data, "type", type);
    AddGlobalVars(data);
    TrackEvent("gallery_event", &data, analyticsFlag);
}

// Repeats each id as many times as its count and ends every entry with a slash: coin 2 and gem 1
// give "coin/coin/gem/". A count of zero or less adds nothing.
std::string AnalyticsController::RewardBagText(const std::vector<std::pair<std::string, int>>& rewardBag) {
    std::string text;
    for (auto& [id, count] : rewardBag)
        for (int i = 0; i < count; ++i) text += id + "/";
    return text;
}

void AnalyticsController::TrackLiveOpsAction(const std::string& action, const std::string& eventId, int repeats,
                                             int eventCount, int eventQuestCount,
                                             const std::vector<std::pair<std::string, int>>& rewardBag,
                                             int eventDurationH, Flags analyticsFlag) {
    Params data;
    Add(data, "action", action);
    Add(data, "event_id", eventId);
    Add(data, "repeats", repeats);
    Add(data, "event_count", eventCount);
    Add(data, "event_quest_count", eventQuestCount);
    Add(data, "reward_id", RewardBagText(rewardBag));
    Add(data, "event_duration", eventDurationH);
    AddGlobalVars(data);
    TrackEvent("event_action", &data, analyticsFlag);
}

// Carries the language but not the global values; the A/B group is still added by TrackEvent.
void AnalyticsController::TrackNarrativeShown(ELocalizationItem localizationItemId, bool show, Flags analyticsFlag) {
    Params data;
    Add(data, "narrative_id", engine::EnumToString(localizationItemId));
    Add(data, "loc", LocalizationManager::CurrentLanguageCodeString());
    Add(data, "action", show ? "show" : "hide");
    TrackEvent("narrative_action", &data, analyticsFlag);
}

void AnalyticsController::TrackNotificationLaunch(const std::string& id, const std::string& locId, Flags analyticsFlag) {
    Params data;
    Add(data, "category", id);
    Add(data, "loc_string", locId);
    Add(data, "local_name", LocalizationManager::CurrentLanguageCodeString());
    TrackEvent("notification_launch", &data, analyticsFlag);
}

// ---- Field objects and economy

void AnalyticsController::TrackLootboxAction(EObjectAction action, const std::string& id, int cap, float reloadingTime,
                                             EObtainType obtainType, bool accelerated, Flags analyticsFlag) {
    Params data;
    AddGlobalVars(data);
    Add(data, "action", engine::EnumToString(action));
    Add(data, "lootbox_id", id);
    // The caller passes minutes, and the event carries whole seconds.
    Add(data, "time", ReloadSeconds(reloadingTime));
    Add(data, "usage", cap);
    Add(data, "source", engine::EnumToString(obtainType));
    Add(data, "is_boosted", accelerated ? 1 : 0);
    TrackEvent("lootbox_action", &data, analyticsFlag);
}

// Reports a lootbox straight from its configuration row. The row knows nothing of how the item was
// obtained, so the source is fixed to "buy" and the boost to 0. RecoveryTime is handled as
// minutes, like the other overload's time.
void AnalyticsController::TrackLootboxAction(EObjectAction action, const ObjectItemModel& row, Flags analyticsFlag) {
    TrackLootboxAction(action, row.Id, row.CapSize, static_cast<float>(row.RecoveryTime), EObtainType::buy, false,
                       analyticsFlag);
}

void AnalyticsController::TrackBoosterAction(EObjectAction action, const std::string& id, int neighbors,
                                             float reloadingTime, bool isActiveBooster, EObtainType obtainType,
                                             Flags analyticsFlag) {
    Params data;
    AddGlobalVars(data);
    Add(data, "action", engine::EnumToString(action));
    Add(data, "booster_id", id);
    // Minutes in, whole seconds out, as for lootboxes, so the "time" values of both events compare
    // directly.
    Add(data, "time", ReloadSeconds(reloadingTime));
    Add(data, "neighbors", neighbors);
    Add(data, "is_active", isActiveBooster ? 1 : 0);
    Add(data, "source", engine::EnumToString(obtainType));
    TrackEvent("booster_action", &data, analyticsFlag);
}

void AnalyticsController::TrackDropItem(EInventoryItem item, const std::string& action, Flags analyticsFlag) {
    Params data;
    Add(data, "drop_type", DropItemHelper::GetStringByType(item));
    Add(data, "action", action);
    AddGlobalVars(data);
    TrackEvent("drop_item", &data, analyticsFlag);
}

void AnalyticsController::TrackBackpackAction(const std::string& action, const std::string& item_id, Flags analyticsFlag) {
    Params data;
    Add(data, "action", action);
    Add(data, "item_id", item_id);
    AddGlobalVars(data);
    TrackEvent("backpack_action", &data, analyticsFlag);
}

// Common body of the soft and hard currency events, which differ only in name. The reason's enum
// name is lower-cased to form the category, so renaming a value of ERewardsReason changes what is
// reported.
void AnalyticsController::TrackCurrency(const char* eventName, int value, ERewardsReason reason, const std::string& itemId,
                                        Flags analyticsFlag) {
    Params data;
    Add(data, "value", value);
    Add(data, "category", Lower(engine::EnumToString(reason)));
    Add(data, "item_id", itemId);
    AddGlobalVars(data);
    TrackEvent(eventName, &data, analyticsFlag);
}

void AnalyticsController::TrackSoftCurrency(int value, ERewardsReason reason, const std::string& itemId, Flags analyticsFlag) {
    TrackCurrency("soft_currency", value, reason, itemId, analyticsFlag);
}

void AnalyticsController::TrackHardCurrency(int value, ERewardsReason reason, const std::string& itemId, Flags analyticsFlag) {
    TrackCurrency("hard_currency", value, reason, itemId, analyticsFlag);
}

// For shop actions without an item. The empty item id in the record makes the other overload leave
// out the item's keys.
void AnalyticsController::TrackShopAction(const std::string& shopType, const std::string& actionType,
                                          const std::string& reason, Flags analyticsFlag) {
    TrackShopAction(ShopActionAnalyticsData(shopType, actionType, reason, std::string(), std::string(), EInventoryItem::NONE,
                                            0, 0),
                    analyticsFlag);
}

void AnalyticsController::TrackShopAction(const ShopActionAnalyticsData& record, Flags analyticsFlag) {
    Params data;
    Add(data, "action_type", record.actionType);
    Add(data, "reason", record.reason);
    Add(data, "shop_type", record.shopType);
    // The item id decides for the whole group: without it, section, currency, price and count are
    // omitted too, even if the record holds them.
    if (!record.itemId.empty()) {
        Add(data, "item_id", record.itemId);
        Add(data, "section", record.section);
        Add(data, "currency", InventoryItemExtension::InventoryItemToCurrencyString(record.currency));
        Add(data, "value", record.priceValue);
        Add(data, "item_count", record.useCount);
    }
    AddGlobalVars(data);
    TrackEvent("shop_window", &data, analyticsFlag);
}

void AnalyticsController::TrackPopup(EScreenId windowId, const std::string& showReason, bool purchase, Flags analyticsFlag) {
    Params data;
    Add(data, "pop_up_id", engine::EnumToString(windowId));
    // An empty reason is sent as "none", so the key always has a readable value.
    Add(data, "show_reason", showReason.empty() ? std::string("none") : showReason);
    Add(data, "result", purchase ? "accept" : "reject");
    AddGlobalVars(data);
    TrackEvent("pop_up", &data, analyticsFlag);
}

// Reports a purchase in two ways: to the manager's payment call and as a "payment_succeed" event.
// Without a shop item neither is sent. With an item but no product data, only the event goes out,
// without the store id, currency and price.
void AnalyticsController::TrackPayment(bool hasShopItem, const std::string& inappType, const std::string& productId,
                                       const std::optional<AnalyticsPaymentProduct>& productData,
                                       const std::string& offerID, const std::string& reason, Flags analyticsFlag) {
    if (!hasShopItem) {
        engine::Log::Error("AnalyticsController -> TrackPayment");
        return;
    }
    Params data;
    Add(data, "inapp_type", inappType);
    if (productData) {
        Add(data, "inapp_id", productData->storeProductId);
        Add(data, "currency", productData->isoCurrencyCode);
        Add(data, "price", productData->price);
    } else {
        engine::Log::Error("AnalyticsController -> TrackPayment -> ItemId = {0}", productId);
    }
    Add(data, "offer_id", offerID);
    AddGlobalVars(data);
    Add(data, "reason", reason);
    // The purchase itself goes to the purchase back-ends first.
    if (productData) {
        // The payment goes to the back-ends under ALL; analyticsFlag limits only the event sent
        // afterwards.
        if (auto* manager = AnalyticsManager::Instance())
            manager->TrackPayment(productData->transactionID, productData->storeProductId, productData->price,
                                  productData->isoCurrencyCode, EAnalyticsFlags::ALL);
    } else {
        engine::Log::Error("AnalyticsController -> TrackPayment -> ItemId = {0}", productId);
    }
    TrackEvent("payment_succeed", &data, analyticsFlag);
    FlushEventsBuffer();
}

namespace {

// Types other than interstitial and rewarded video are reported as "banner", so a new advert type
// needs its own case to be told apart.
std::string AdTypeName(EAdsType type) {
    switch (type) {
        case EAdsType::INTERSTITIAL: return "interstitial";
        case EAdsType::REWARDED_VIDEO: return "rewarded";
        default: return "banner";
    }
}

// Shared by the three advert events below, which choose the event name and the result text.
// Keeping the parameters in one place gives availability, start and finish the same set of keys.
void SendVideoAds(const char* eventName, const std::string& placement, EAdsType type, const std::string& result,
                  AnalyticsController::Flags flags) {
    Params data;
    AnalyticsController::Add(data, "ad_type", AdTypeName(type));
    AnalyticsController::AddInternetConnection(data);
    AnalyticsController::Add(data, "result", result);
    AnalyticsController::Add(data, "placement", placement);
    AnalyticsController::AddGlobalVars(data);
    AnalyticsController::TrackEvent(eventName, &data, flags);
}

}  // namespace

// Reports whether an advert could be offered, with the result "success" or "not_available".
void AnalyticsController::TrackVideoAdsAvailable(const std::string& placement, EAdsType type, bool available,
                                                 Flags analyticsFlag) {
    SendVideoAds("video_ads_available", placement, type, available ? "success" : "not_available", analyticsFlag);
}

void AnalyticsController::TrackVideoAdsStart(const std::string& placement, EAdsType type, bool start, Flags analyticsFlag) {
    SendVideoAds("video_ads_started", placement, type, start ? "start" : "cancel", analyticsFlag);
}

void AnalyticsController::SendVideoAdsFinish(const std::string& placement, EAdsType type, const std::string& resultName,
                                             Flags analyticsFlag) {
    // Result names are matched exactly, including case. A name other than these three, even an
    // empty one, is reported as "watched", so a new kind of failure must be added here.
    std::string result = resultName == "Failed"    ? "failed"
                         : resultName == "Skipped" ? "canceled"
                         : resultName == "Clicked" ? "clicked"
                                                   : "watched";
    SendVideoAds("video_ads_watch", placement, type, result, analyticsFlag);
}

}  // namespace game
