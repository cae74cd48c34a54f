#pragma once
// Remote key -> its text; the asset's values and each campaign's values.
#include <map>

#include "game/config/ERemoteConfigKey.h"
#include "game/config/RemoteConfigItem.h"

namespace game {

class RemoteConfigDictionary : public std::map<ERemoteConfigKey, RemoteConfigItem> {
public:
    RemoteConfigDictionary() = default;
};

}  // namespace game
