#pragma once
// Application-wide constants and the store listing address.
#include <string>

#include "game/core/ELanguage.h"

namespace game {

class GameConstants {
public:
    static constexpr const char* LoadingScene = "L0_Loading";
    static constexpr const char* MenuScene = "L1_Menu";
    static constexpr const char* GameScene = "L2_Game";
    static constexpr const char* LocationScene = "L3_Location";
    static constexpr const char* GameplayScene = "L4_Gameplay";
    static constexpr const char* EmptyScene = "L5_Empty";
    static constexpr ELanguage DefaultLanguage = ELanguage::English;
    static constexpr const char* DEFAULT_BALANCE = "DEFAULT";
    static constexpr const char* FIRST_LEVEL = "1_1";
    static constexpr int FIRST_LOCATION = 1;
    static constexpr int LastLocationWithUpgrades = 10;
    static constexpr const char* AppStoreAppId = "brindlemoor.free";
    static constexpr const char* AppStoreBundleId = "brindlemoor.free";
    static constexpr const char* ProductName = "Brindlemoor";
    // Where the store listing path is appended; a setting (empty: no store host configured).
    static constexpr const char* StoreHostSetting = "BRINDLEMOOR_STORE_HOST";
    static constexpr const char* StoreListingPath = "/store/apps/details?id=$APP_ID";

    // The social-network page id: a setting (environment BRINDLEMOOR_FB_PAGE_ID), empty by default.
    static std::string FBPageId();
    // Both set from the store host setting and the listing path; may be changed at run time.
    static std::string upgradeBuildURLFormat();
    static void SetUpgradeBuildURLFormat(const std::string& value);
    static std::string RateURLFormat();
    static void SetRateURLFormat(const std::string& value);

    static std::string RateUrl();
    // "Empty URL" when the template is empty.
    static std::string UpgradeBuildURL();
};

}  // namespace game
