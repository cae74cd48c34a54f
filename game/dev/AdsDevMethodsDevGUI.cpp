/*
 * Draws the ads panel of the developer overlay, built only with the developer tools. Its buttons
 * call AdsController directly at the default placement, and a toggle row sets EditorAdsResult.
 */
#include "game/dev/AdsDevMethodsDevGUI.h"

#if BRINDLEMOOR_DEV_TOOLS
#include "game/shop/AdsController.h"
#include "game/shop/EAdsShownResult.h"

namespace game {

const char* AdsDevMethodsDevGUI::DevName() const { return "ADS"; }
void AdsDevMethodsDevGUI::DrawDevGUI() { DevPanel::DrawDevGUI(); }

void AdsDevMethodsDevGUI::DrawContent() {
    using G = GUIExtensions;
    EAdsShownResult result = AdsController::EditorAdsResult.Get();
    // The toggle works on a local copy; the field is assigned only when the call returns true, so
    // drawing alone changes nothing.
    if (G::PrintEnumToggle("EditorAdsResult", result, 3)) AdsController::EditorAdsResult = result;
    G::Label("Show:");
    if (G::Button("Inter")) AdsController::ShowInterstitial(EAdsPlacement::default_, nullptr, false);
    G::SameRow();
    if (G::Button("Rewarded")) AdsController::ShowRewardedVideo(EAdsPlacement::default_, "", nullptr, false);
    if (G::Button("Show banner")) AdsController::ShowBanner(EAdsPlacement::default_, true);
    G::SameRow();
    if (G::Button("Hide banner")) AdsController::HideBanner(true);
    G::Label("Check ready:");
    if (G::Button("Rewarded")) AdsController::IsReadyRewardedAd(EAdsPlacement::default_);
    G::SameRow();
    if (G::Button("Inter")) AdsController::IsReadyInterstitialAd(EAdsPlacement::default_);
    // The debugger opens through the overlay; without an overlay instance the press does nothing.
    if (G::Button("Mediation Debugger"))
        if (auto* overlay = GUIDevController::Instance()) overlay->SetMediationDebuggerOpen(true);
}

}  // namespace game
#endif
