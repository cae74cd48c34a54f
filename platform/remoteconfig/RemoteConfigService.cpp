/*
 * Answers configuration calls from a local file or a script and keeps three sets of values:
 * defaults, fetched and active. A fetch fills the fetched set, an activation copies it to the
 * active set, and AllValues lays the active set over the defaults. The first call that needs the
 * stored state loads it, and each later change to the fetched or active set is written back.
 * Results are worked out inside the call; only the callback is put off, through Answer.
 */
#include "platform/remoteconfig/RemoteConfigService.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/json/JsonReader.h"

namespace platform {

namespace {

// Both parameters are taken by value because the coroutine outlives the call that starts it; a
// reference could dangle once it is suspended.
engine::Routine AnswerLater(double seconds, std::function<void()> fn) {
    co_await engine::WaitForSecondsRealtime(seconds);
    fn();
}

// Answers an empty path when the runtime has no data folder. Callers take that as nothing to read
// or write, so the service then works in memory only.
std::string DataFile(const char* name) {
    const std::string& dir = engine::Runtime::Current().Options().dataDir;
    if (dir.empty()) return {};
    return (std::filesystem::path(dir) / name).string();
}

// Texts of an object's members in document order; numbers and booleans count as their text.
bool ReadValues(const nlohmann::ordered_json& doc, ConfigValues& out, std::string& error) {
    // One nested object or array refuses the whole document, and `out` may then be half filled, so
    // callers drop it on false. For example {"a": 3, "b": null} gives a = "3" and b = "".
    if (!doc.is_object()) {
        error = "not an object";
        return false;
    }
    out.clear();
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const auto& v = it.value();
        if (v.is_string()) out.emplace_back(it.key(), v.get<std::string>());
        else if (v.is_number() || v.is_boolean()) out.emplace_back(it.key(), v.dump());
        else if (v.is_null()) out.emplace_back(it.key(), std::string());
        else {
            error = "the value of '" + it.key() + "' is not a text";
            return false;
        }
    }
    return true;
}

nlohmann::ordered_json WriteValues(const ConfigValues& values) {
    nlohmann::ordered_json o = nlohmann::ordered_json::object();
    // A repeated key keeps its first place and takes its last value.
    for (auto& [k, v] : values) o[k] = v;
    return o;
}

}  // namespace

RemoteConfigService& RemoteConfigService::Instance() {
    return engine::Runtime::Current().Service<RemoteConfigService>();
}

std::string RemoteConfigService::ServerFilePath() const { return DataFile(ServerFileName); }

std::optional<std::string> RemoteConfigService::UserProperty(const std::string& key) const {
    auto it = _userProperties.find(key);
    if (it == _userProperties.end()) return std::nullopt;
    return it->second;
}

void RemoteConfigService::Answer(double delaySeconds, std::function<void()> fn) {
    auto& rt = engine::Runtime::Current();
    // Zero and negative delays go to the main thread's queue, so even an immediate answer doesn't
    // run inside the caller.
    if (delaySeconds > 0) rt.Routines().Start(AnswerLater(delaySeconds, std::move(fn)), nullptr);
    else rt.MainThread().Post(std::move(fn));
}

void RemoteConfigService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    // Copied now, so a ScriptDependencies call made during the delay doesn't change this answer.
    DependencyStatus status = _dependencyStatus;
    Answer(_dependencyDelay, [done = std::move(done), status] {
        if (done) done(status);
    });
}

void RemoteConfigService::SetDefaultsAsync(ConfigValues defaults, std::function<void(TaskStatus)> done) {
    LoadState();
    // Replaces the whole set at once, before the callback runs. SaveState doesn't write the
    // defaults, so they have to be registered again in each run.
    _defaults = std::move(defaults);
    Answer(_defaultsDelay, [done = std::move(done)] {
        if (done) done(TaskStatus::Completed);
    });
}

bool RemoteConfigService::ReadServer(ConfigValues& out) {
    std::string path = ServerFilePath();
    std::error_code ec;
    // An absent file is an ordinary case and isn't logged; a file that is there but can't be used
    // gives a warning below.
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    try {
        auto doc = engine::JsonReader::Parse<nlohmann::ordered_json>(text.str());
        std::string error;
        if (ReadValues(doc, out, error)) return true;
        engine::Log::Warning("RemoteConfigService -> Fetch -> '{0}': {1}", path, error);
    } catch (const std::exception& e) {
        engine::Log::Warning("RemoteConfigService -> Fetch -> '{0}': {1}", path, e.what());
    }
    return false;
}

void RemoteConfigService::FetchAsync(engine::TimeSpan cacheExpiration, std::function<void(TaskStatus)> done) {
    LoadState();
    ++_fetchCount;
    _lastExpiration = cacheExpiration;
    auto& clock = engine::Runtime::Current().Clock();
    const engine::DateTime now = clock.NowUtc();
    const FetchScript script = _script;

    TaskStatus task = TaskStatus::Completed;
    // With an expiration of 12 hours, a success 5 hours ago is fresh and one exactly 12 hours ago
    // is not. A stored state without a fetch time loads as 0 and is not fresh either.
    bool fresh = _hasFetched && _lastSuccess.ms > 0 && now - _lastSuccess < cacheExpiration;
    auto succeed = [&](ConfigValues values) {
        // Must come before the move and before _hasFetched is set. Values equal to the active
        // ones, order included, leave nothing to activate, while a first fetch does even when it
        // is empty.
        _fetchedActivated = _hasFetched && values == _active;
        _fetched = std::move(values);
        _hasFetched = true;
        _lastSuccess = now;
        _info.LastFetchStatus = LastFetchStatus::Success;
        _info.FetchTime = now;
        SaveState();
    };
    // Leaves the fetched values and _lastSuccess alone, so an earlier fetch can still be activated
    // and still counts for freshness.
    auto fail = [&](FetchFailureReason reason) {
        _info.LastFetchStatus = LastFetchStatus::Failure;
        _info.LastFetchFailureReason = reason;
        task = TaskStatus::Faulted;
    };

    // Fresh values bypass the FromFile, Success and Failure scripts and the call ends as
    // Completed. Pending and Canceled take effect even then.
    if (fresh && script.kind != FetchScript::Kind::Pending && script.kind != FetchScript::Kind::Canceled) {
        _info.LastFetchStatus = LastFetchStatus::Success;  // served from what was fetched before
    } else {
        switch (script.kind) {
            case FetchScript::Kind::FromFile: {
                ConfigValues values;
                if (ReadServer(values)) succeed(std::move(values));
                else fail(FetchFailureReason::Error);
                break;
            }
            case FetchScript::Kind::Success: succeed(script.values); break;
            case FetchScript::Kind::Failure:
                fail(script.reason);
                if (script.reason == FetchFailureReason::Throttled) _info.ThrottledEndTime = now.Add(script.throttle);
                break;
            // The callback still runs, with Completed; only Info() shows the pending status.
            case FetchScript::Kind::Pending: _info.LastFetchStatus = LastFetchStatus::Pending; break;
            case FetchScript::Kind::Canceled:
                fail(FetchFailureReason::Error);
                // Has to follow fail(), which sets the task to Faulted.
                task = TaskStatus::Canceled;
                break;
        }
    }
    // Info and the stored state have already changed here, so during a scripted delay they show
    // the outcome before the callback does.
    Answer(script.delaySeconds, [done = std::move(done), task] {
        if (done) done(task);
    });
}

void RemoteConfigService::ActivateAsync(std::function<void(bool)> done) {
    LoadState();
    bool changed = false;
    // A second activation without a new fetch in between answers false, as does one after a fetch
    // that brought the active values again.
    if (_hasFetched && !_fetchedActivated) {
        _active = _fetched;
        _fetchedActivated = true;
        changed = true;
        SaveState();
    }
    Answer(0, [done = std::move(done), changed] {
        if (done) done(changed);
    });
}

ConfigValues RemoteConfigService::AllValues() {
    LoadState();
    ConfigValues out = _defaults;
    // Defaults a=1, b=2 with active b=5, c=3 give a=1, b=5, c=3. Fetched values that were not
    // activated don't show up here.
    for (auto& [k, v] : _active) {
        bool found = false;
        for (auto& e : out)
            if (e.first == k) {
                e.second = v;
                found = true;
                break;
            }
        if (!found) out.emplace_back(k, v);
    }
    return out;
}

void RemoteConfigService::LoadState() {
    if (_stateLoaded) return;
    // Set before reading, so the file is tried once per service object, even when it is absent or
    // damaged.
    _stateLoaded = true;
    std::string path = DataFile(StateFileName);
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return;
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    try {
        auto doc = engine::JsonReader::Parse<nlohmann::ordered_json>(text.str());
        std::string error;
        // Filled as locals first, so a bad "active" part can't leave a new fetched set beside an
        // old active one.
        ConfigValues fetched, active;
        if (!doc.is_object() || !ReadValues(doc.value("fetched", nlohmann::ordered_json::object()), fetched, error) ||
            !ReadValues(doc.value("active", nlohmann::ordered_json::object()), active, error))
            throw std::runtime_error(error.empty() ? "not an object" : error);
        _fetched = std::move(fetched);
        _active = std::move(active);
        _hasFetched = doc.value("hasFetched", false);
        // Without this member the fetched values count as activated, so ActivateAsync finds
        // nothing new.
        _fetchedActivated = doc.value("activated", true);
        _lastSuccess = engine::DateTime{doc.value("lastFetchUtcMs", int64_t{0}), engine::DateTimeKind::Utc};
        // Only the time is restored; the last status and failure reason are not stored.
        _info.FetchTime = _lastSuccess;
    } catch (const std::exception& e) {
        // A damaged state is dropped: the next fetch asks the server again.
        engine::Log::Warning("RemoteConfigService -> LoadState -> '{0}': {1}", path, e.what());
        // A member of the wrong type, such as a text for "hasFetched", throws after the sets were
        // already assigned, so all of them are reset here.
        _fetched.clear();
        _active.clear();
        _hasFetched = false;
        _fetchedActivated = true;
        _lastSuccess = engine::DateTime::MinValue();
    }
}

void RemoteConfigService::SaveState() {
    std::string path = DataFile(StateFileName);
    if (path.empty()) return;
    nlohmann::ordered_json doc = {{"hasFetched", _hasFetched},
                                  {"activated", _fetchedActivated},
                                  {"lastFetchUtcMs", _lastSuccess.ms},
                                  {"fetched", WriteValues(_fetched)},
                                  {"active", WriteValues(_active)}};
    // The text goes to a second file that then replaces the real one, so a failed write leaves the
    // former state in place. The inner block closes the stream before the rename.
    std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << doc.dump(1);
        if (!out) {
            engine::Log::Warning("RemoteConfigService -> SaveState -> cannot write '{0}'", tmp);
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) engine::Log::Warning("RemoteConfigService -> SaveState -> '{0}': {1}", path, ec.message());
}

}  // namespace platform
