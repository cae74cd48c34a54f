#pragma once
// The one service over the remote values. At start it overlays the texts cached by the previous
// run on the asset's shipped texts, registers the result as the remote defaults, fetches, activates,
// applies and caches the fetched texts, and announces every applied value through onSetParameter.
// Readers go through GetValue<T> (usually RemoteConfigValues); an active campaign is asked first.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticValue.h"
#include "game/config/ERemoteConfigKey.h"
#include "game/config/RemoteConfig.h"
#include "game/config/RemoteConfigCampaigns.h"

namespace platform {
enum class TaskStatus;
}

namespace game {

class RemoteConfigController {
public:
    // A value applied to the asset: (key, text). A handler that throws is logged and the other
    // handlers and values go on.
    class ParameterEvent {
    public:
        using Fn = std::function<void(ERemoteConfigKey, const std::string&)>;
        template <class T, class R, class... P>
        void Add(T* receiver, R (T::*method)(P...)) {
            AddWithId(engine::HandlerId::Member(receiver, method),
                      [receiver, method](ERemoteConfigKey k, const std::string& v) { (receiver->*method)(k, v); });
        }
        template <class T, class R, class... P>
        void Remove(T* receiver, R (T::*method)(P...)) { RemoveId(engine::HandlerId::Member(receiver, method)); }
        void Add(const void* token, Fn fn, std::uintptr_t key = 0) { AddWithId(engine::HandlerId::Token(token, key), std::move(fn)); }
        void Remove(const void* token, std::uintptr_t key = 0) { RemoveId(engine::HandlerId::Token(token, key)); }
        int Count() const;
        bool Empty() const { return Count() == 0; }

    private:
        friend class RemoteConfigController;
        void AddWithId(const engine::HandlerId& id, Fn fn);
        void RemoveId(const engine::HandlerId& id);
        void Invoke(ERemoteConfigKey key, const std::string& value);
        struct Entry {
            engine::HandlerId id;
            Fn fn;
            bool alive = true;
        };
        std::vector<std::shared_ptr<Entry>> _entries;
    };

    static bool EnableLogs() { return S().EnableLogs; }
    static void SetEnableLogs(bool value) { S().EnableLogs = value; }

    static void Initialize();
    // Some value beyond the shipped asset is in place, or the remote service holds the defaults.
    static bool IsLoadedValues() {
        auto& s = S();
        return s._isRemoteLoaded || s._isCacheLoaded || s._isDefaultsSet;
    }
    static bool IsRemoteLoaded() { return S()._isRemoteLoaded; }
    // Seconds from the start of the remote load to the end of the last application of values.
    static double LoadingTime() { return (S()._finishLoadedTime - S()._startLoadedTime).TotalSeconds(); }
    static ParameterEvent& onSetParameter() { return S().onSetParameter; }

    static RemoteConfig& RemoteConfig_();
    static RemoteConfigCampaigns& RemoteConfigCampaigns_();

    // T is bool, int, float or text. First the active campaign, then the asset's current text, and
    // `defaultValue` only when the asset has no item for the key.
    template <class T>
    static T GetValue(ERemoteConfigKey key, const T& defaultValue);

    static void SetCampaign(const std::string& campaign);

    static void DebugLog(const std::string& message);
    static void DebugLogError(const std::string& message);

private:
    struct State {
        bool EnableLogs = true;
        bool _isRemoteLoaded = false;
        bool _isCacheLoaded = false;
        bool _isDefaultsSet = false;
        bool _isInitialized = false;
        std::unique_ptr<RemoteConfig> _fallbackConfig;  // stands in when the asset is missing
        RemoteConfig* _remoteConfig = nullptr;
        std::unique_ptr<RemoteConfigCampaigns> _remoteConfigCampaigns;
        engine::DateTime _startLoadedTime;
        engine::DateTime _finishLoadedTime;
        ParameterEvent onSetParameter;
        std::set<ERemoteConfigKey> _ignoredKeys;  // nothing adds to it: every key is registered
        State();
    };
    static State& S() {
        State*& cached = _state.Get();
        if (!cached) cached = &engine::Runtime::Current().Singletons().Get<State>();
        return *cached;
    }

    static void LoadSavedRemoteConfig();
    static void SetRemoteConfig(const std::vector<std::pair<std::string, std::string>>& map);
    static void OnInitialized(bool initialized);
    static void InitializeRemoteConfig();
    static void SetDefaults();
    static void FetchDataAsync();
    static void FetchComplete(platform::TaskStatus task);
    static void UpdateValues();
    static void SetValue(const std::string& key, const std::string& value);
    static void CheckAdviceParameters(ERemoteConfigKey key, const std::string& value);

    static inline engine::StaticValue<State*> _state{nullptr};
};

template <class T>
T RemoteConfigController::GetValue(ERemoteConfigKey key, const T& defaultValue) {
    auto& s = S();
    if (!s._isRemoteLoaded) DebugLog(engine::Log::Format("Get cached value: {0}", engine::EnumToString(key)));
    RemoteConfigCampaigns& campaigns = RemoteConfigCampaigns_();
    T value{};
    if (campaigns.IsActive() && campaigns.TryGetValue<T>(key, value)) {
        engine::Log::Info("RemoteConfigController -> GetValue from campaign = {0} -> {1} = {2}", campaigns.CurrentCampaignId(),
                          engine::EnumToString(key), RemoteConfigConverters::Write<T>(value));
        return value;
    }
    return RemoteConfig_().GetValue<T>(key, defaultValue);
}

}  // namespace game
