#pragma once
// One operation per analytics event. Each builds its parameter map in the catalogue's key order,
// adds the global parameters where the event carries them and hands the event to TrackEvent, which
// stamps the A/B group and forwards it to the dispatcher. Some operations flush the event
// back-end's buffer afterwards; the hooks take their arguments and send nothing.
//
// Operations whose arguments belong to subsystems not built yet take those arguments as templates
// (an enumeration with a name table, or the field store with CountActiveGens(), CountInactiveGens()
// and SetWasLevelFinishedSent(bool)); the rest take plain values.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Runtime.h"
#include "game/config/ERemoteConfigKey.h"
#include "game/core/EAppEvent.h"
#include "game/core/ELocalizationItem.h"
#include "game/core/StringDictionaryExtensions.h"
#include "game/field/EObtainType.h"
#include "game/online/AnalyticsAdditionalData.h"
#include "game/online/EAnalyticsFlags.h"
#include "game/online/EObjectAction.h"
#include "game/online/ETechnicalStep.h"
#include "game/online/ShopActionAnalyticsData.h"
#include "game/rewards/EInventoryItem.h"
#include "game/rewards/ERewardsReason.h"
#include "game/screens/EButtonId.h"
#include "game/screens/EScreenId.h"
#include "game/shop/EAdsType.h"

namespace game {

struct ObjectItemModel;

// What the store hands over with a purchase: the store's own product data.
struct AnalyticsPaymentProduct {
    std::string transactionID;
    std::string storeProductId;
    std::string isoCurrencyCode;
    float price = 0;
};

class AnalyticsController {
public:
    using Params = StringObjectDictionary;
    using Flags = EAnalyticsFlags;

    static AnalyticsAdditionalData& AdditionalData();
    // Subscribes, remove then add, the pause and quit handlers, the game-event handler and the
    // remote A/B handler; repeated calls leave one subscription each.
    static void Initialize();

    // The common entry: drops the event without a dispatcher, stamps "ab_group" into a map that has
    // none, and forwards. `data` may be null (a name-only event).
    static void TrackEvent(const std::string& eventId, Params* data, Flags analyticsFlag);
    // The 16 global parameters (the location and wallet ones only while those exist).
    static void AddGlobalVars(Params& data);
    // A map's add: a key already present is an error and keeps its value.
    static void Add(Params& data, const std::string& key, nlohmann::json value);
    static void AddInternetConnection(Params& data);

    // Game flow and progress.
    static void TrackTechnicalStep(ETechnicalStep step, Flags analyticsFlag);
    static void TrackNewAbTestGroup(const std::string& groupName, const std::string& action, Flags analyticsFlag);
    static void TrackAbTestGroup(const std::string& groupName, Flags analyticsFlag);
    template <class TStep>
    static void TrackTutorial(int stepNumber, TStep tutorialStep, Flags analyticsFlag) {
        TrackTutorialStep(stepNumber, engine::EnumToString(tutorialStep), analyticsFlag);
    }
    static void TrackTutorialStep(int stepNumber, const std::string& stepName, Flags analyticsFlag);
    template <class TField>
    static void TrackLevelStart(TField& gameFieldDataController, Flags analyticsFlag) {
        gameFieldDataController.SetWasLevelFinishedSent(false);
        SendLevelStart(gameFieldDataController.CountActiveGens(), gameFieldDataController.CountInactiveGens(),
                       analyticsFlag);
    }
    template <class TField>
    static void TrackLevelFinish(float time, float inactiveTime, TField& gameFieldDataController, bool closed,
                                 Flags analyticsFlag) {
        gameFieldDataController.SetWasLevelFinishedSent(true);
        SendLevelFinish(time, inactiveTime, gameFieldDataController.CountActiveGens(),
                        gameFieldDataController.CountInactiveGens(), closed, analyticsFlag);
    }
    static void TrackQuestAction(const std::string& action, const std::string& questId, int questLevel,
                                 const std::vector<std::string>& rewards, Flags analyticsFlag);
    static void TrackFieldUnlock(Flags analyticsFlag);
    static void TrackGalleryEvent(const std::string& action, const std::string& type, Flags analyticsFlag);
    // The timed event's values as its configuration gives them; the reward bag in its own order.
    static void TrackLiveOpsAction(const std::string& action, const std::string& eventId, int repeats, int eventCount,
                                   int eventQuestCount, const std::vector<std::pair<std::string, int>>& rewardBag,
                                   int eventDurationH, Flags analyticsFlag);
    // Each id with a positive count, followed by "/", count times.
    static std::string RewardBagText(const std::vector<std::pair<std::string, int>>& rewardBag);
    static void TrackNarrativeShown(ELocalizationItem localizationItemId, bool show, Flags analyticsFlag);
    static void TrackNotificationLaunch(const std::string& id, const std::string& locId, Flags analyticsFlag);

    // Field objects and economy.
    static void TrackLootboxAction(EObjectAction action, const std::string& id, int cap, float reloadingTime,
                                   EObtainType obtainType, bool accelerated, Flags analyticsFlag);
    // A generator from the catalogue (the objects shop's buy): its cap and recovery time, bought, not boosted.
    static void TrackLootboxAction(EObjectAction action, const ObjectItemModel& row, Flags analyticsFlag);
    static void TrackBoosterAction(EObjectAction action, const std::string& id, int neighbors, float reloadingTime,
                                   bool isActiveBooster, EObtainType obtainType, Flags analyticsFlag);
    static void TrackDropItem(EInventoryItem item, const std::string& action, Flags analyticsFlag);
    static void TrackBackpackAction(const std::string& action, const std::string& item_id, Flags analyticsFlag);
    static void TrackSoftCurrency(int value, ERewardsReason reason, const std::string& itemId, Flags analyticsFlag);
    static void TrackHardCurrency(int value, ERewardsReason reason, const std::string& itemId, Flags analyticsFlag);
    static void TrackShopAction(const std::string& shopType, const std::string& actionType, const std::string& reason,
                                Flags analyticsFlag);
    static void TrackShopAction(const ShopActionAnalyticsData& data, Flags analyticsFlag);
    static void TrackPopup(EScreenId windowId, const std::string& showReason, bool purchase, Flags analyticsFlag);
    // A purchase: without a catalogue item an error and nothing else; the store's product data goes
    // to the dispatcher's purchase back-ends (flags ALL) before "payment_succeed" is sent.
    static void TrackPayment(bool hasShopItem, const std::string& inappType, const std::string& productId,
                             const std::optional<AnalyticsPaymentProduct>& productData, const std::string& offerID,
                             const std::string& reason, Flags analyticsFlag);
    static void TrackVideoAdsAvailable(const std::string& placement, EAdsType type, bool available, Flags analyticsFlag);
    static void TrackVideoAdsStart(const std::string& placement, EAdsType type, bool start, Flags analyticsFlag);
    template <class TResult>
    static void TrackVideoAdsFinish(const std::string& placement, EAdsType type, TResult result, Flags analyticsFlag) {
        SendVideoAdsFinish(placement, type, engine::EnumToString(result), analyticsFlag);
    }
    // "failed" for Failed, "canceled" for Skipped, "clicked" for Clicked, "watched" for any other.
    static void SendVideoAdsFinish(const std::string& placement, EAdsType type, const std::string& resultName,
                                   Flags analyticsFlag);

    // Empty by design: hooks that send nothing; callers report through them all the same.
    static void TrackFirstAppLaunch(Flags) {}
    static void TrackAppLaunch(Flags) {}
    static void TrackSessionStart(Flags) {}
    static void TrackAppLaunchInDay(Flags) {}
    static void TrackShareGameLink(Flags) {}
    static void TrackSendEmail(Flags) {}
    static void TrackShopOpenedInGame(Flags) {}
    static void TrackDailyTaskCompleteAll(Flags) {}
    static void TrackSegment(const std::string&, Flags) {}
    static void TrackCampaign(const std::string&, Flags) {}
    static void TrackPopupShow(EScreenId, const std::string&, Flags) {}
    static void TrackPopupHide(EScreenId, const engine::DateTime&, Flags) {}
    static void TrackButtonClick(EScreenId, EButtonId, Flags) {}
    static void TrackRateUsClick(EScreenId, Flags) {}
    static void TrackChestOpening(EScreenId, const std::string&, Flags) {}
    static void TrackFbFirstLoginSuccess(int, Flags) {}
    static void TrackFbLikeForCoins(int, Flags) {}
    template <class TSlot, class TState>
    static void TrackLocationUpgrade(TSlot, TState, Flags) {}
    template <class TSlot, class TState>
    static void TrackBackNarrativeUsed(TSlot, TState, Flags) {}
    static void TrackLocationComplete(int, Flags) {}
    template <class TNarrative, class TAnswer>
    static void TrackQuestionNarrativeResult(TNarrative, TAnswer, Flags) {}
    template <class TAnswer>
    static void TrackPlayFabActivateAnswer(TAnswer, Flags) {}
    template <class TItem>
    static void TrackShopCoinsPurchase(const TItem&, Flags) {}
    static void TrackShopCoinsPurchase(const std::string&, int, Flags) {}
    static void TrackNotificationRequestResult(bool, Flags) {}
    template <class TTask>
    static void TrackDailyTaskComplete(TTask, int, const std::string&, Flags) {}
    template <class TTask>
    static void TrackDailyTaskClaim(const TTask&, Flags) {}
    template <class TTask>
    static void TrackAchievementComplete(TTask, int, const std::string&, int, Flags) {}
    template <class TTask>
    static void TrackAchievementCompleteFull(TTask, Flags) {}
    template <class TTask>
    static void TrackAchievementClaim(const TTask&, int, Flags) {}

    // Reacts to the remote A/B group only.
    static void OnSetRemoteParameterHandler(ERemoteConfigKey key, const std::string& value);
    static void FlushEventsBuffer();

private:
    static void SendLevelStart(int activeGens, int inactiveGens, Flags analyticsFlag);
    static void SendLevelFinish(float time, float inactiveTime, int activeGens, int inactiveGens, bool closed,
                                Flags analyticsFlag);
    static void TrackCurrency(const char* eventName, int value, ERewardsReason reason, const std::string& itemId,
                              Flags analyticsFlag);
    static void OnAppPause(bool pause);
    static void OnAppQuit();
    static void OnGameEvent(EAppEvent action, const std::any& data);
};

}  // namespace game
