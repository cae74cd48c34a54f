/*
 * Fills the developer overlay with named actions for the chest calendar and the goals. Each action
 * pairs a callback with an optional condition, and the callbacks look up the game's singletons
 * when they run, not at registration, so registering needs no screen or controller to exist yet.
 * The goals actions share GoalsOn, which reads the live controller and so follows the state that
 * the enabling action changes.
 */
#include "game/dev/GoalsDevActions.h"

#if BRINDLEMOOR_DEV_TOOLS
#include "game/core/PrefsManager.h"
#include "game/dev/GUIDevController.h"
#include "game/rewards/AchievementsController.h"
#include "game/rewards/AchievementsScreenUI.h"
#include "game/rewards/UIDaily7Screen.h"

namespace game {

namespace {

// The goals are on; asking switches them on when the stored switch says so.
bool GoalsOn() { return AchievementsController::HasInstance() && AchievementsController::Instance()->IsEnableAchievements(); }

}  // namespace

// The last field of an action is its condition; actions with empty braces carry none. Nothing is
// captured by the lambdas, so they hold no pointer that could go stale between registration and
// use.
void GoalsDevActions::Register(GUIDevController& overlay) {
    using Action = GUIDevController::DevAction;
    const EDevGroup group = EDevGroup::GAME;
    overlay.AddDevAction(group, Action{"daily7-enable", "Daily 7: Enable", [] { UIDaily7Screen::Initialize(true); }, {}});
    overlay.AddDevAction(group, Action{"daily7-show", "Daily 7: Show",
                                       [] {
                                           // Checks the instance again although the condition
                                           // already did, so running the action without a popup
                                           // does nothing.
                                           if (auto* popup = UIDaily7Screen::Instance()) popup->Show(true, false);
                                       },
                                       [] { return UIDaily7Screen::Instance() != nullptr; }});
    overlay.AddDevAction(group, Action{"daily7-yesterday", "Daily 7: Change Next Open Time",
                                       [] { UIDaily7Screen::DecNextOpenTime(); }, {}});
    overlay.AddDevAction(group, Action{"goals-enable", "Goals: Enable",
                                       [] {
                                           // The stored switch has to be written first, because
                                           // the call below reads it. That call's result is
                                           // dropped: it is made for its effect of switching the
                                           // goals on at once.
                                           PrefsManager::SetBool(EPrefsKey::activate_achievements, true, false, true);
                                           if (auto* goals = AchievementsController::Instance()) goals->IsEnableAchievements();
                                       },
                                       {}});
    overlay.AddDevAction(group, Action{"goals-show", "Goals: Show",
                                       [] {
                                           auto* goals = AchievementsController::Instance();
                                           auto* popup = AchievementsScreenUI::Instance();
                                           if (!goals || !popup) return;
                                           // Opens on the achievements page when a reward is
                                           // waiting there; otherwise NONE leaves the page
                                           // unspecified.
                                           popup->Show(goals->HasRewardForAchievment()
                                                           ? AchievementsScreenUI::EPage::ACHIEVEMENTS
                                                           : AchievementsScreenUI::EPage::NONE,
                                                       true, true, true, false);
                                       },
                                       [] { return GoalsOn() && AchievementsScreenUI::Instance() != nullptr; }});
    // This action and the three after it use the controller without a null check, so they rely on
    // GoalsOn, which tests that an instance exists before asking it anything.
    overlay.AddDevAction(group, Action{"daily-reset", "Clear daily tasks",
                                       [] { AchievementsController::Instance()->ResetDailyTasks(); }, GoalsOn});
    overlay.AddDevAction(group, Action{"daily-complete", "Complete daily tasks",
                                       [] { AchievementsController::Instance()->CompleteNextDailyTask(); }, GoalsOn});
    overlay.AddDevAction(group, Action{"achievement-reset", "Clear achievement",
                                       [] { AchievementsController::Instance()->ResetAchievementsTasks(true); }, GoalsOn});
    overlay.AddDevAction(group, Action{"achievement-complete", "Complete achievement",
                                       [] { AchievementsController::Instance()->CompleteNextAchievementTask(); },
                                       GoalsOn});
}

}  // namespace game
#endif
