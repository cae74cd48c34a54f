/*
 * Keeps a table of campaigns and the one selected from it. SetValues replaces the table and then
 * repeats the selection from the saved text; SetCampaign stores the matched id and drops the
 * cached pointer, which CurrentCampaign looks up again on demand.
 */
#include "game/config/RemoteConfigCampaigns.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/json/JsonReader.h"
#include "game/core/PrefsManager.h"

namespace game {

// The pointer leads into _campaigns, so whoever clears the table or changes the id must reset it.
// A failed lookup is not remembered and is tried again on the next call.
const RemoteConfigDictionary* RemoteConfigCampaigns::CurrentCampaign() {
    if (_currentCampaign) return _currentCampaign;
    if (_currentCampaignId.empty()) return nullptr;
    _currentCampaign = _campaigns.GetRemoteConfig(_currentCampaignId);
    return _currentCampaign;
}

bool RemoteConfigCampaigns::SetRemoteConfig(const std::string& name, const nlohmann::ordered_json& values) {
    if (!values.is_object()) throw std::runtime_error("the values of campaign '" + name + "' are not an object");
    // The first campaign of a name stays; a later one is ignored.
    if (name.empty() || _campaigns.Contains(name)) return false;
    RemoteConfigDictionary data;
    for (auto it = values.begin(); it != values.end(); ++it) {
        const auto& v = it.value();
        std::string text;
        if (v.is_string()) text = v.get<std::string>();
        else if (v.is_number() || v.is_boolean()) text = v.dump();
        else if (!v.is_null()) throw std::runtime_error("the value of '" + it.key() + "' in campaign '" + name + "' is not a text");
        auto key = engine::ParseEnum<ERemoteConfigKey>(it.key());
        if (!key) continue;  // not a remote key: dropped
        data[*key] = RemoteConfigItem(std::move(text));
    }
    return _campaigns.Add(name, std::move(data));
}

void RemoteConfigCampaigns::SetValues(const std::string& values) {
    try {
        auto doc = engine::JsonReader::Parse<nlohmann::ordered_json>(values);
        // A null document keeps the present table.
        if (!doc.is_null()) {
            if (!doc.is_object()) throw std::runtime_error("the campaign table is not an object");
            _campaigns.Clear();
            // Clearing the table takes away what this pointed to.
            _currentCampaign = nullptr;
            // A campaign that throws ends the loop: those added before it stay, those after it are
            // not read.
            for (auto it = doc.begin(); it != doc.end(); ++it)
                SetRemoteConfig(it.key(), it.value());
        }
    } catch (const std::exception& e) {
        engine::Log::Exception(e, "RemoteConfigCampaigns -> SetValues");
    }
    // Also runs after a failed load, so the id is matched against whatever table is now in place.
    if (PrefsManager::HasKey(EPrefsKey::ads_campaign)) SetCampaign(PrefsManager::GetString(EPrefsKey::ads_campaign));
}

void RemoteConfigCampaigns::WarnUnreadable(ERemoteConfigKey key, const std::string& text) const {
    engine::Log::Warning("RemoteConfigCampaigns -> TryGetValue -> '{0}' = '{1}' in campaign '{2}' is not a number; the "
                         "remote value applies",
                         engine::EnumToString(key), engine::Log::Excerpt(text), _currentCampaignId);
}

void RemoteConfigCampaigns::SetCampaign(const std::string& campaign) {
    _currentCampaign = nullptr;
    _currentCampaignId = _campaigns.GetRemoteConfigCampaign(campaign);
    engine::Log::Info("RemoteConfigCampaigns -> SetCampaign. Real Campaign = {0}, New Campaign = {1}",
                      _currentCampaignId, campaign);
    // Saves the full text and not the matched id, so that a later table can match it differently.
    PrefsManager::SetString(EPrefsKey::ads_campaign, campaign, false, true);
}

}  // namespace game
