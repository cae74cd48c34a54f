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
        st.initialized = true;
        engine::Log::Info("ApplovinAdsManager -> OnInitialized");
        st.OnInitialized.Invoke();
    });
}

}  // namespace game
