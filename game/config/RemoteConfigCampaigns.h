#pragma once
// The player's campaign: while one is selected, its values win over the remote values of the same
// keys. The choice comes from a free text (the advertising campaign that brought the player in)
// that only has to contain the campaign's name; the text is kept in the preferences.
#include <nlohmann/json.hpp>

#include <string>

#include "game/config/CampaignsModel.h"
#include "game/config/RemoteConfigConverters.h"

namespace game {

class RemoteConfigCampaigns {
public:
    RemoteConfigCampaigns() = default;

    const std::string& CurrentCampaignId() const { return _currentCampaignId; }
    const RemoteConfigDictionary* CurrentCampaign();
    bool IsActive() {
        return !_currentCampaignId.empty() && CurrentCampaign() != nullptr;
    }
    // Loads the table from JSON text: {"campaign": {"remote key": "text", ...}, ...}.
    void SetValues(const std::string& values);
    // The active campaign's value of `key`, when it holds one; a number that does not parse is
    // logged and left to the remote value.
    template <class T>
    bool TryGetValue(ERemoteConfigKey key, T& value) {
        if (IsActive()) {
            auto it = _currentCampaign->find(key);
            if (it != _currentCampaign->end()) {
                if (RemoteConfigConverters::TryRead<T>(it->second.StringValue(), value)) return true;
                WarnUnreadable(key, it->second.StringValue());
            }
        }
        value = T{};
        return false;
    }
    void SetCampaign(const std::string& campaign);

    const CampaignsModel& Campaigns() const { return _campaigns; }

private:
    void WarnUnreadable(ERemoteConfigKey key, const std::string& text) const;
    bool SetRemoteConfig(const std::string& name, const nlohmann::ordered_json& values);

    CampaignsModel _campaigns;
    std::string _currentCampaignId;  // empty when no name matched
    const RemoteConfigDictionary* _currentCampaign = nullptr;
};

}  // namespace game
