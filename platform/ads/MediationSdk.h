#pragma once
// Local stand-in for the advertising mediation SDK's start: Initialize answers on the main thread
// (through the dispatcher, or after a scripted delay), never inside the call. At its start it reads
// the consent-dialog state from "ads.json" in the data folder ({"consentDialogState": "applies"},
// "does_not_apply" or "unknown", or 0/1/2; "does not apply" when absent or unreadable) and the
// player's consent it was told in an earlier run ("ads_consent.json"). Ad units come with the
// advertising layer.
#include <functional>
#include <string>
#include <vector>

namespace platform {

class MediationSdk {
public:
    static constexpr const char* SettingsFileName = "ads.json";
    static constexpr const char* ConsentFileName = "ads_consent.json";
    // The SDK's consent-dialog states.
    static constexpr int ConsentUnknown = 0;
    static constexpr int ConsentApplies = 1;
    static constexpr int ConsentDoesNotApply = 2;

    MediationSdk() = default;
    static MediationSdk& Instance();

    // Test policy: unscaled seconds before the start is answered.
    void ScriptInitializeDelay(double seconds) { _delay = seconds; }

    // A second call while starting or started only adds its callback; a started SDK answers next frame.
    void Initialize(std::function<void()> done);
    bool IsInitialized() const { return _initialized; }
    bool IsInitializing() const { return _initializing; }

    // What the start reported; "does not apply" before it.
    int ConsentDialogState() const { return _consentDialogState; }
    // The user-consent flag: kept in the data folder, so a later run still knows it.
    bool HasUserConsent() const { return _hasUserConsent; }
    void SetHasUserConsent(bool consent);

    // The settings text's consent-dialog state; `error` says why it was not taken.
    static int ParseConsentDialogState(const std::string& text, std::string& error);
    // Reads both files of the data folder now (the start does it first).
    void LoadSettings();

private:
    void Finish();

    bool _initialized = false;
    bool _initializing = false;
    double _delay = 0;
    int _consentDialogState = ConsentDoesNotApply;
    bool _hasUserConsent = false;
    std::vector<std::function<void()>> _waiting;
};

}  // namespace platform
