#pragma once
// Local stand-in for the remote-configuration platform: a dependency check, registered defaults,
// fetch with a cache expiry, activate, all values as text and the last fetch's status. The "server"
// is the file remote_config.json in the data folder (an object of key -> text), so a player can
// change tuning without rebuilding. Every asynchronous call answers on the main thread, through the
// dispatcher or after a scripted delay, never inside the call.
//
// What was fetched and what is active survive restarts (remote_config_state.json in the data
// folder), as on a device; an absent server file answers a fetch with Failure.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/EnumNames.h"

namespace platform {

enum class DependencyStatus { Available = 0, UnavailableDisabled = 1, UnavailableInvalid = 2, UnavailableMissing = 3,
                              UnavailableUpdaterequired = 4, UnavailableOther = 5 };
enum class LastFetchStatus { Success = 0, Failure = 1, Pending = 2 };
enum class FetchFailureReason { Invalid = 0, Throttled = 1, Error = 2 };
// How an asynchronous call ended.
enum class TaskStatus { Completed = 0, Faulted = 1, Canceled = 2 };

struct ConfigInfo {
    platform::LastFetchStatus LastFetchStatus = platform::LastFetchStatus::Pending;
    platform::FetchFailureReason LastFetchFailureReason = platform::FetchFailureReason::Invalid;
    engine::DateTime ThrottledEndTime = engine::DateTime::MinValue();
    engine::DateTime FetchTime = engine::DateTime::MinValue();
};

// Key -> text in a fixed order.
using ConfigValues = std::vector<std::pair<std::string, std::string>>;

class RemoteConfigService {
public:
    static constexpr const char* ServerFileName = "remote_config.json";
    static constexpr const char* StateFileName = "remote_config_state.json";

    // How the next fetches answer; by default from the server file.
    struct FetchScript {
        enum class Kind { FromFile, Success, Failure, Pending, Canceled };
        Kind kind = Kind::FromFile;
        ConfigValues values;                                     // for Success
        FetchFailureReason reason = FetchFailureReason::Error;  // for Failure
        engine::TimeSpan throttle{};                             // for a Throttled failure
        double delaySeconds = 0;                                 // unscaled seconds before the answer
    };

    RemoteConfigService() = default;
    // The service of the current runtime.
    static RemoteConfigService& Instance();

    // Test and developer policy.
    void ScriptFetch(FetchScript script) { _script = std::move(script); }
    void ScriptDependencies(DependencyStatus status, double delaySeconds = 0) {
        _dependencyStatus = status;
        _dependencyDelay = delaySeconds;
    }
    void ScriptDefaultsDelay(double delaySeconds) { _defaultsDelay = delaySeconds; }
    int FetchCount() const { return _fetchCount; }
    engine::TimeSpan LastCacheExpiration() const { return _lastExpiration; }
    const ConfigValues& Defaults() const { return _defaults; }

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
    void SetDefaultsAsync(ConfigValues defaults, std::function<void(TaskStatus)> done);
    // A fetch within `cacheExpiration` of the last successful one answers from what was fetched then.
    void FetchAsync(engine::TimeSpan cacheExpiration, std::function<void(TaskStatus)> done);
    // Makes the fetched values active; answers whether anything new became active.
    void ActivateAsync(std::function<void(bool)> done);
    // The defaults overlaid by the active values, defaults' order first.
    ConfigValues AllValues();
    const ConfigInfo& Info() const { return _info; }

    // Analytics user properties of the platform.
    void SetUserProperty(const std::string& key, const std::string& value) { _userProperties[key] = value; }
    std::optional<std::string> UserProperty(const std::string& key) const;

    std::string ServerFilePath() const;

private:
    void LoadState();
    void SaveState();
    void Answer(double delaySeconds, std::function<void()> fn);
    // Reads the server file; false when it is absent or unreadable.
    bool ReadServer(ConfigValues& out);

    bool _stateLoaded = false;
    ConfigValues _defaults;
    ConfigValues _fetched;
    ConfigValues _active;
    bool _hasFetched = false;
    bool _fetchedActivated = true;
    engine::DateTime _lastSuccess = engine::DateTime::MinValue();
    ConfigInfo _info;
    FetchScript _script;
    DependencyStatus _dependencyStatus = DependencyStatus::Available;
    double _dependencyDelay = 0;
    double _defaultsDelay = 0;
    int _fetchCount = 0;
    engine::TimeSpan _lastExpiration{};
    std::map<std::string, std::string> _userProperties;
};

}  // namespace platform

ENGINE_ENUM(platform::DependencyStatus, Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing,
            UnavailableUpdaterequired, UnavailableOther)
ENGINE_ENUM(platform::LastFetchStatus, Success, Failure, Pending)
ENGINE_ENUM(platform::FetchFailureReason, Invalid, Throttled, Error)
ENGINE_ENUM(platform::TaskStatus, Completed, Faulted, Canceled)
