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
#include "game/rewards/UIAllQuestsScreen.h"
#include "game/shop/AdsController.h"
#include "platform/analytics/AttributionSdk.h"

namespace game {
namespace {

using G = GUIExtensions;

// A toggle whose shown value is written back to its switch on every pass.
template <class Field>
void BoundToggle(const std::string& label, Field& field) {
    bool value = field.Value();
    G::PrintBoolToggle(label, value);
    field.SetValue(value);
}

// A toggle that writes its switch only when clicked.
template <class Field>
void ClickToggle(const std::string& label, Field& field) {
    if (G::PrintBoolToggle(label, field.Value())) field.SetValue(!field.Value());
}

// One row of buttons; `width` 0 sizes each to its label.
void Row(const std::vector<std::pair<std::string, void (*)()>>& buttons, float width = DebugMethodsGuiDrawer::_buttonWidth) {
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (i) G::SameRow();
        if (G::Button(buttons[i].first, width)) buttons[i].second();
    }
}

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
    if (!config) return;
    const auto& objects = config->ObjectsConfig().ObjectItems();
    for (size_t i = 0; i < objects.size(); ++i) {
        if (i % 2) G::SameRow();
        if (G::Button(objects[i].Id, 160)) DebugMethods::AddObjectOnField(objects[i].Id);
    }
}

void DebugMethodsGuiDrawer::DrawQuestHelper(bool /*withBox*/, bool /*withLabel*/) {
    auto* quests = UIAllQuestsScreen::Instance();
    G::SetEnabled(G::Enabled() && quests != nullptr);
    if (G::Button("Complete Quest", _buttonWidth) && quests) quests->TryCompleteNextQuest();
    G::SetEnabled(true);
}

void DebugMethodsGuiDrawer::DrawAnalytics(bool withBox) {
    Box box(withBox);
    Row({{"Enable DevUser", [] { FirebaseController::SetUserProperty("dev_user", "TRUE"); }},
         {"Disable DevUser", [] { FirebaseController::SetUserProperty("dev_user", "FALSE"); }}});
    G::Label("AppsFlyer:");
    Row({{"AppsFlyerId", [] {
              auto* sdk = platform::AttributionSdk::Find();
              engine::Log::Error("AppsFlyer Id: {0}", sdk ? sdk->GetAppsFlyerId() : std::string());
          }}});
    G::Label("Additionally Data:");
    Row({{"PrintData", [] { engine::Log::Info("{0}", AnalyticsController::AdditionalData().PrintData()); }}});
}

void DebugMethodsGuiDrawer::DrawAppControl(bool withBox, bool withLabel) {
    Box box(withBox);
    if (withLabel) G::Label("App Control:");
    Row({{"Clear Prefs", [] { DebugMethods::ClearAppData(); }},
         {"Clear DataPath", [] { DebugMethods::ClearDataPath(); }},
         {"Clear Full", [] {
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

// The chest calendar's popup and rules are not part of this build yet: its buttons stay disabled.
void DebugMethodsGuiDrawer::DrawDaily7(bool withBox) {
    Box box(withBox);
    G::Label("Daily 7:");
    G::SetEnabled(false);
    G::Button("Enable", _buttonWidth);
    G::SameRow();
    G::Button("Show", _buttonWidth);
    G::SameRow();
    G::Button("Change Next Open Time", _buttonWidth);
}

// The notification scheduler is not part of this build yet: its buttons stay disabled.
void DebugMethodsGuiDrawer::DrawNotifications(bool withBox) {
    Box box(withBox);
    G::SetEnabled(false);
    G::Button("Request", _buttonWidth);
    G::SameRow();
    G::Button("Dog Request", _buttonWidth);
    G::Button("Second Day", _buttonWidth);
}

void DebugMethodsGuiDrawer::DrawCurrenciesObjects(bool withBox) {
    Box box(withBox);
    Row({{"Add coin", [] { DebugMethods::AddCoinOnField(); }}, {"Add gem", [] { DebugMethods::AddGemOnField(); }}});
    Row({{"Add energy", [] { DebugMethods::AddEnergyOnField(); }}, {"Add exp", [] { DebugMethods::AddExpOnField(); }}});
}

void DebugMethodsGuiDrawer::DrawAdsSettings(bool withBox) {
    Box box(withBox);
    G::SetEnabled(AdsController::HasInstance());
    ClickToggle("IgnoreMinLevelForInterstitial", DebugProperties::IgnoreMinLevelForInterstitial());
    // Interstitials are not part of this build yet.
    const bool ads = G::Enabled();
    G::SetEnabled(false);
    G::Button("Interstitial", _buttonWidth);
    G::SetEnabled(ads);
    G::SameRow();
    Row({{"Rewarded", [] { AdsController::ShowRewardedVideo(EAdsPlacement::default_, "", nullptr, false); }}});
    Row({{"Show Banner", [] { AdsController::ShowBanner(EAdsPlacement::default_, true); }},
         {"Hide Banner", [] { AdsController::HideBanner(true); }}});
    if (G::Button("Applovin Debugger", _buttonWidth))
        if (auto* overlay = GUIDevController::Instance()) overlay->SetMediationDebuggerOpen(true);
}

void DebugMethodsGuiDrawer::DrawVibroSettings(bool withBox) {
    Box box(withBox);
    EVibrationMode mode = EVibrationMode::None;
    if (G::PrintEnumToggle("", mode, 3) && mode != EVibrationMode::None) VibrationManager::Play(mode, true);
}

void DebugMethodsGuiDrawer::DrawGameBoosters(bool withBox) {
    Box box(withBox);
    G::Label("Game Boosters:");
}

// Achievements and daily tasks are not part of this build yet: their buttons stay disabled.
void DebugMethodsGuiDrawer::DrawAchievementsBoosters(bool withBox) {
    Box box(withBox);
    G::SetEnabled(false);
    G::Label("Daily tasks: ");
    G::Button("Clear daily tasks", _buttonWidth);
    G::SameRow();
    G::Button("Complete daily tasks", _buttonWidth);
    G::Label("Achievements: ");
    G::Button("Clear achievement", _buttonWidth);
    G::SameRow();
    G::Button("Complete achievement", _buttonWidth);
}

// The leaderboard service is not part of this build yet: its controls stay disabled.
void DebugMethodsGuiDrawer::DrawPlayFabHelper(bool withBox) {
    Box box(withBox);
    G::SetEnabled(false);
    G::Label("PlayFab: ");
    G::Button("Initialize", _buttonWidth);
    G::SameRow();
    G::Button("Show Request", _buttonWidth);
}

void DebugMethodsGuiDrawer::DrawDebugLogsSettings(bool withBox) {
    Box box(withBox);
    bool remote = RemoteConfigController::EnableLogs();
    if (G::PrintBoolToggle("RemoteConfigController", remote)) RemoteConfigController::SetEnableLogs(remote);
    bool states = GameStateController::EnableLogs();
    if (G::PrintBoolToggle("GameStateController", states)) GameStateController::SetEnableLogs(states);
}

void DebugMethodsGuiDrawer::DrawLocationHelper(bool) {}
void DebugMethodsGuiDrawer::DrawChooseLocation(bool) {}
void DebugMethodsGuiDrawer::DrawLocationUpgradesHelper(bool) {}

}  // namespace game
#endif
