/*
 * Draws the developer controls in immediate mode: a section lays out its labels and buttons anew
 * on each pass and runs an action inside the same call that reports the click. The values shown
 * live in DebugProperties and the controllers, not here, so a section shows their current state
 * whenever it is drawn. Box opens and closes a section's group, and Row lays out a line of buttons
 * with their handlers. G::SetEnabled governs the controls drawn after it, so the order of calls
 * decides which buttons can be used.
 */
#include "game/dev/DebugMethodsGuiDrawer.h"

#if BRINDLEMOOR_DEV_TOOLS
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/config/RemoteConfigController.h"
#include "game/core/AppCallbacksManager.h"
#include "game/core/ApplicationController.h"
#include "game/core/EVibrationMode.h"
#include "game/core/GameStateController.h"
#include "game/core/ScenesController.h"
#include "game/core/SoundManager.h"
#include "game/core/TimeController.h"
#include "game/core/VibrationManager.h"
#include "game/dev/DebugMethods.h"
#include "game/dev/DebugProperties.h"
#include "game/dev/GUIDevController.h"
#include "game/dev/GUIExtensions.h"
#include "game/config/GameConfigModel.h"
#include "game/field/GameDataController.h"
#include "game/online/AnalyticsController.h"
#include "game/online/FirebaseController.h"
#include "game/online/NotificationController.h"
#include "game/online/PlayFabController.h"
#include "game/rewards/AchievementsController.h"
#include "game/rewards/UIDaily7Screen.h"
#include "game/rewards/UIAllQuestsScreen.h"
#include "game/screens/EMessageItem.h"
#include "game/screens/UIMessagesScreen.h"
#include "game/shop/AdsController.h"
#include "platform/analytics/AttributionSdk.h"

namespace game {
namespace {

using G = GUIExtensions;

// A toggle whose shown value is written back to its switch on every pass.
template <class Field>
void BoundToggle(const std::string& label, Field& field) {
    // The toggle edits this local copy in place, so its return value is not needed and the copy
    // can be written back whether or not it changed.
    bool value = field.Value();
    G::PrintBoolToggle(label, value);
    field.SetValue(value);
}

// A toggle that writes its switch only when clicked.
template <class Field>
void ClickToggle(const std::string& label, Field& field) {
    // The toggle gets a temporary here, so the click is known only from the return value and the
    // new state is the inverse of the current one.
    if (G::PrintBoolToggle(label, field.Value())) field.SetValue(!field.Value());
}

// One row of buttons; `width` 0 sizes each to its label.
void Row(const std::vector<std::pair<std::string, void (*)()>>& buttons, float width = DebugMethodsGuiDrawer::_buttonWidth) {
    // Handlers are plain function pointers, so only lambdas without captures fit, and each must
    // look up what it needs. A clicked handler runs in the middle of the row, and the buttons
    // after it are still drawn.
    for (size_t i = 0; i < buttons.size(); ++i) {
        // Skipped for the first button, so that a row does not join the control drawn just before
        // it.
        if (i) G::SameRow();
        if (G::Button(buttons[i].first, width)) buttons[i].second();
    }
}

// Ties the group to a scope, so an early return, as in DrawDevObjects without a config, still
// closes it. EndBox is called whatever `withBox` was, which keeps begin and end calls paired.
struct Box {
    explicit Box(bool withBox) { G::BeginBox(withBox); }
    ~Box() { G::EndBox(); }
};

}  // namespace

void DebugMethodsGuiDrawer::DrawCurrencies(bool withBox) {
    Box box(withBox);
    auto& unlimCoins = DebugProperties::UnlimCoins();
    auto& unlimEnergy = DebugProperties::UnlimEnergy();
    auto& unlimGems = DebugProperties::UnlimGems();
    BoundToggle("Unlim Coins", unlimCoins);
    G::SameRow();
    BoundToggle("Unlim Energy", unlimEnergy);
    G::SameRow();
    BoundToggle("Unlim Gems", unlimGems);
    // The switch is read after the toggles have written back, so a click on "Unlim Coins" affects
    // this row in the same pass. Each currency's row gets its own state this way, and adding by
    // hand is off while that currency is unlimited.
    G::SetEnabled(!unlimCoins.Value());
    Row({{"Add coins 1", [] { DebugMethods::AddCoins(1); }},
         {"Add coins 7", [] { DebugMethods::AddCoins(7); }},
         {"Add coins 50", [] { DebugMethods::AddCoins(50); }}});
    G::SetEnabled(!unlimEnergy.Value());
    Row({{"Add energy 1", [] { DebugMethods::AddEnergy(1); }},
         {"Add energy 7", [] { DebugMethods::AddEnergy(7); }},
         {"Add energy 50", [] { DebugMethods::AddEnergy(50); }}});
    G::SetEnabled(!unlimGems.Value());
    Row({{"Add gems 1", [] { DebugMethods::AddGems(1); }},
         {"Add gems 7", [] { DebugMethods::AddGems(7); }},
         {"Add gems 50", [] { DebugMethods::AddGems(50); }}});
    // The experience and clearing rows stay under the gem row's state.
    Row({{"Add exp 1", [] { DebugMethods::AddExp(1); }},
         {"Add exp 15", [] { DebugMethods::AddExp(15); }},
         {"Add exp 200", [] { DebugMethods::AddExp(200); }}});
    G::Label("Set to 0");
    Row({{"Clear coins", [] { DebugMethods::ClerCoins(); }},
         {"Clear gems", [] { DebugMethods::ClearGems(); }},
         {"Clear energy", [] { DebugMethods::ClearEnergy(); }}});
}

void DebugMethodsGuiDrawer::DrawDevTimers(bool withBox) {
    Box box(withBox);
    BoundToggle("Unlim Gens", DebugProperties::UnlimGenerators());
    // The labels mix minutes and hours but the arguments are all minutes: "15h" passes 15 * 60 =
    // 900. The final 60 is the button width, not a time.
    Row({{"1m", [] { TimeController::AddMoreDeltaMinutes(1); }},
         {"15m", [] { TimeController::AddMoreDeltaMinutes(15); }},
         {"1h", [] { TimeController::AddMoreDeltaMinutes(60); }},
         {"5h", [] { TimeController::AddMoreDeltaMinutes(300); }},
         {"15h", [] { TimeController::AddMoreDeltaMinutes(900); }}},
        60);
}

void DebugMethodsGuiDrawer::DrawDevObjects(bool withBox) {
    Box box(withBox);
    const auto* config = GameDataController::GameConfigModel();
    // Without a config the section is an empty group, since the box is already open and closes on
    // return.
    if (!config) return;
    const auto& objects = config->ObjectsConfig().ObjectItems();
    for (size_t i = 0; i < objects.size(); ++i) {
        // Odd indexes join the button before them, which gives two per line: five objects are laid
        // out as 0 1, 2 3 and 4.
        if (i % 2) G::SameRow();
        if (G::Button(objects[i].Id, 160)) DebugMethods::AddObjectOnField(objects[i].Id);
    }
}

void DebugMethodsGuiDrawer::DrawQuestHelper(bool /*withBox*/, bool /*withLabel*/) {
    auto* quests = UIAllQuestsScreen::Instance();
    // The current state is combined in, so a section that the caller has switched off stays off
    // even when the quest screen exists.
    G::SetEnabled(G::Enabled() && quests != nullptr);
    // The button call stands before the null check so that the button is drawn in either case;
    // swapped, it would vanish without a quest screen. Other sections rely on the same order.
    if (G::Button("Complete Quest", _buttonWidth) && quests) quests->TryCompleteNextQuest();
    // Leaves the state on whatever it was on entry, so controls drawn later that must be off need
    // their own SetEnabled.
    G::SetEnabled(true);
}

void DebugMethodsGuiDrawer::DrawAnalytics(bool withBox) {
    Box box(withBox);
    Row({{"Enable DevUser", [] { FirebaseController::SetUserProperty("dev_user", "TRUE"); }},
         {"Disable DevUser", [] { FirebaseController::SetUserProperty("dev_user", "FALSE"); }}});
    G::Label("AppsFlyer:");
    Row({{"AppsFlyerId", [] {
              auto* sdk = platform::AttributionSdk::Find();
              // When no SDK is found the line is still logged, with an empty id.
              engine::Log::Error("AppsFlyer Id: {0}", sdk ? sdk->GetAppsFlyerId() : std::string());
          }}});
    G::Label("Additionally Data:");
    Row({{"PrintData", [] { engine::Log::Info("{0}", AnalyticsController::AdditionalData().PrintData()); }}});
}

void DebugMethodsGuiDrawer::DrawAppControl(bool withBox, bool withLabel) {
    Box box(withBox);
    if (withLabel) G::Label("App Control:");
    // The three buttons differ in reach: the first wipes prefs through PrefsManager and reloads,
    // the second deletes the game's files, including prefs.db because `full` defaults to true, and
    // the third calls the application's own clearing.
    Row({{"Clear Prefs", [] { DebugMethods::ClearAppData(); }},
         {"Clear DataPath", [] { DebugMethods::ClearDataPath(); }},
         {"Clear Full", [] {
              // The data is cleared before the menu is loaded, so the menu starts from the cleared
              // state.
              ApplicationController::ClearData(true);
              ScenesController::LoadMenu(true, true);
          }}});
    Row({{"Reload", [] { DebugMethods::ReloadApp(false); }}, {"Reload Force", [] { DebugMethods::ReloadApp(true); }}});
    Row({{"Print Scenes", [] {
              auto& scenes = engine::Runtime::Current().Scenes();
              for (engine::Scene* scene : scenes.LoadedScenes())
                  engine::Log::Info("DebugMethodsGuiDrawer -> DrawAppControl -> scene = '{0}'", scene->name());
          }}});
}

void DebugMethodsGuiDrawer::DrawDebugProperties(bool withBox) {
    Box box(withBox);
    G::Label("Debug Properties:");
    ClickToggle("Unlim Coins", DebugProperties::UnlimCoins());
    G::SameRow();
    ClickToggle("Unlim Energy", DebugProperties::UnlimEnergy());
    ClickToggle("Unlim Gems", DebugProperties::UnlimGems());
    ClickToggle("Unlim Gens", DebugProperties::UnlimGenerators());
    ClickToggle("Unlim Bubbles", DebugProperties::UnlimBubble());
    ClickToggle("Force WeakDevice", DebugProperties::ForceWeakDevice());
}

void DebugMethodsGuiDrawer::DrawDaily7(bool withBox) {
    Box box(withBox);
    G::Label("Daily 7:");
    if (G::Button("Enable", _buttonWidth)) UIDaily7Screen::Initialize(true);
    // Read after the "Enable" button has been handled, so an instance that exists by then gets its
    // "Show" button in the same pass.
    auto* popup = UIDaily7Screen::Instance();
    if (popup) {
        G::SameRow();
        if (G::Button("Show", _buttonWidth)) popup->Show(true, false);
    }
    // Stands outside the condition, so the last button stays on this line with or without "Show".
    G::SameRow();
    if (G::Button("Change Next Open Time", _buttonWidth)) UIDaily7Screen::DecNextOpenTime();
}

void DebugMethodsGuiDrawer::DrawNotifications(bool withBox) {
    Box box(withBox);
    if (G::Button("Request", _buttonWidth)) DebugMethods::RequestNotificationPermission();
    G::SameRow();
    if (G::Button("Dog Request", _buttonWidth)) DebugMethods::RequestNarrativeNotificationPermission();
    // Has no action.
    G::Button("Second Day", _buttonWidth);
}

void DebugMethodsGuiDrawer::DrawGameMessage(bool forEditor, bool withBox) {
    auto* messages = UIMessagesScreen::Instance();
    // Returns before the box is opened, so without the message screen the section leaves nothing
    // in the layout.
    if (!messages) return;
    Box box(withBox);
    G::SetEnabled(GameStateController::IsGame());
    G::Label("Game messages:");
    // For the editor the section ends after its heading, with the enabled state already set.
    if (forEditor) return;
    // Passing -1 means nothing is selected beforehand, so an index of 0 or more is a click made in
    // this pass rather than a remembered choice.
    const int picked = G::SelectionGrid("", -1, G::GetEnumNames<EMessageItem>(), 2);
    if (picked < 0) return;
    // The grid returns a position in the list of names, which need not equal the enum's numeric
    // value, hence the conversion. Picking NONE plays nothing.
    const EMessageItem item = G::GetEnumValue<EMessageItem>(picked);
    if (item != EMessageItem::NONE) messages->set_PlayItem(item);
}

void DebugMethodsGuiDrawer::DrawCurrenciesObjects(bool withBox) {
    Box box(withBox);
    // These put objects on the field by id and leave the wallet alone, unlike the buttons in
    // DrawCurrencies.
    Row({{"Add coin", [] { DebugMethods::AddCoinOnField(); }}, {"Add gem", [] { DebugMethods::AddGemOnField(); }}});
    Row({{"Add energy", [] { DebugMethods::AddEnergyOnField(); }}, {"Add exp", [] { DebugMethods::AddExpOnField(); }}});
}

void DebugMethodsGuiDrawer::DrawAdsSettings(bool withBox) {
    Box box(withBox);
    // One state covers the whole section, so the toggle and the debugger button are also off until
    // the ads controller exists.
    G::SetEnabled(AdsController::HasInstance());
    ClickToggle("IgnoreMinLevelForInterstitial", DebugProperties::IgnoreMinLevelForInterstitial());
    Row({{"Interstitial", [] { AdsController::ShowInterstitial(EAdsPlacement::default_, nullptr, true); }},
         {"Rewarded", [] { AdsController::ShowRewardedVideo(EAdsPlacement::default_, "", nullptr, false); }}});
    Row({{"Show Banner", [] { AdsController::ShowBanner(EAdsPlacement::default_, true); }},
         {"Hide Banner", [] { AdsController::HideBanner(true); }}});
    if (G::Button("Applovin Debugger", _buttonWidth))
        if (auto* overlay = GUIDevController::Instance()) overlay->SetMediationDebuggerOpen(true);
}

void DebugMethodsGuiDrawer::DrawVibroSettings(bool withBox) {
    Box box(withBox);
    // Starts at None on each pass, so a pick plays one vibration and is not kept as a selection.
    EVibrationMode mode = EVibrationMode::None;
    if (G::PrintEnumToggle("", mode, 3) && mode != EVibrationMode::None) VibrationManager::Play(mode, true);
}

void DebugMethodsGuiDrawer::DrawGameBoosters(bool withBox) {
    Box box(withBox);
    G::Label("Game Boosters:");
}

void DebugMethodsGuiDrawer::DrawAchievementsBoosters(bool withBox) {
    Box box(withBox);
    auto* goals = AchievementsController::HasInstance() ? AchievementsController::Instance() : nullptr;
    // A controller with achievements turned off is treated like a missing one, so the single
    // pointer decides both the enabled state and whether a click acts.
    if (goals && !goals->IsEnableAchievements()) goals = nullptr;
    G::SetEnabled(goals != nullptr);
    G::Label("Daily tasks: ");
    if (G::Button("Clear daily tasks", _buttonWidth) && goals) goals->ResetDailyTasks();
    G::SameRow();
    if (G::Button("Complete daily tasks", _buttonWidth) && goals) goals->CompleteNextDailyTask();
    G::Label("Achievements: ");
    if (G::Button("Clear achievement", _buttonWidth) && goals) goals->ResetAchievementsTasks(true);
    G::SameRow();
    if (G::Button("Complete achievement", _buttonWidth) && goals) goals->CompleteNextAchievementTask();
}

void DebugMethodsGuiDrawer::DrawPlayFabHelper(bool withBox) {
    Box box(withBox);
    auto* leaderboard = PlayFabController::HasInstance() ? PlayFabController::Instance() : nullptr;
    G::SetEnabled(leaderboard != nullptr);
    G::Label("PlayFab: ");
    const bool on = PlayFabController::IsEnable();
    // Kept in a local because the SetEnabled calls below overwrite the state. It splits the
    // section in two opposite halves: starting PlayFab while it is off, and the test and score
    // controls while it is on.
    const bool service = G::Enabled();
    G::SetEnabled(service && !on);
    if (G::Button("Initialize", _buttonWidth) && leaderboard) leaderboard->Initialize();
    G::SameRow();
    if (G::Button("Show Request", _buttonWidth) && leaderboard) leaderboard->ShowRequest();
    G::SetEnabled(service && on);
    if (G::PrintBoolToggle("Use Test Leaderboard", PlayFabController::UseTestLeaderboard()))
        PlayFabController::SetUseTestLeaderboard(!PlayFabController::UseTestLeaderboard());
    G::Label("Add Score:");
    static const std::vector<std::string> scores = {"1", "2", "5", "10", "20", "50", "200"};
    const int score = G::SelectionGrid("", -1, scores, 6);
    // The labels double as the amounts, so the fifth button, index 4, adds 20.
    if (score >= 0 && leaderboard) leaderboard->AddLeaderboardScore(std::stoi(scores[size_t(score)]), true);
    G::Label("Add chests:");
    static const std::vector<std::string> chests = {"off", "1", "2", "3", "9", "99", "249", "500"};
    const int chest = G::SelectionGrid("", -1, chests, 6);
    // Places count from 1 on the buttons and from 0 in the call: "1" passes 0 and "99" passes 98,
    // while "off" passes -1. Index 0 is tested first because std::stoi would throw on "off".
    if (chest >= 0)
        PlayFabController::SetUseTestPositionAndShowRewardScreen(chest == 0 ? -1 : std::stoi(chests[size_t(chest)]) - 1);
}

void DebugMethodsGuiDrawer::DrawDebugLogsSettings(bool withBox) {
    Box box(withBox);
    // Each toggle below flips its local copy, and the setter is called only when the toggle
    // reports a click, so a pass without clicks writes nothing.
    bool remote = RemoteConfigController::EnableLogs();
    if (G::PrintBoolToggle("RemoteConfigController", remote)) RemoteConfigController::SetEnableLogs(remote);
    bool sound = SoundManager::EnableLogs();
    if (G::PrintBoolToggle("SoundManager", sound)) SoundManager::SetEnableLogs(sound);
    bool leaderboard = PlayFabController::EnableLogs();
    if (G::PrintBoolToggle("PlayFabController", leaderboard)) PlayFabController::SetEnableLogs(leaderboard);
    bool states = GameStateController::EnableLogs();
    if (G::PrintBoolToggle("GameStateController", states)) GameStateController::SetEnableLogs(states);
}

void DebugMethodsGuiDrawer::DrawLocationHelper(bool) {}
void DebugMethodsGuiDrawer::DrawChooseLocation(bool) {}
void DebugMethodsGuiDrawer::DrawLocationUpgradesHelper(bool) {}

}  // namespace game
#endif
