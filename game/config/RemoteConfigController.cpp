/*
 * Carries the remote values from cached texts to fetched ones, as a chain of static steps over one
 * shared State. Initialize applies the previous run's cache, then waits for Firebase if it is not
 * ready. From there each step starts the next: defaults are registered, their callback requests
 * the fetch, and the fetch result leads to activation or straight to UpdateValues. Cached and
 * fetched texts both pass through SetValue, which writes the config before it notifies
 * subscribers. The flags in State record how far the chain has come and keep the cache load and
 * the remote start from running twice.
 */
#include "game/config/RemoteConfigController.h"

#include <nlohmann/json.hpp>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/json/JsonReader.h"
#include "game/core/ApplicationController.h"
#include "game/core/PrefsManager.h"
#include "game/online/FirebaseController.h"
#include "platform/remoteconfig/RemoteConfigService.h"

namespace game {

namespace {

constexpr double kFetchCacheHours = 4.0;

// Answers false while there is no application instance, so early callers are treated as ordinary
// users.
bool IsDevUser() {
    auto* app = ApplicationController::Instance();
    return app && app->IsDevUser;
}

// An empty text counts as blank. The range from '\t' to '\r' covers tab, line feed, vertical tab,
// form feed and carriage return.
bool IsBlank(const std::string& s) {
    for (char c : s)
        if (c != ' ' && (c < '\t' || c > '\r')) return false;
    return true;
}

// Local now as "dd-MM-yy H:mm:ss zzz", e.g. "05-03-24 9:07:09 +01:00".
std::string LocalStamp() {
    auto& clock = engine::Runtime::Current().Clock();
    engine::DateTime utc = clock.NowUtc();
    engine::DateTime local = clock.ToLocal(utc);
    int64_t offsetMin = clock.UtcOffsetAt(utc).ms / 60000;
    // The sign is taken before the absolute value, so the division and remainder below work on a
    // positive number: -210 minutes gives '-', 3 and 30, written "-03:30".
    char sign = offsetMin < 0 ? '-' : '+';
    offsetMin = std::llabs(offsetMin);
    return fmt::format("{:02}-{:02}-{:02} {}:{:02}:{:02} {}{:02}:{:02}", local.Day(), local.Month(), local.Year() % 100,
                       local.Hour(), local.Minute(), local.Second(), sign, offsetMin / 60, offsetMin % 60);
}

}  // namespace

// ---- ParameterEvent

int RemoteConfigController::ParameterEvent::Count() const {
    int n = 0;
    for (auto& e : _entries) n += e->alive ? 1 : 0;
    return n;
}

// A second subscription under a live id is ignored and the first handler stays. New entries go to
// the end, so handlers run in the order they subscribed.
void RemoteConfigController::ParameterEvent::AddWithId(const engine::HandlerId& id, Fn fn) {
    for (auto& e : _entries)
        if (e->alive && e->id == id) return;
    auto entry = std::make_shared<Entry>();
    entry->id = id;
    entry->fn = std::move(fn);
    _entries.push_back(std::move(entry));
}

void RemoteConfigController::ParameterEvent::RemoveId(const engine::HandlerId& id) {
    for (auto& e : _entries)
        if (e->alive && e->id == id) {
            // Erasing from the list is not enough: a running Invoke holds its own copy of the
            // list. The flag lives in the shared Entry, so that copy sees it and skips the removed
            // handler.
            e->alive = false;
            break;
        }
    std::erase_if(_entries, [](const std::shared_ptr<Entry>& e) { return !e->alive; });
}

// The copied shared pointers keep each function alive even when a handler removes itself while it
// is being called. A handler added during the run is not in the copy and first hears the next
// value.
void RemoteConfigController::ParameterEvent::Invoke(ERemoteConfigKey key, const std::string& value) {
    auto entries = _entries;  // handlers may subscribe or unsubscribe while this runs
    for (auto& e : entries) {
        if (!e->alive) continue;
        try {
            e->fn(key, value);
        } catch (...) {
            DebugLogError(engine::Log::Format("CheckAdviceParameters {0} error call onSetParameter", engine::EnumToString(key)));
        }
    }
}

// ---- State

RemoteConfigController::State::State() {
    // One reading serves both stamps, so LoadingTime gives 0 before the remote load begins.
    auto now = engine::Runtime::Current().Clock().NowUtc();
    _startLoadedTime = now;
    _finishLoadedTime = now;
}

// Resolves the config on first use and keeps the result. The pointer does not own its target; only
// the fallback belongs to State, and once chosen it stays in use.
RemoteConfig& RemoteConfigController::RemoteConfig_() {
    auto& s = S();
    if (!s._remoteConfig) {
        s._remoteConfig = RemoteConfig::Instance();
        if (!s._remoteConfig) {
            // Without the asset (its absence was logged) an empty one serves: every read falls to
            // its caller's default, and applied values still take.
            s._fallbackConfig = std::make_unique<RemoteConfig>();
            s._remoteConfig = s._fallbackConfig.get();
        }
    }
    return *s._remoteConfig;
}

RemoteConfigCampaigns& RemoteConfigController::RemoteConfigCampaigns_() {
    auto& s = S();
    if (!s._remoteConfigCampaigns) s._remoteConfigCampaigns = std::make_unique<RemoteConfigCampaigns>();
    return *s._remoteConfigCampaigns;
}

void RemoteConfigController::DebugLog(const std::string& message) {
    if (EnableLogs()) engine::Log::Info("RemoteConfigController -> {0}", message);
}

void RemoteConfigController::DebugLogError(const std::string& message) {
    if (EnableLogs()) engine::Log::Error("RemoteConfigController -> {0}", message);
}

void RemoteConfigController::SetCampaign(const std::string& campaign) { RemoteConfigCampaigns_().SetCampaign(campaign); }

// ---- The road at start

void RemoteConfigController::Initialize() {
    // The cache goes first so that readers have the previous run's texts while Firebase starts,
    // and so that SetDefaults later registers those texts.
    LoadSavedRemoteConfig();
    if (FirebaseController::Initialized()) {
        InitializeRemoteConfig();
    } else {
        auto& ev = FirebaseController::onInitialized();
        // Removing the same token and key before adding keeps a single subscription when
        // Initialize is called again before Firebase is ready.
        ev.Remove(&S(), 1);
        ev.Add(&S(), [](bool initialized) { OnInitialized(initialized); }, 1);
    }
}

void RemoteConfigController::LoadSavedRemoteConfig() {
    auto& s = S();
    if (s._isCacheLoaded) return;
    std::string text = PrefsManager::GetString(EPrefsKey::remote_configs, std::string(), false);
    // Nothing is cached, as on a first run. The loaded flag stays false, so IsLoadedValues does
    // not count this as a load.
    if (text.empty()) return;
    try {
        auto doc = engine::JsonReader::Parse<nlohmann::ordered_json>(text);
        if (!doc.is_object()) throw std::runtime_error("the cached values are not an object");
        // The pairs are collected before any is applied, so an array or object among the values
        // throws while the config is still untouched. Numbers and booleans become their JSON text
        // (5 gives "5", true gives "true") and null becomes an empty text.
        std::vector<std::pair<std::string, std::string>> map;
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            const auto& v = it.value();
            if (v.is_string()) map.emplace_back(it.key(), v.get<std::string>());
            else if (v.is_number() || v.is_boolean()) map.emplace_back(it.key(), v.dump());
            else if (v.is_null()) map.emplace_back(it.key(), std::string());
            else throw std::runtime_error("the cached value of '" + it.key() + "' is not a text");
        }
        SetRemoteConfig(map);
    } catch (const std::exception& e) {
        engine::Log::Exception(e, "RemoteConfigController -> LoadSavedRemoteConfig");
    }
    DebugLog("LoadSaved");
    s._isCacheLoaded = true;
}

void RemoteConfigController::SetRemoteConfig(const std::vector<std::pair<std::string, std::string>>& map) {
    for (auto& [name, text] : map) SetValue(name, text);
}

// A name that is not in ERemoteConfigKey is skipped silently, so the service may hold parameters
// this build does not know. The config is written before the announcement, so a handler that reads
// the key back finds the new text.
void RemoteConfigController::SetValue(const std::string& key, const std::string& value) {
    auto parsed = engine::ParseEnum<ERemoteConfigKey>(key);
    if (!parsed) return;
    RemoteConfig_().SetValue(*parsed, value, false);
    CheckAdviceParameters(*parsed, value);
}

void RemoteConfigController::CheckAdviceParameters(ERemoteConfigKey key, const std::string& value) {
    auto& ev = S().onSetParameter;
    if (!ev.Empty()) ev.Invoke(key, value);
    // The chosen balance name is echoed for dev users only, and a blank text is not reported.
    if (key == ERemoteConfigKey::config && !IsBlank(value) && IsDevUser())
        engine::Log::Error("Set balance name {0}", value);
}

void RemoteConfigController::OnInitialized(bool initialized) {
    if (!initialized) return;  // the asset and the cache serve for the rest of the process
    // The start is posted to the main thread instead of running inside the Firebase callback.
    engine::Runtime::Current().MainThread().Post([] { InitializeRemoteConfig(); });
}

void RemoteConfigController::InitializeRemoteConfig() {
    auto& s = S();
    // Initialize can reach this directly or through the posted callback; only the first arrival
    // goes on.
    if (s._isInitialized) return;
    s._isInitialized = true;
    // The load is timed from here, so LoadingTime leaves out the wait for Firebase.
    s._startLoadedTime = engine::Runtime::Current().Clock().NowUtc();
    DebugLogError("Initialize -> " + LocalStamp());
    SetDefaults();
    std::string campaign = PrefsManager::GetString(EPrefsKey::ads_campaign, std::string(), false);
    // The saved campaign is restored only when none is active, so one set earlier in this run is
    // kept.
    if (!campaign.empty() && !RemoteConfigCampaigns_().IsActive()) SetCampaign(campaign);
}

void RemoteConfigController::SetDefaults() {
    auto& s = S();
    platform::ConfigValues defaults;
    RemoteConfig& config = RemoteConfig_();
    for (auto& e : engine::EnumEntries<ERemoteConfigKey>()) {
        if (s._ignoredKeys.count(e.value)) continue;
        // Reads the config directly and not through GetValue, so an active campaign's overrides
        // never end up among the defaults. A key without an item is registered with an empty text.
        defaults.emplace_back(e.name, config.GetValue<std::string>(e.value, std::string()));
    }
    // The fetch is requested from the callback, so it does not start until the service has
    // answered for the defaults.
    platform::RemoteConfigService::Instance().SetDefaultsAsync(std::move(defaults), [](platform::TaskStatus) {
        S()._isDefaultsSet = true;
        FetchDataAsync();
    });
    DebugLog("Configured and ready!");
}

void RemoteConfigController::FetchDataAsync() {
    // Dev users pass a default-constructed span instead of the four-hour cache window.
    engine::TimeSpan expiry = IsDevUser() ? engine::TimeSpan() : engine::TimeSpan::FromHours(kFetchCacheHours);
    platform::RemoteConfigService::Instance().FetchAsync(expiry, [](platform::TaskStatus task) { FetchComplete(task); });
}

// The task status only picks the log line. What happens next depends on the service's own
// LastFetchStatus.
void RemoteConfigController::FetchComplete(platform::TaskStatus task) {
    if (task == platform::TaskStatus::Canceled) engine::Log::Info("Fetch canceled.");
    else if (task == platform::TaskStatus::Faulted) engine::Log::Info("Fetch encountered an error.");
    else engine::Log::Info("Fetch completed successfully!");

    auto& service = platform::RemoteConfigService::Instance();
    const platform::ConfigInfo info = service.Info();
    switch (info.LastFetchStatus) {
        case platform::LastFetchStatus::Success:
            // The values are read after activation has answered, whichever answer it gives.
            service.ActivateAsync([](bool) { UpdateValues(); });
            engine::Log::Info("Remote data loaded and ready; last fetch time = {0}", info.FetchTime.ToString());
            break;
        case platform::LastFetchStatus::Failure:
            // A failed fetch still applies what the service holds at this moment, and so completes
            // the load.
            UpdateValues();
            if (info.LastFetchFailureReason == platform::FetchFailureReason::Throttled)
                engine::Log::Info("Fetch throttled until {0}", info.ThrottledEndTime.ToString());
            else if (info.LastFetchFailureReason == platform::FetchFailureReason::Error)
                engine::Log::Info("Fetch failed for unknown reason");
            break;
        case platform::LastFetchStatus::Pending: engine::Log::Info("Latest Fetch call still pending."); break;
    }
}

void RemoteConfigController::UpdateValues() {
    auto& s = S();
    DebugLogError("UpdateValues -> " + LocalStamp());
    platform::ConfigValues values = platform::RemoteConfigService::Instance().AllValues();
    // Starting from an explicit object makes an empty result save as "{}" and not "null", which
    // LoadSavedRemoteConfig would reject.
    nlohmann::ordered_json applied = nlohmann::ordered_json::object();
    for (auto& [name, text] : values) {
        // Each value has its own try, so one that fails is logged and the rest are still applied.
        try {
            SetValue(name, text);
        } catch (const std::exception& e) {
            DebugLogError(engine::Log::Format("UpdateValues k:{0} v:{1}| error {2}", name, text, e.what()));
        }
        // Names unknown to the enum are recorded too, since SetValue skips them without throwing.
        applied[name] = text;
    }
    s._isRemoteLoaded = true;
    // dump throws on text that is not valid UTF-8. The values are already in place by then, so a
    // failure here costs only the cache for the next run.
    try {
        PrefsManager::SetString(EPrefsKey::remote_configs, applied.dump(), false, true);
    } catch (const std::exception& e) {
        engine::Log::Exception(e, "RemoteConfigController -> UpdateValues");
    }
    s._finishLoadedTime = engine::Runtime::Current().Clock().NowUtc();
}

// The template body is in the header; these lines emit the readers for the four supported types
// here.
template bool RemoteConfigController::GetValue<bool>(ERemoteConfigKey, const bool&);
template int RemoteConfigController::GetValue<int>(ERemoteConfigKey, const int&);
template float RemoteConfigController::GetValue<float>(ERemoteConfigKey, const float&);
template std::string RemoteConfigController::GetValue<std::string>(ERemoteConfigKey, const std::string&);

}  // namespace game
