/*
 * Fills the advertising keys from two sources and starts the advertising facade with them.
 * Initialize calls Load, which reads the packaged asset through FromJson and then lets
 * ReadSettings overwrite single Android keys from the data folder. Only after that is the adapter
 * built on this object and handed to AdsController. Problems in either source are logged and leave
 * the affected keys at their earlier values.
 */
#include "game/shop/AdsConfigs.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/json/JsonReader.h"
#include "game/core/ApplicationController.h"
#include "game/shop/AdsController.h"
#include "game/shop/ApplovinAdsManager.h"

namespace game {

namespace {

// 262144 bytes; a file of exactly this size is still read.
constexpr std::uintmax_t kMaxSettingsBytes = 256 * 1024;

// Pairs a JSON member name with the Keys field it fills, so one loop serves a whole table and a
// new key needs only a new row.
struct Field {
    const char* name;
    std::string AdsConfigs::Keys::*member;
};
constexpr Field kAssetFields[] = {
    {"_appodeal", &AdsConfigs::Keys::_appodeal},
    {"_ironSource", &AdsConfigs::Keys::_ironSource},
    {"_admob", &AdsConfigs::Keys::_admob},
    {"_applovinInter", &AdsConfigs::Keys::_applovinInter},
    {"_applovinRewarded", &AdsConfigs::Keys::_applovinRewarded},
    {"_applovinBanner", &AdsConfigs::Keys::_applovinBanner},
    {"_applovinSDKKey", &AdsConfigs::Keys::_applovinSDKKey},
};
// The only keys an installation can override; the others keep what the asset gave them.
constexpr Field kSettingFields[] = {
    {"applovin_sdk_key", &AdsConfigs::Keys::_applovinSDKKey},
    {"applovin_inter", &AdsConfigs::Keys::_applovinInter},
    {"applovin_rewarded", &AdsConfigs::Keys::_applovinRewarded},
    {"applovin_banner", &AdsConfigs::Keys::_applovinBanner},
};

}  // namespace

// Fails only when the root is not an object. A missing record, or a member that is not a string,
// is skipped and the field keeps its value.
bool AdsConfigs::FromJson(const nlohmann::json& document, std::string& error) {
    if (!document.is_object()) {
        error = "the advertising configuration is not an object";
        return false;
    }
    auto read = [](const nlohmann::json& o, Keys& keys) {
        if (!o.is_object()) return;
        for (const auto& f : kAssetFields)
            if (auto it = o.find(f.name); it != o.end() && it->is_string()) keys.*f.member = it->get<std::string>();
    };
    if (auto it = document.find("_iosKeys"); it != document.end()) read(*it, _iosKeys);
    if (auto it = document.find("_androidKeys"); it != document.end()) read(*it, _androidKeys);
    return true;
}

void AdsConfigs::Load() {
    if (_loaded) return;
    // Set before reading, so a failed load is not tried again.
    _loaded = true;
    auto& rt = engine::Runtime::Current();
    if (const nlohmann::json* doc = rt.Assets().LoadJson(ResourcePath)) {
        std::string error;
        if (!FromJson(*doc, error)) engine::Log::Warning("AdsConfigs -> Load -> '{0}': {1}", ResourcePath, error);
    }
    // Must follow the asset, because the later write wins.
    ReadSettings(rt.Options().dataDir);
}

void AdsConfigs::ReadSettings(const std::string& dataDir) {
    if (dataDir.empty()) return;
    const auto path = std::filesystem::path(dataDir) / SettingsFileName;
    std::error_code ec;
    // The error_code overload does not throw, and a missing file ends here without a warning,
    // since settings are optional.
    if (!std::filesystem::is_regular_file(path, ec)) return;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxSettingsBytes) {
        engine::Log::Warning("AdsConfigs -> ReadSettings -> '{0}' is too large or unreadable", SettingsFileName);
        return;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json doc;
    std::string error;
    // The parser's message may quote the file, and so a key: only say where the problem is.
    if (!engine::JsonReader::TryParse(text.str(), doc, error) || !doc.is_object()) {
        engine::Log::Warning("AdsConfigs -> ReadSettings -> '{0}' is not a JSON object", SettingsFileName);
        return;
    }
    for (const auto& f : kSettingFields) {
        auto it = doc.find(f.name);
        if (it == doc.end()) continue;
        if (!it->is_string()) {
            engine::Log::Warning("AdsConfigs -> ReadSettings -> '{0}' is not a text; the shipped value stays", f.name);
            continue;
        }
        // Goes to the Android record because keys() and the getters read that one. An empty string
        // counts as a value and replaces the shipped one.
        _androidKeys.*f.member = it->get<std::string>();
    }
}

void AdsConfigs::Initialize() {
    if (AdsController::HasInstance()) return;
    engine::Log::Info("Ads: Initialize");
    // Has to come before Create, which initializes the adapter at once.
    Load();
    const bool debug = ApplicationController::DevUser();
    AdsController::Create(std::make_unique<ApplovinAdsManager>(std::string(), *this, debug));
}

}  // namespace game
