#pragma once
// Local stand-in for the mediation network's ad units, in the process: interstitial, rewarded and
// banner units with load, ready, show and hide, and the events a network reports (loaded, load
// failed, display failed, displayed, clicked, reward received, hidden). Every event reaches its
// listeners through the main-thread dispatcher, never inside the call that caused it; Raise posts
// one the same way from any thread, as a network's own threads would.
//
// The ad on screen is simulated: its countdown runs on real time (unscaled frames), a rewarded video
// raises the reward event when its time is up and waits for Close; an interstitial closes itself at
// its end. Watch, Close, Click and FailDisplay are what the player (or a script) does to it. The
// settings (fill, latency, failure codes, video lengths) are "ads.json" in the data folder.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EnumNames.h"
#include "platform/ads/AdNetworkSettings.h"

namespace engine {
class Runtime;
}

namespace platform {

enum class AdFormat { Interstitial, Rewarded, Banner };
enum class AdEvent { Loaded, LoadFailed, DisplayFailed, Displayed, Clicked, RewardReceived, Hidden };

// The listeners of one format's events; the network keeps them weakly, so a listener that is gone
// hears nothing.
struct AdListener {
    std::function<void(AdEvent event, const std::string& unitId, int code)> onEvent;
};

class LocalAdNetwork {
public:
    struct OnScreen {
        AdFormat format = AdFormat::Rewarded;
        std::string unitId;
        double length = 0;
        double elapsed = 0;
        bool rewarded = false;
    };

    LocalAdNetwork();
    ~LocalAdNetwork();
    LocalAdNetwork(const LocalAdNetwork&) = delete;
    LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;
    static LocalAdNetwork& Instance();

    // The network's key; whether one is set is all anybody learns of it.
    void SetSdkKey(std::string key) { _sdkKey = std::move(key); }
    bool HasSdkKey() const { return !_sdkKey.empty(); }

    void Subscribe(AdFormat format, std::weak_ptr<AdListener> listener);

    // Asks for an ad: after the latency, Loaded or (without fill) LoadFailed. A unit that is
    // loading or loaded ignores the request.
    void Load(AdFormat format, const std::string& unitId);
    bool IsReady(AdFormat format, const std::string& unitId) const;
    // Puts the loaded ad on screen (Displayed), or reports DisplayFailed when display failure is
    // on; false when no ad is loaded or another is on screen.
    bool Show(AdFormat format, const std::string& unitId);

    void CreateBanner(const std::string& unitId);
    void ShowBanner(const std::string& unitId);
    void HideBanner(const std::string& unitId);
    bool BannerCreated() const { return !_bannerUnit.empty(); }
    // The strip is drawn: shown and filled.
    bool BannerVisible() const { return _bannerShown && _settings.fillBanner; }

    const std::optional<OnScreen>& Current() const { return _current; }
    double SecondsLeft() const;

    // The player's hands on the ad on screen; false when there is none (Click: none, or a banner).
    bool Watch();   // to the end, then closed
    bool Close();   // closed now
    bool Click();   // the "Learn more" area
    bool FailDisplay();
    // The next interstitial disappears at its end without reporting Hidden.
    void SetNoHide() { _noHide = true; }

    // Real seconds pass: loads answer, the countdown runs. The frame hook calls it.
    void Advance(double seconds);

    // Any thread: the event reaches the format's listeners in the dispatcher's next pass.
    void Raise(AdFormat format, AdEvent event, const std::string& unitId, int code = 0);

    const AdNetworkSettings& Settings() const { return _settings; }
    // Takes new settings and writes them to the data folder (keeping the file's other members).
    void ChangeSettings(const AdNetworkSettings& settings);
    // Reads "ads.json" now; a missing file keeps the defaults, a bad one is logged.
    void LoadSettings();

private:
    struct Unit {
        std::string unitId;
        bool loading = false;
        bool loaded = false;
        double loadLeft = 0;
    };
    Unit& UnitOf(AdFormat format);
    const Unit& UnitOf(AdFormat format) const;
    bool Fill(AdFormat format) const;
    void End(bool reportHidden);
    void AdvanceScreen(double seconds);
    void Deliver(AdFormat format, AdEvent event, const std::string& unitId, int code);

    engine::Runtime* _runtime = nullptr;
    int _hook = -1;
    std::string _sdkKey;
    AdNetworkSettings _settings;
    Unit _units[2];
    std::vector<std::weak_ptr<AdListener>> _listeners[3];
    std::optional<OnScreen> _current;
    std::string _bannerUnit;
    bool _bannerShown = false;
    bool _noHide = false;
};

}  // namespace platform

ENGINE_ENUM(platform::AdFormat, Interstitial, Rewarded, Banner)
ENGINE_ENUM(platform::AdEvent, Loaded, LoadFailed, DisplayFailed, Displayed, Clicked, RewardReceived, Hidden)
