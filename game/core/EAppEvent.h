/*
 * Gives the game's application events fixed one-byte numbers and hands the same members to
 * ENGINE_ENUM by name. The enum and the list under it are two separate copies of the member set,
 * so a new event has to be written in both. Nothing here raises or handles an event.
 */
#pragma once
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {

// The numbers are written out and have holes: 11 and 13 belong to no member, so a loop from 0 to
// 61 meets values without a name. The uint8_t base caps a new number at 255.
enum class EAppEvent : uint8_t {
    None = 0, App_Start = 1, App_Open = 2, Gdpr_Accept = 3, OpenGameInNewDay = 4, OpenGameInDiffDay = 5,
    SessionStart = 6, App_from_minimize = 7, ClearData = 8, App_SceneLoaded = 9, App_SceneUnloaded = 10,
    inapp_purchase = 12, LocationStart = 14, LocationUpgrade = 15, LocationFinish = 16, LevelStart = 17,
    LevelEnd = 18, LevelFinish = 19, LevelRewarded = 20, Popup_Enable = 21, Popup_Disable = 22,
    Iap_Popup_Enable = 23, Iap_Popup_Disable = 24, Menu_Enable = 25, Menu_Disable = 26, Narrative_Enable = 27,
    Narrative_Disable = 28, LocationEnable = 29, LocationDisable = 30, GameEnable = 31, GameDisable = 32,
    GamePlayEnable = 33, GamePlayDisable = 34, StoreEnable = 35, StoreDisable = 36, MergeObjects = 37,
    AllGensAreEmpty = 38, SpeedUpGen = 39, EventClaimRewards = 40, Ads_Interstitial_Shown = 41,
    Ads_Interstitial_Complete = 42, Ads_Rewarded_Shown = 43, Ads_Rewarded_Complete = 44,
    FULLSCREEN_ADS_STARTED = 45, FULLSCREEN_ADS_FINISHED = 46, RewardWheelSpin = 47, ChangeCoins = 48,
    BuyCoins = 49, SpendCoins = 50, AddCoins = 51, ChangeGems = 52, ChangeEnergy = 53,
    AddCoinsByHintReward = 54, DailyComplete = 55, DailyClaim = 56, DailyCompleteAll = 57,
    AchievementComplete = 58, AchievementClaim = 59, Leaderboard_AddScore = 60,
    Leaderboard_AddScoreAnimation = 61,
};

}  // namespace game

// The macro stands outside the namespace, so the type needs its full name while the members are
// bare. The list keeps the enum's order and skips the unused 11 and 13 without a placeholder.
ENGINE_ENUM(game::EAppEvent, None, App_Start, App_Open, Gdpr_Accept, OpenGameInNewDay, OpenGameInDiffDay,
            SessionStart, App_from_minimize, ClearData, App_SceneLoaded, App_SceneUnloaded, inapp_purchase,
            LocationStart, LocationUpgrade, LocationFinish, LevelStart, LevelEnd, LevelFinish, LevelRewarded,
            Popup_Enable, Popup_Disable, Iap_Popup_Enable, Iap_Popup_Disable, Menu_Enable, Menu_Disable,
            Narrative_Enable, Narrative_Disable, LocationEnable, LocationDisable, GameEnable, GameDisable,
            GamePlayEnable, GamePlayDisable, StoreEnable, StoreDisable, MergeObjects, AllGensAreEmpty, SpeedUpGen,
            EventClaimRewards, Ads_Interstitial_Shown, Ads_Interstitial_Complete, Ads_Rewarded_Shown,
            Ads_Rewarded_Complete, FULLSCREEN_ADS_STARTED, FULLSCREEN_ADS_FINISHED, RewardWheelSpin, ChangeCoins,
            BuyCoins, SpendCoins, AddCoins, ChangeGems, ChangeEnergy, AddCoinsByHintReward, DailyComplete,
            DailyClaim, DailyCompleteAll, AchievementComplete, AchievementClaim, Leaderboard_AddScore,
            Leaderboard_AddScoreAnimation)
