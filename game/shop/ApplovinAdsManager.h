#pragma once
// The mediation adapter. So far its start and consent: Initialize starts the mediation SDK once and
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
    // The SDK-started flag: true once the SDK reported itself initialised.
    static bool IsInitialized() { return S().initialized; }
    static void Initialize();
    static void Initialize(bool debug);

    // The SDK asks for a consent dialog (its consent-dialog state applies).
    static bool ShouldShowGDPR() { return S().consentState == ConsentDialogStateKind::Applies; }
    static ConsentDialogStateKind ConsentDialogState() { return S().consentState; }
    static void SetConsentDialogState(ConsentDialogStateKind state) { S().consentState = state; }
    static bool HaveConsent() { return S().haveConsent; }
    static void SetHaveConsent() { S().haveConsent = true; }

private:
    struct State {
        engine::Event<> OnInitialized;
        bool initialized = false;
        bool started = false;
        bool debug = false;
        bool haveConsent = false;
        ConsentDialogStateKind consentState = ConsentDialogStateKind::Unknown;
    };
    static State& S() { return engine::Runtime::Current().Singletons().Get<State>(); }
};

}  // namespace game

ENGINE_ENUM(game::ApplovinAdsManager::ConsentDialogStateKind, Unknown, Applies, DoesNotApply)
