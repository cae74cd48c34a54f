#pragma once
// The advertising configuration asset held by the application root: the mediation unit ids and
// key, and the start that creates the mediation adapter and the advertising facade once. The
// asset ("Configs/AdsConfigs") ships placeholders; the installation's own values come from
// settings.json in the data folder ("applovin_sdk_key", "applovin_inter", "applovin_rewarded",
// "applovin_banner") and are never logged.
#include <string>

#include "game/core/BaseProjectConfigs.h"

namespace game {

class AdsConfigs : public BaseProjectConfigs_<AdsConfigs> {
public:
    static constexpr int ORDER = 11;
    static constexpr const char* ResourcePath = "Configs/AdsConfigs";
    static constexpr const char* SettingsFileName = "settings.json";

    struct Keys {
        // Keys of other networks; the adapter in use reads none of them.
        std::string _appodeal;
        std::string _ironSource;
        std::string _admob;
        std::string _applovinInter;
        std::string _applovinRewarded;
        std::string _applovinBanner;
        std::string _applovinSDKKey;
    };

    bool FromJson(const nlohmann::json& document, std::string& error) override;
    // The asset, then the data folder's settings over it; once (Initialize calls it when nobody did).
    void Load();
    bool Loaded() const { return _loaded; }
    // Nothing when the facade already exists; else the adapter and the facade over it.
    void Initialize();

    const Keys& keys() const { return _androidKeys; }
    Keys& AndroidKeys() { return _androidKeys; }
    Keys& IOSKeys() { return _iosKeys; }
    // Keys held in the asset are taken as they are (a test fills them by hand).
    void MarkLoaded() { _loaded = true; }

    // The field of the running platform's record (this game runs on no phone: the Android one).
    const std::string& GetApplovinSdkKey() const { return keys()._applovinSDKKey; }
    const std::string& GetApplovinInter() const { return keys()._applovinInter; }
    const std::string& GetApplovinRewarded() const { return keys()._applovinRewarded; }
    const std::string& GetApplovinBanner() const { return keys()._applovinBanner; }

private:
    void ReadSettings(const std::string& dataDir);

    Keys _iosKeys;
    Keys _androidKeys;
    bool _loaded = false;
};

}  // namespace game
