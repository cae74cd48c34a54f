#pragma once
// One typed encoding of a preference: builds the stored key, reads and writes it, and reports
// writes made through the suffix path to PrefsManager::onChangeValue.
#include <functional>
#include <string>
#include <utility>

#include "engine/core/EnumNames.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/IPrefsStore.h"
#include "game/core/EPrefsKey.h"
#include "game/core/PrefsManager.h"

namespace game {

template <class T>
class ISaver {
public:
    using Type = T;
    using KeyBuilder = std::function<std::string(EPrefsKey, bool, const std::string&)>;

    explicit ISaver(KeyBuilder getKey = {}) : _getKey(std::move(getKey)) {}
    virtual ~ISaver() = default;

    virtual T GetValue(EPrefsKey key, const T& defaultValue, bool withUserId) {
        return GetValue(GetKey(key, withUserId, std::string()), defaultValue);
    }
    virtual T GetValue(EPrefsKey key, const std::string& postfix, const T& defaultValue, bool withUserId) {
        return GetValue(GetKey(key, withUserId, postfix), defaultValue);
    }
    virtual void SetValue(EPrefsKey key, const T& value, bool withUserId, bool autoSave) {
        SetValue(GetKey(key, withUserId, std::string()), value);
        if (autoSave) Save();
    }
    virtual void SetValue(EPrefsKey key, const std::string& postfix, const T& value, bool withUserId, bool autoSave) {
        SetValue(GetKey(key, withUserId, postfix), value);
        if (autoSave) Save();
        // Boxing copies the value (a whole save document for texts): only when someone listens.
        if (!PrefsManager::onChangeValue().Empty())
            PrefsManager::ReportChange(key, PrefsValue(std::in_place_type<T>, value));
    }
    // The raw read and write of this encoding under a built key.
    virtual T GetValue(const std::string& key, const T& defaultValue) = 0;
    virtual void SetValue(const std::string& key, const T& value) = 0;

    virtual std::string GetKey(EPrefsKey key, bool withUserId, const std::string& postfix) {
        if (_getKey) return _getKey(key, withUserId, postfix);
        return engine::EnumToString(key) + postfix;
    }
    virtual void Save() { Store().Save(); }

protected:
    static engine::IPrefsStore& Store() { return engine::Runtime::Current().Prefs(); }

    KeyBuilder _getKey;
};

}  // namespace game
