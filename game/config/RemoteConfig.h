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
    // A missing item gives `defaultValue`; an item's text goes through the converter of T. A number
    // that does not parse gives the shipped value instead, with a warning naming key and text.
    template <class T>
    T GetValue(ERemoteConfigKey key, const T& defaultValue) {
        RemoteConfigItem* item = GetItem(key, false);
        if (!item) return defaultValue;
        T value{};
        if (RemoteConfigConverters::TryRead<T>(item->StringValue(), value)) return value;
        value = ShippedValue<T>(key, defaultValue);
        WarnUnreadable(key, item->StringValue(), RemoteConfigConverters::Write<T>(value));
        return value;
    }
    // What the asset itself ships for the key, before cached or fetched texts replaced it;
    // `defaultValue` when it ships none that reads as T.
    template <class T>
    T ShippedValue(ERemoteConfigKey key, const T& defaultValue) const {
        auto it = _shipped.find(key);
        T value{};
        if (it == _shipped.end() || !RemoteConfigConverters::TryRead<T>(it->second.StringValue(), value))
            return defaultValue;
        return value;
    }
    virtual void SetValue(ERemoteConfigKey key, const std::string& value, bool force);
    template <class T>
    void SetValue(ERemoteConfigKey key, const T& value, bool force) {
        SetValue(key, RemoteConfigConverters::Write<T>(value), force);
    }

    const RemoteConfigDictionary& Items() const { return _items; }

private:
    // Once per key and text, so a value read every frame does not flood the log.
    void WarnUnreadable(ERemoteConfigKey key, const std::string& text, const std::string& applied);

    std::string _configUrlParam;
    RemoteConfigDictionary _items;
    RemoteConfigDictionary _shipped;
    RemoteConfigDictionary _warned;
};

}  // namespace game
