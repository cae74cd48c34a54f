#pragma once
// Stand-in: the mediation adapter's start: Initialize starts the mediation SDK once and
// OnInitialized is raised on the main thread when the SDK reports that it is ready. Ad units and
// their results come with the advertising layer.
#include <cstdint>

#include "engine/core/EnumNames.h"
#include "engine/core/Event.h"
#include "engine/core/Runtime.h"

namespace game {

class ApplovinAdsManager {
public:
    // The SDK's consent-dialog state.
    enum class ConsentDialogStateKind : uint8_t { Unknown = 0, Applies = 1, DoesNotApply = 2 };

    static engine::Event<>& OnInitialized() { return S().OnInitialized; }
    static bool IsInitialized() { return S().initialized; }
    static void Initialize();
    // True once Initialize has asked the SDK to start.
    static bool IsSdkStarted() { return S().started; }
    // The debug flag the adapter was made with (the application root's developer flag).
    static bool IsDebug() { return S().debug; }
    static void SetDebug(bool debug) { S().debug = debug; }
    // Whether the SDK asks for a consent dialog: every state but "does not apply". Until the SDK
    // reports, the stand-in's default holds: consent does not apply.
    static bool ShouldShowGDPR() { return S().consentState != ConsentDialogStateKind::DoesNotApply; }
    static ConsentDialogStateKind ConsentDialogState() { return S().consentState; }
    static void SetConsentDialogState(ConsentDialogStateKind state) { S().consentState = state; }
    // The SDK's user-consent flag.
    static bool HaveConsent() { return S().haveConsent; }
    static void SetHaveConsent();

private:
    struct State {
        engine::Event<> OnInitialized;
        bool initialized = false;
        bool started = false;
        bool debug = false;
        bool haveConsent = false;
        ConsentDialogStateKind consentState = ConsentDialogStateKind::DoesNotApply;
    };
    static State& S() { return engine::Runtime::Current().Singletons().Get<State>(); }
};

}  // namespace game

ENGINE_ENUM(game::ApplovinAdsManager::ConsentDialogStateKind, Unknown, Applies, DoesNotApply)
