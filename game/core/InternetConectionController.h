#pragma once
// The connectivity probe: is the device online right now? Reachability of a network interface, read
// live, and the answer of a ping repeated every 20 s that fails when no reply comes within 2 s.
// The ping goes to a host:port from network.json in the data folder ({"pingHost": "", "pingPort": 0});
// with no host set nothing is sent and reachability alone decides. Made by the application root
// with CreateInstance; it survives scene loads and runs by itself.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "engine/core/StaticValue.h"
#include "game/core/CreatedComponentSingleton.h"
#include "platform/net/Ping.h"

namespace game {

class InternetConectionController : public CreatedComponentSingleton<InternetConectionController> {
public:
    static constexpr const char* SettingsFileName = "network.json";
    static constexpr float waitingTime = 2.0f;
    static constexpr float checkRate = 20.0f;

    using PingFactory = std::function<std::unique_ptr<platform::IPing>(const std::string& host, int port)>;

    // Reachable and the last finished check got a reply. Performs no check itself.
    static bool HasConection() { return CheckReachability() && _hasConection.Get(); }
    static bool CheckReachability();
    static bool EnableLogs() { return _enableLogs.Get(); }
    static void SetEnableLogs(bool v) { _enableLogs = v; }

    // The pinged host (an IPv4 address) and port; empty host: no ping. Read from the settings file
    // of the data folder on first use unless set here.
    static std::string pingAddress();
    static int pingPort();
    static void SetPingAddress(const std::string& host, int port);
    // Reads network.json in `dataDir`; a missing or bad file leaves the host empty (with a log line
    // for a bad one).
    static void LoadSettings(const std::string& dataDir);
    // Makes the pings (a TCP connection attempt unless replaced, e.g. by a test).
    static void SetPingFactory(PingFactory factory);

    void OnWake() override;
    void Start() override;
    void OnDestroyed() override;

private:
    struct Settings {
        bool loaded = false;
        std::string host;
        int port = 0;
        PingFactory factory;
    };
    static Settings& CurrentSettings();
    static double Now();

    engine::Routine ScheduleRoutine();
    engine::Routine CheckRoutine();

    static inline engine::StaticValue<bool> _hasConection{false};
    static inline engine::StaticValue<bool> _enableLogs{false};

    std::unique_ptr<platform::IPing> _ping;
    bool _pingSent = false;
    double _pingStartTime = 0;
    double _lastCheckTime = 0;
    engine::RoutineHandle _checkRoutine;
    engine::RoutineHandle _scheduleRoutine;
};

}  // namespace game
