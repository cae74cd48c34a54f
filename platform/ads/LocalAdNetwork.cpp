/*
 * Simulates an ad network on the runtime's frame clock. Load marks a unit as loading, the frame
 * hook's Advance counts its latency down, Show moves a loaded ad into the single on-screen slot,
 * and AdvanceScreen or the player's actions take it from there to its end. These steps report
 * through Deliver, which posts to the main thread, so listeners run later than the state change
 * they hear of. Settings come from a JSON file that the mediation start also reads, and they can
 * be replaced while ads are loading or showing.
 */
#include "platform/ads/LocalAdNetwork.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/json/JsonReader.h"

namespace platform {

namespace {

// The settings file is a few lines; anything larger is not ours.
constexpr std::uintmax_t kMaxSettingsBytes = 64 * 1024;

// An empty path stands for no data folder; reading then yields an empty document and
// ChangeSettings writes nothing.
std::filesystem::path SettingsPath() {
    if (!engine::Runtime::HasCurrent()) return {};
    const std::string& dir = engine::Runtime::Current().Options().dataDir;
    return dir.empty() ? std::filesystem::path() : std::filesystem::path(dir) / AdNetworkSettings::FileName;
}

// The file's document; an absent file is an empty object, an unreadable one null (and logged).
nlohmann::json ReadDocument(const std::filesystem::path& path) {
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return nlohmann::json::object();
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxSettingsBytes) {
        engine::Log::Warning("LocalAdNetwork -> LoadSettings -> '{0}' is too large or unreadable; defaults used",
                             path.filename().string());
        return nullptr;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json doc;
    std::string error;
    if (!engine::JsonReader::TryParse(text.str(), doc, error)) {
        engine::Log::Warning("LocalAdNetwork -> LoadSettings -> '{0}' is not JSON ({1}); defaults used",
                             path.filename().string(), error);
        return nullptr;
    }
    return doc;
}

}  // namespace

LocalAdNetwork::LocalAdNetwork() {
    _runtime = &engine::Runtime::Current();
    // The hook captures this object, which is why the destructor has to remove it.
    _hook = _runtime->AddPhaseHook(engine::FramePhase::Animation,
                                   [this] { Advance(_runtime->TimeData().unscaledDeltaTime); });
    LoadSettings();
}

LocalAdNetwork::~LocalAdNetwork() {
    if (_runtime) _runtime->RemovePhaseHook(_hook);
}

LocalAdNetwork& LocalAdNetwork::Instance() { return engine::Runtime::Current().Service<LocalAdNetwork>(); }

void LocalAdNetwork::Subscribe(AdFormat format, std::weak_ptr<AdListener> listener) {
    auto& list = _listeners[static_cast<int>(format)];
    std::erase_if(list, [](const std::weak_ptr<AdListener>& l) { return l.expired(); });
    list.push_back(std::move(listener));
}

// Only two units exist, and whatever is not an interstitial maps to the second, so callers turn
// banners away first; a banner would otherwise land on the rewarded unit.
LocalAdNetwork::Unit& LocalAdNetwork::UnitOf(AdFormat format) {
    return _units[format == AdFormat::Interstitial ? 0 : 1];
}
const LocalAdNetwork::Unit& LocalAdNetwork::UnitOf(AdFormat format) const {
    return _units[format == AdFormat::Interstitial ? 0 : 1];
}

bool LocalAdNetwork::Fill(AdFormat format) const {
    switch (format) {
        case AdFormat::Interstitial: return _settings.fillInterstitial;
        case AdFormat::Rewarded: return _settings.fillRewarded;
        case AdFormat::Banner: return _settings.fillBanner;
    }
    return false;
}

void LocalAdNetwork::Load(AdFormat format, const std::string& unitId) {
    if (format == AdFormat::Banner) return;
    Unit& u = UnitOf(format);
    // A unit that is loading refuses even another id, while a loaded one gives up its ad when
    // asked for a different id.
    if (u.loading || (u.loaded && u.unitId == unitId)) return;
    u.unitId = unitId;
    u.loaded = false;
    u.loading = true;
    u.loadLeft = _settings.latency;
    // A load without latency still answers through the dispatcher, never inside the call.
    if (u.loadLeft <= 0) Advance(0);
}

bool LocalAdNetwork::IsReady(AdFormat format, const std::string& unitId) const {
    if (format == AdFormat::Banner) return false;
    const Unit& u = UnitOf(format);
    return u.loaded && u.unitId == unitId;
}

bool LocalAdNetwork::Show(AdFormat format, const std::string& unitId) {
    if (format == AdFormat::Banner || _current || !IsReady(format, unitId)) return false;
    Unit& u = UnitOf(format);
    // The ad is used up before the failure check, so a failed display also needs a new Load.
    u.loaded = false;
    const bool fail = format == AdFormat::Rewarded ? _settings.failDisplayRewarded : _settings.failDisplayInterstitial;
    if (fail) {
        Deliver(format, AdEvent::DisplayFailed, unitId, _settings.displayFailureCode);
        return true;
    }
    OnScreen s;
    s.format = format;
    s.unitId = unitId;
    // The length is fixed here; later settings changes do not touch the ad on screen.
    s.length = format == AdFormat::Rewarded ? _settings.rewardedSeconds : _settings.interstitialSeconds;
    _current = s;
    engine::Log::Info("LocalAdNetwork -> Show -> {0} for {1} s", engine::EnumToString(format), s.length);
    Deliver(format, AdEvent::Displayed, unitId, 0);
    return true;
}

void LocalAdNetwork::CreateBanner(const std::string& unitId) { _bannerUnit = unitId; }

void LocalAdNetwork::ShowBanner(const std::string& unitId) {
    // Before a banner is created the stored id is empty and an empty argument would match it,
    // hence the first test.
    if (unitId.empty() || unitId != _bannerUnit) return;
    _bannerShown = true;
}

void LocalAdNetwork::HideBanner(const std::string& unitId) {
    if (unitId == _bannerUnit) _bannerShown = false;
}

double LocalAdNetwork::SecondsLeft() const { return _current ? std::max(0.0, _current->length - _current->elapsed) : 0; }

bool LocalAdNetwork::Watch() {
    if (!_current) return false;
    AdvanceScreen(SecondsLeft());
    // An interstitial has already ended itself inside AdvanceScreen, while a rewarded video has
    // only raised its reward and still needs End. With 4 of 15 seconds elapsed, the remaining 11
    // are played at once and RewardReceived is posted before Hidden.
    if (_current) End(true);
    return true;
}

bool LocalAdNetwork::Close() {
    if (!_current) return false;
    // Closing a rewarded video before its time is up gives Hidden without RewardReceived.
    End(true);
    return true;
}

bool LocalAdNetwork::Click() {
    if (!_current) return false;
    Deliver(_current->format, AdEvent::Clicked, _current->unitId, 0);
    return true;
}

bool LocalAdNetwork::FailDisplay() {
    if (!_current) return false;
    const OnScreen s = *_current;
    _current.reset();
    Deliver(s.format, AdEvent::DisplayFailed, s.unitId, _settings.displayFailureCode);
    return true;
}

// Needs an ad on screen, which the callers check. The no-hide flag is spent by one interstitial; a
// rewarded video that ends first leaves it set.
void LocalAdNetwork::End(bool reportHidden) {
    const OnScreen s = *_current;
    _current.reset();
    if (s.format == AdFormat::Interstitial && _noHide) {
        _noHide = false;
        engine::Log::Info("LocalAdNetwork -> the interstitial closed without reporting it");
        return;
    }
    if (reportHidden) Deliver(s.format, AdEvent::Hidden, s.unitId, 0);
}

void LocalAdNetwork::Advance(double seconds) {
    if (seconds < 0) seconds = 0;
    for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
        Unit& u = UnitOf(format);
        if (!u.loading) continue;
        u.loadLeft -= seconds;
        if (u.loadLeft > 0) continue;
        u.loading = false;
        if (Fill(format)) {
            u.loaded = true;
            Deliver(format, AdEvent::Loaded, u.unitId, 0);
        } else {
            Deliver(format, AdEvent::LoadFailed, u.unitId, _settings.loadFailureCode);
        }
    }
    AdvanceScreen(seconds);
}

void LocalAdNetwork::AdvanceScreen(double seconds) {
    if (!_current) return;
    _current->elapsed = std::min(_current->length, _current->elapsed + seconds);
    if (_current->elapsed < _current->length) return;
    if (_current->format == AdFormat::Rewarded) {
        // A finished video stays on screen and gets here every frame until it is closed; the flag
        // keeps the reward to one event.
        if (!_current->rewarded) {
            _current->rewarded = true;
            Deliver(AdFormat::Rewarded, AdEvent::RewardReceived, _current->unitId, 0);
        }
    } else {
        End(true);
    }
}

void LocalAdNetwork::Raise(AdFormat format, AdEvent event, const std::string& unitId, int code) {
    Deliver(format, event, unitId, code);
}

void LocalAdNetwork::Deliver(AdFormat format, AdEvent event, const std::string& unitId, int code) {
    if (!_runtime) return;
    // The listeners are read on the main thread when the job runs: Raise may come from any thread.
    _runtime->MainThread().Post([this, format, event, unitId, code] {
        // The list is copied because a listener may call Subscribe, which changes the stored
        // vector; lock then keeps each listener alive for its call.
        auto list = _listeners[static_cast<int>(format)];
        for (auto& weak : list)
            if (auto l = weak.lock(); l && l->onEvent) l->onEvent(event, unitId, code);
    });
}

void LocalAdNetwork::LoadSettings() {
    const nlohmann::json doc = ReadDocument(SettingsPath());
    if (doc.is_null()) {
        _settings = {};
        return;
    }
    std::vector<std::string> problems;
    _settings = AdNetworkSettings::Read(doc, problems);
    for (const auto& p : problems)
        engine::Log::Warning("LocalAdNetwork -> LoadSettings -> '{0}': {1}; its default is used",
                             AdNetworkSettings::FileName, p);
}

// The settings take effect even when there is no data folder to write to. The old document is read
// before the output stream opens, because truncation empties the file.
void LocalAdNetwork::ChangeSettings(const AdNetworkSettings& settings) {
    _settings = settings;
    const auto path = SettingsPath();
    if (path.empty()) return;
    nlohmann::json doc = ReadDocument(path);
    if (!doc.is_object()) doc = nlohmann::json::object();
    settings.WriteInto(doc);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << doc.dump(2) << '\n';
    if (!out) engine::Log::Warning("LocalAdNetwork -> ChangeSettings -> '{0}' could not be written", path.string());
}

}  // namespace platform
