/*
 * Runs two routines that together keep _hasConection current. ScheduleRoutine wakes each frame
 * and, once per period, sends a ping and starts CheckRoutine, which waits for the reply or the
 * timeout and stores the verdict. Both share _ping, _pingSent and _pingStartTime, so these are set
 * before a check starts. Host, port and ping factory live in a runtime singleton and are read
 * again for each check, so a change applies from the next one.
 */
#include "game/core/InternetConectionController.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/json/JsonReader.h"
#include "game/core/RoutineExecutor.h"
#include "platform/net/NetworkReachability.h"

namespace game {

InternetConectionController::Settings& InternetConectionController::CurrentSettings() {
    auto& s = engine::Runtime::Current().Singletons().Get<Settings>();
    // Loads at most once: LoadSettings marks the settings as loaded before it can fail, so a
    // missing or bad file is not read again on every call.
    if (!s.loaded) LoadSettings(engine::Application::persistentDataPath());
    return s;
}

// One clock for the period and the wait: unscaled, so a paused game (time scale 0) still checks.
double InternetConectionController::Now() { return engine::Time::unscaledTime(); }

bool InternetConectionController::CheckReachability() { return platform::NetworkReachability::IsReachable(); }

std::string InternetConectionController::pingAddress() { return CurrentSettings().host; }
int InternetConectionController::pingPort() { return CurrentSettings().port; }

void InternetConectionController::SetPingAddress(const std::string& host, int port) {
    auto& s = engine::Runtime::Current().Singletons().Get<Settings>();
    // Marks the settings as loaded so that the first use does not replace these values with those
    // of the file.
    s.loaded = true;
    s.host = host;
    s.port = port;
}

void InternetConectionController::SetPingFactory(PingFactory factory) {
    engine::Runtime::Current().Singletons().Get<Settings>().factory = std::move(factory);
}

void InternetConectionController::LoadSettings(const std::string& dataDir) {
    auto& s = engine::Runtime::Current().Singletons().Get<Settings>();
    s.loaded = true;
    // Cleared up front, so each early return below leaves no host and therefore no ping. The
    // factory is left as it was.
    s.host.clear();
    s.port = 0;
    if (dataDir.empty()) return;
    auto path = std::filesystem::path(dataDir) / SettingsFileName;
    std::error_code ec;
    // The error_code overload reports a failed lookup as false instead of throwing.
    if (!std::filesystem::is_regular_file(path, ec)) return;
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json doc;
    std::string error;
    if (!engine::JsonReader::TryParse(text.str(), doc, error) || !doc.is_object()) {
        engine::Log::Warning("InternetConectionController -> LoadSettings -> '{0}' is not a JSON object",
                             path.string());
        return;
    }
    auto host = doc.find("pingHost");
    auto port = doc.find("pingPort");
    // Both entries are checked before either is stored, so a bad port cannot leave a half-applied
    // host behind. A missing entry is no error and takes its default.
    if (host != doc.end() && !host->is_string()) {
        engine::Log::Warning("InternetConectionController -> LoadSettings -> 'pingHost' is not a text");
        return;
    }
    if (port != doc.end() && !port->is_number_integer()) {
        engine::Log::Warning("InternetConectionController -> LoadSettings -> 'pingPort' is not a number");
        return;
    }
    s.host = host != doc.end() ? host->get<std::string>() : std::string();
    s.port = port != doc.end() ? port->get<int>() : 0;
    // The port matters only when there is a host: a host with port 0 or 70000 is dropped with a
    // warning, while an empty host with port 0 is the ordinary "no ping" setting.
    if (!s.host.empty() && (s.port <= 0 || s.port > 65535)) {
        engine::Log::Warning("InternetConectionController -> LoadSettings -> port '{0}' is out of range, no ping",
                             s.port);
        s.host.clear();
        s.port = 0;
    }
}

void InternetConectionController::OnWake() {
    CreatedComponentSingleton::OnWake();
    // An object that is not the accepted instance must not be kept across scene loads.
    if (!IsInstance()) return;
    SetDontDestroy();
}

void InternetConectionController::Start() {
    _lastCheckTime = Now() - checkRate;  // the first check starts at once
    _scheduleRoutine = RoutineExecutor::GlobalExecute(ScheduleRoutine());
}

// Both routines use this object's fields, so they must be stopped here; resuming one after
// destruction would touch freed memory.
void InternetConectionController::OnDestroyed() {
    CreatedComponentSingleton::OnDestroyed();
    _ping.reset();
    RoutineExecutor::Stop(_checkRoutine);
    RoutineExecutor::Stop(_scheduleRoutine);
    _checkRoutine = {};
    _scheduleRoutine = {};
}

engine::Routine InternetConectionController::ScheduleRoutine() {
    while (true) {
        // With a check at 100 s, the next starts on the first frame at or after 120 s.
        if (Now() >= _lastCheckTime + checkRate) {
            _lastCheckTime = Now();
            // The old check is stopped before _ping is replaced, so it cannot judge the new ping
            // against its own wait.
            RoutineExecutor::Stop(_checkRoutine);
            const Settings& s = CurrentSettings();
            _pingSent = !s.host.empty();
            if (!_pingSent) _ping.reset();
            else if (s.factory) _ping = s.factory(s.host, s.port);
            else _ping = std::make_unique<platform::TcpPing>(s.host, s.port);
            // Set before the routine starts, because CheckRoutine measures its timeout from this
            // moment.
            _pingStartTime = Now();
            _checkRoutine = RoutineExecutor::GlobalExecute(CheckRoutine());
            if (EnableLogs()) engine::Log::Info("InternetConectionController - start check");
        }
        co_await engine::NextFrame();
    }
}

// Until a verdict is reached, _hasConection keeps the result of the previous check, so callers see
// no drop to offline while a ping is under way.
engine::Routine InternetConectionController::CheckRoutine() {
    if (!_pingSent) {
        // No host to ask: reachability alone decides.
        _hasConection = true;
        co_return;
    }
    while (true) {
        // Completion is tested before the timeout, so a reply first seen on the frame where the
        // wait runs out still counts. If the factory returned null, the loop simply runs into the
        // timeout.
        if (_ping && _ping->isDone()) {
            const int time = _ping->time();
            // A finished ping with a negative time is a failed one; 0 ms is a valid reply.
            _hasConection = time >= 0;
            if (EnableLogs()) engine::Log::Info("InternetConectionController - connection exists. {0}ms", time);
            co_return;
        }
        // For a ping started at 100 s, frames before 102 s keep waiting; the first one from then
        // on records no connection.
        if (Now() - _pingStartTime < waitingTime) {
            co_await engine::NextFrame();
            continue;
        }
        _hasConection = false;
        _ping.reset();  // a late reply counts for nothing
        if (EnableLogs()) engine::Log::Info("InternetConectionController - No connection. {0} delay", waitingTime);
        co_return;
    }
}

}  // namespace game
