#pragma once
// The campaign table: campaign name -> its remote values, in insertion order.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/config/RemoteConfigDictionary.h"

namespace game {

class CampaignsModel {
public:
    CampaignsModel() = default;

    // The first name, in table order, that occurs inside `campaign` ignoring letter case; empty
    // when none does.
    std::string GetRemoteConfigCampaign(std::string_view campaign) const;
    // The campaign named exactly `campaign`, else the first whose name occurs inside it, else null.
    const RemoteConfigDictionary* GetRemoteConfig(std::string_view campaign) const;
    bool Contains(std::string_view campaign) const;
    // The name must be new; a name already present is refused (false).
    bool Add(std::string campaign, RemoteConfigDictionary data);
    void Clear() { _campaigns.clear(); }
    size_t Count() const { return _campaigns.size(); }

private:
    std::vector<std::pair<std::string, RemoteConfigDictionary>> _campaigns;
};

}  // namespace game
