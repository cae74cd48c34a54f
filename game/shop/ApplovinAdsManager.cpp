#include "game/shop/ApplovinAdsManager.h"

#include "engine/core/Log.h"
#include "platform/ads/MediationSdk.h"

namespace game {

void ApplovinAdsManager::Initialize() {
    auto& s = S();
    if (s.started) return;
    s.started = true;
    platform::MediationSdk::Instance().Initialize([] {
        auto& st = S();
        auto& sdk = platform::MediationSdk::Instance();
        const int state = sdk.ConsentDialogState();
        st.consentState = state == platform::MediationSdk::ConsentApplies       ? ConsentDialogStateKind::Applies
                          : state == platform::MediationSdk::ConsentUnknown     ? ConsentDialogStateKind::Unknown
                                                                                : ConsentDialogStateKind::DoesNotApply;
        st.haveConsent = st.haveConsent || sdk.HasUserConsent();
        st.initialized = true;
        engine::Log::Info("ApplovinAdsManager -> OnInitialized");
        if (st.debug)
            engine::Log::Info("ApplovinMaxNetworkAdsAdapter -> onInitialized ConsentDialogState:{0}",
                              engine::EnumToString(st.consentState));
        st.OnInitialized.Invoke();
    });
}

void ApplovinAdsManager::SetHaveConsent() {
    engine::Log::Info("ApplovinAdsManager MaxSdk.SetHasUserConsent(true);");
    S().haveConsent = true;
    platform::MediationSdk::Instance().SetHasUserConsent(true);
}

}  // namespace game
