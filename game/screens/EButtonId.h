/*
 * Gives each button a fixed number and a name that can be printed.
 */
#pragma once
// Buttons as analytics names them (by member name).
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {

// The numbers are explicit, so inserting a member doesn't shift the others. They have gaps (34, 36
// and 37 are unused), so don't treat them as a dense index. Zero is Play, not an empty value: a
// zero-initialised id reads as a real button.
enum class EButtonId : int32_t {
    Play = 0, PlaySpecial = 1, Location = 2, Level = 3, RateUs = 4, ContactUs = 5, Letter = 6, Upgrades = 7,
    Settings = 8, Shop = 9, ExtraWords = 10, Diary = 11, Leaderboard = 12, Menu = 13, Levels = 14,
    Achievements = 15, Tasks = 16, Comics = 17, LuckyWheel = 18, Restart = 19, Hint = 20, LetterSelect = 21,
    Shuffle = 22, ClaimReward = 23, Language = 24, ClothesCard = 25, ClothesActivate = 26,
    ClothesClaimReward = 27, Stickers = 28, StickerCard = 29, Skip = 30, Share = 31, UpgradeItem = 32,
    ShopItem = 33, Buy = 35, Rotate = 38, Close = 39, Back = 40, Info = 41, Left = 42, Right = 43, Answer = 44,
    No = 45, Yes = 46, Ads = 47, Sounds = 48, Musics = 49, AutoZoom = 50, Vibration = 51, FbLogin = 52,
    FbLike = 53, PrivacyPolicy = 54, TermsConditions = 55,
};

}  // namespace game

// Repeats the member names without their numbers; a button added to the enum belongs in this list
// too, or the two drift apart.
ENGINE_ENUM(game::EButtonId, Play, PlaySpecial, Location, Level, RateUs, ContactUs, Letter, Upgrades, Settings, Shop,
            ExtraWords, Diary, Leaderboard, Menu, Levels, Achievements, Tasks, Comics, LuckyWheel, Restart, Hint,
            LetterSelect, Shuffle, ClaimReward, Language, ClothesCard, ClothesActivate, ClothesClaimReward,
            Stickers, StickerCard, Skip, Share, UpgradeItem, ShopItem, Buy, Rotate, Close, Back, Info, Left, Right,
            Answer, No, Yes, Ads, Sounds, Musics, AutoZoom, Vibration, FbLogin, FbLike, PrivacyPolicy,
            TermsConditions)
