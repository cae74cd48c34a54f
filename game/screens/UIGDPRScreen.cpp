#include "game/screens/UIGDPRScreen.h"

#include "engine/core/Log.h"
#include "game/core/ApplicationController.h"
#include "game/core/PrefsManager.h"
#include "game/rewards/TutorialController.h"
#include "game/shop/ApplovinAdsManager.h"

namespace game {


bool UIGDPRScreen::CheckGdprAccept() {
    if (PrefsManager::GetBool(EPrefsKey::gdpr_accept, false)) return true;
    if (!TutorialController::StartedTutorial()) return false;
    // A player who already plays has accepted by playing.
    PrefsManager::SetBool(EPrefsKey::gdpr_accept, true, false, true);
    return true;
}

bool UIGDPRScreen::NeedGdprAccept() {
    const bool accepted = CheckGdprAccept();
    if (ApplicationController::DevUser())
        engine::Log::Info("UIGDPRScreen accepted-{0} applovin-{1} consent-{2}", accepted,
                          ApplovinAdsManager::ShouldShowGDPR(),
                          engine::EnumToString(ApplovinAdsManager::ConsentDialogState()));
    return !accepted && ApplovinAdsManager::ShouldShowGDPR();
}

void UIGDPRScreen::Show(Callback callback) {
    auto& s = S();
    s.pending = std::move(callback);
    s.shown = true;
    engine::Log::Info("UIGDPRScreen -> Show");
    s.OnShowRequested.Invoke();
}

void UIGDPRScreen::Close(bool accepted) {
    auto& s = S();
    if (!s.shown) return;
    if (accepted && !PrefsManager::GetBool(EPrefsKey::gdpr_accept, false)) {
        PrefsManager::SetBool(EPrefsKey::gdpr_accept, true, false, true);
        ApplovinAdsManager::SetHaveConsent();
    }
    s.shown = false;
    Callback callback = std::move(s.pending);
    s.pending = nullptr;
    if (callback) callback(accepted);
}

}  // namespace game
