#include "game/shop/UIObjectsShopScreen.h"

#include "engine/core/Log.h"
#include "game/locations/NarrativeController.h"
#include "game/rewards/TutorialController.h"
#include "game/screens/UIGameManager.h"

namespace game {

void UIObjectsShopScreen::Show(EShopReason shopReason, EShopReason commonReason, bool animated, bool force) {
    // During the shop step the shop opens for the tutorial, and once shown it ends the step.
    const bool tutorial = TutorialController::ParallelStep() == ETutorialStep::ShopTutorial;
    if (tutorial) shopReason = EShopReason::tutorial;
    engine::Log::Info("UIObjectsShopScreen -> Show -> shopReason = '{0}' commonReason = '{1}'",
                      engine::EnumToString(shopReason), engine::EnumToString(commonReason));
    Statics().OnShowRequested.Invoke(shopReason, commonReason, animated, force);
    if (!tutorial) return;
    if (auto* narratives = NarrativeController::Instance()) narratives->Play("ShowNarrativeTutorialShop2");
    TutorialController::Instance()->FinishShopTutor();
    if (auto* shell = UIGameManager::Instance()) shell->SetActiveShopTutorialFinger(false);
}

}  // namespace game
