/*
 * Fills the game scene with its screens in two steps. Register runs its body once per runtime and
 * hands AddSceneContent a function for GameScene; that function calls PlaceInScene, which lets
 * each screen class place itself. PlaceInScene keeps no state of its own, so it can also be called
 * directly with another scene.
 */
#include "game/screens/GameScreens.h"

#include "engine/core/Runtime.h"
#include "game/core/GameConstants.h"
#include "game/core/GameScenes.h"
#include "game/locations/LocationUpgradesUI.h"
#include "game/locations/NarrativeUI.h"
#include "game/locations/UIStoryScreen.h"
#include "game/online/UILeaderboardScreen.h"
#include "game/online/UISocialLoginScreen.h"
#include "game/rewards/AchievementsScreenUI.h"
#include "game/rewards/UIAllQuestsScreen.h"
#include "game/rewards/UIGameEventRewardsScreen.h"
#include "game/rewards/UIGameEventsListScreen.h"
#include "game/rewards/UIChestOpenScreen.h"
#include "game/rewards/UIDaily7Screen.h"
#include "game/rewards/UIQuestScreen.h"
#include "game/screens/EffectsManager.h"
#include "game/screens/GameFailedUI.h"
#include "game/screens/UILevelEndScreen.h"
#include "game/screens/UIBackpackScreen.h"
#include "game/screens/UIChainsAlbumScreen.h"
#include "game/screens/UIGDPRScreen.h"
#include "game/screens/UILevelScreen.h"
#include "game/screens/UIObjectsChainScreen.h"
#include "game/screens/UISettingsScreen.h"
#include "game/screens/UILocationEndScreen.h"
#include "game/screens/UIMessagesScreen.h"
#include "game/shop/UIRewardedAdsOfferScreen.h"
#include "game/screens/UITopBarManager.h"
#include "game/shop/UIAddEnergyScreen.h"
#include "game/shop/UIObjectsShopScreen.h"
#include "game/shop/UIShopGemsScreen.h"
#include "game/shop/UIShopScreen.h"
#include "game/shop/UIStarterPackScreen.h"

namespace game {

namespace {
// Kept among the runtime's singletons and not in a static variable, so a new runtime starts with
// done false and registers its content again.
struct Registered {
    bool done = false;
};
}  // namespace

void GameScreens::Register() {
    auto& registered = engine::Runtime::Current().Singletons().Get<Registered>();
    if (registered.done) return;
    // Without this mark a second Register call would add the same content twice, and the screens
    // would be placed twice in the scene.
    registered.done = true;
    // The scene arrives as the function's argument, so Register needs no scene of its own.
    AddSceneContent(GameConstants::GameScene, [](engine::Scene& scene) { PlaceInScene(scene); });
}

// Placing a resource screen registers its template.
void GameScreens::PlaceInScene(engine::Scene& scene) {
    // There is no guard here as there is in Register: a second call with the same scene runs every
    // placement again. A new resource screen needs its own call in this list, since that call is
    // what registers its template.
    UITopBarManager::PlaceInScene(scene);
    UIQuestScreen::PlaceInScene(scene);
    UIAllQuestsScreen::PlaceInScene(scene);
    UISettingsScreen::PlaceInScene(scene);
    UILevelScreen::PlaceInScene(scene);
    UIGDPRScreen::PlaceInScene(scene);
    UIBackpackScreen::PlaceInScene(scene);
    UIObjectsChainScreen::PlaceInScene(scene);
    UIChainsAlbumScreen::PlaceInScene(scene);
    UIGameEventRewardsScreen::PlaceInScene(scene);
    UIGameEventsListScreen::PlaceInScene(scene);
    UIShopScreen::PlaceInScene(scene);
    UIAddEnergyScreen::PlaceInScene(scene);
    UIObjectsShopScreen::PlaceInScene(scene);
    UIShopGemsScreen::PlaceInScene(scene);
    UIStarterPackScreen::PlaceInScene(scene);
    UILocationEndScreen::PlaceInScene(scene);
    UIStoryScreen::PlaceInScene(scene);
    LocationUpgradesUI::PlaceInScene(scene);
    AchievementsScreenUI::PlaceInScene(scene);
    UIDaily7Screen::PlaceInScene(scene);
    UILeaderboardScreen::PlaceInScene(scene);
    UIChestOpenScreen::PlaceInScene(scene);
    UIRewardedAdsOfferScreen::PlaceInScene(scene);
    UISocialLoginScreen::PlaceInScene(scene);
    EffectsManager::PlaceInScene(scene);
    UIMessagesScreen::PlaceInScene(scene);
    UILevelEndScreen::PlaceInScene(scene);
    // The inherited IResourcesScreen takes the class as its template argument, so the call is made
    // on the concrete screen type.
    GameFailedUI::PlaceInScene(scene);
    NarrativeUI::PlaceInScene(scene);
}

}  // namespace game
