/*
 * Looks up campaigns by scanning a list from the front, so the earlier entry wins when several
 * names fit. Exact matches respect letter case, while partial ones ignore it.
 */
#include "game/config/CampaignsModel.h"

#include "engine/core/EnumNames.h"

namespace game {

namespace {

// Tries each start position: "sale" is found in "SummerSale2" at position 6. An empty part matches
// every text.
bool ContainsIgnoreCase(std::string_view text, std::string_view part) {
    if (part.size() > text.size()) return false;
    for (size_t i = 0; i + part.size() <= text.size(); ++i)
        if (engine::AsciiEqualsIgnoreCase(text.substr(i, part.size()), part)) return true;
    return false;
}

}  // namespace

std::string CampaignsModel::GetRemoteConfigCampaign(std::string_view campaign) const {
    for (auto& [name, values] : _campaigns)
        if (ContainsIgnoreCase(campaign, name)) return name;
    return {};
}

const RemoteConfigDictionary* CampaignsModel::GetRemoteConfig(std::string_view campaign) const {
    for (auto& [name, values] : _campaigns)
        if (name == campaign) return &values;
    // A second pass lets an exact name late in the table beat an earlier partial one: with "sale"
    // before "sale_eu", asking for "sale_eu" returns the second.
    for (auto& [name, values] : _campaigns)
        if (ContainsIgnoreCase(campaign, name)) return &values;
    return nullptr;
}

bool CampaignsModel::Contains(std::string_view campaign) const {
    for (auto& [name, values] : _campaigns)
        if (name == campaign) return true;
    return false;
}

bool CampaignsModel::Add(std::string campaign, RemoteConfigDictionary data) {
    if (Contains(campaign)) return false;
    _campaigns.emplace_back(std::move(campaign), std::move(data));
    return true;
}

}  // namespace game
