/*
 * Loads the shipped texts and lets later values replace them in memory. FromJson fills _items and
 * then copies it to _shipped; SetValue changes _items alone, so GetValue can still return to the
 * shipped text when a newer one does not parse.
 */
#include "game/config/RemoteConfig.h"

#include "engine/core/Log.h"
#include "game/config/RemoteConfigController.h"

namespace game {

bool RemoteConfig::FromJson(const nlohmann::json& document, std::string& error) {
    if (!document.is_object()) {
        error = "the document is not an object";
        return false;
    }
    // Cleared only once the document is known to be an object, so another kind of document leaves
    // the earlier values in place.
    _configUrlParam.clear();
    _items.clear();
    _shipped.clear();
    _warned.clear();
    if (auto it = document.find("_configUrlParam"); it != document.end() && it->is_string())
        _configUrlParam = it->get<std::string>();
    auto items = document.find("_items");
    if (items == document.end()) return true;
    if (!items->is_object()) {
        error = "'_items' is not an object";
        return false;
    }
    for (auto it = items->begin(); it != items->end(); ++it) {
        auto key = engine::ParseEnumName<ERemoteConfigKey>(it.key());
        if (!key) {
            engine::Log::Error("RemoteConfig -> FromJson -> unknown key '{0}'", it.key());
            continue;
        }
        // An entry may be the bare value or an object that carries it in "_value".
        const nlohmann::json* value = &it.value();
        if (value->is_object()) {
            auto v = value->find("_value");
            value = v == value->end() ? nullptr : &*v;
        }
        if (!value || value->is_null()) {
            // The key still counts as present, so GetValue goes through this item and not straight
            // to its default.
            _items[*key] = RemoteConfigItem();
        } else if (value->is_string()) {
            _items[*key] = RemoteConfigItem(value->get<std::string>());
        } else {
            engine::Log::Error("RemoteConfig -> FromJson -> the value of '{0}' is not a text", it.key());
        }
    }
    // Must come before any SetValue, or replaced texts would pass for shipped ones.
    _shipped = _items;
    return true;
}

void RemoteConfig::WarnUnreadable(ERemoteConfigKey key, const std::string& text, const std::string& applied) {
    auto it = _warned.find(key);
    // Only the last text per key is remembered: "a", "a", "b", "a" logs three times.
    if (it != _warned.end() && it->second.StringValue() == text) return;
    _warned[key] = RemoteConfigItem(text);
    engine::Log::Warning("RemoteConfig -> GetValue -> '{0}' = '{1}' is not a number; '{2}' applies instead",
                         engine::EnumToString(key), engine::Log::Excerpt(text), applied);
}

RemoteConfigItem* RemoteConfig::GetItem(ERemoteConfigKey key, bool canCreate) {
    auto it = _items.find(key);
    if (it != _items.end()) return &it->second;
    if (!canCreate) return nullptr;
    return &_items.emplace(key, RemoteConfigItem()).first->second;
}

void RemoteConfig::SetValue(ERemoteConfigKey key, const std::string& value, bool /*force*/) {
    if (RemoteConfigController::EnableLogs())
        engine::Log::Info("RemoteConfig -> SetValue: {0} - {1}", engine::EnumToString(key), value);
    // There is no editor mode here, so a value is always taken (`force` only matters in one).
    GetItem(key, true)->SetStringValue(value);
}

}  // namespace game
