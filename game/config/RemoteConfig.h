#pragma once
// The remote-values configuration asset "Configs/RemoteConfig": one shipped text per remote key.
// In memory its texts are overwritten by the cached and the fetched values; the file never changes.
#include <string>

#include "game/config/RemoteConfigConverters.h"
#include "game/config/RemoteConfigDictionary.h"
#include "game/core/BaseSingletonProjectConfigs.h"

namespace game {

class RemoteConfig : public BaseSingletonProjectConfigs<RemoteConfig> {
public:
    static constexpr int ORDER = 201;
    static std::string TemplatePath() { return "Configs/RemoteConfig"; }

    RemoteConfig() = default;
    bool FromJson(const nlohmann::json& document, std::string& error) override;

    // The key's item; made empty when absent and `canCreate`, else null.
    virtual RemoteConfigItem* GetItem(ERemoteConfigKey key, bool canCreate);
    // A missing item gives `defaultValue`; an item's text, even empty or unreadable, goes through
    // the converter of T.
    template <class T>
    T GetValue(ERemoteConfigKey key, const T& defaultValue) {
        RemoteConfigItem* item = GetItem(key, false);
        if (!item) return defaultValue;
        return RemoteConfigConverters::Read<T>(item->StringValue());
    }
    virtual void SetValue(ERemoteConfigKey key, const std::string& value, bool force);
    template <class T>
    void SetValue(ERemoteConfigKey key, const T& value, bool force) {
        SetValue(key, RemoteConfigConverters::Write<T>(value), force);
    }

    const RemoteConfigDictionary& Items() const { return _items; }

private:
    std::string _configUrlParam;
    RemoteConfigDictionary _items;
};

}  // namespace game
