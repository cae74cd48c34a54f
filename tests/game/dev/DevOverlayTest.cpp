/*
 * Drives the developer overlay in a test runtime, through the same pointer queue a player's finger
 * would use. Most tests write their build settings if they need them, call Start to create the
 * application root, switch the overlay on, and then read the controls recorded by its last drawn
 * pass. That record is the shared state: Press looks a label up in it, so a frame has to run
 * between a change and the press or check that depends on it. Settings must be written before
 * Start, because the overlay decides there whether it begins active.
 */
#if BRINDLEMOOR_DEV_TOOLS
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "game/core/ApplicationController.h"
#include "game/core/PlayerDataController.h"
#include "game/dev/BuildPipelineSettingsConfig.h"
#include "game/dev/DebugProperties.h"
#include "game/dev/DevProperties.h"
#include "game/dev/GUIDevController.h"
#include "game/dev/GUIExtensions.h"
#include "game/dev/GameDevMethodsDevGUI.h"
#include "game/core/EGameMode.h"
#include "game/field/GameDataController.h"
#include "game/field/GameFieldDataController.h"
#include "game/online/PlayFabController.h"
#include "game/shop/AdsController.h"
#include "game/shop/ShopDataController.h"
#include "game/shop/UIStarterPackScreen.h"
#include "platform/ads/LocalAdNetwork.h"
#include "support/TestRuntime.h"
#include "tests/game/shop/AdsFixture.h"

namespace {

using game::EDevGroup;
using game::GUIDevController;
using game::GUIExtensions;

// Gives each test its own empty settings folder next to the runtime of the base class, plus
// helpers to start the overlay and press its controls.
class DevOverlayTest : public testing_support::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // No build settings asset unless a test writes one.
        settings = testing_support::MakeTempDir("brindlemoor-settings");
        game::BuildPipelineSettingsConfig::SetRoot(settings);
    }
    // The runtime goes down first and the folder after it, so no running object is left to read
    // settings from a folder that has been deleted.
    void TearDown() override {
        RuntimeTest::TearDown();
        testing_support::RemoveDir(settings);
    }
    // Call before Start. The unnamed stream closes at the end of its statement, so the whole text
    // is on disk when the root is set again.
    void WriteSettings(const std::string& text) {
        std::filesystem::create_directories(settings + "/BuildPipeline");
        std::ofstream(settings + "/BuildPipeline/BuildPipelineSettingsConfig.json") << text;
        game::BuildPipelineSettingsConfig::SetRoot(settings);
    }
    // The application root starts the overlay and its panels, and the wallet.
    GUIDevController* Start() {
        app = engine::GameObject::Create("ApplicationController")->AddComponent<game::ApplicationController>();
        app->InitAfterFRC();
        rt->Frames(1);
        return GUIDevController::Instance();
    }
    // Taps a control as last drawn, as a finger would, and lets the overlay act on it.
    bool Press(const std::string& label) {
        // The control pointer is used only for these checks and for the position below. After the
        // first frame the overlay has drawn again, so neither it nor a label taken from the last
        // pass should be read any more.
        const auto* c = GUIExtensions::FindControl(label);
        if (!c || !c->enabled || !c->visible) return false;
        const auto& screen = rt->runtime().Service<engine::ScreenState>();
        engine::PointerInput in;
        // Controls are laid out in the overlay's native size, while pointer input is in screen
        // pixels. The centre of the rectangle is therefore scaled by screen size over native size:
        // a centre at half of NativeWidth lands at half of the screen's width.
        in.position = {(c->rect.x + c->rect.width / 2) * screen.width / GUIDevController::NativeWidth,
                       (c->rect.y + c->rect.height / 2) * screen.height / GUIDevController::NativeHeight};
        auto& queue = rt->runtime().Service<engine::InputQueue>();
        // Move, Down and Up get a frame each, so the overlay sees them one after another in
        // separate passes, as with a real tap.
        for (auto kind : {engine::PointerEventKind::Move, engine::PointerEventKind::Down, engine::PointerEventKind::Up}) {
            in.kind = kind;
            queue.pointers.push_back(in);
            rt->Frames(1);
        }
        // One more frame draws the state the press led to. Callers look controls up right after
        // Press returns, for example to see that "Close debugger" is gone.
        rt->Frames(1);
        return true;
    }
    std::string settings;
    game::ApplicationController* app = nullptr;
};

// A key registered twice keeps its first place and takes the new callback, so "a" stays ahead of
// "b" but draws "a2". An empty callback is accepted and listed, and goes only when a pass reaches
// it.
TEST_F(DevOverlayTest, RegistrationKeepsOrderReplacesInPlaceAndDropsEmptyCallbacks) {
    auto* overlay = Start();
    ASSERT_NE(overlay, nullptr);
    std::vector<std::string> drawn;
    overlay->AddDevMethod(EDevGroup::MENU, "a", [&] { drawn.push_back("a"); });
    overlay->AddDevMethod(EDevGroup::MENU, "b", [&] { drawn.push_back("b"); });
    overlay->AddDevMethod(EDevGroup::MENU, "a", [&] { drawn.push_back("a2"); });
    overlay->AddDevMethod(EDevGroup::MENU, "empty", nullptr);
    overlay->AddDevMethod(EDevGroup::MENU, "c", [&] { drawn.push_back("c"); });
    EXPECT_EQ(overlay->DevKeys(EDevGroup::MENU), (std::vector<std::string>{"a", "b", "empty", "c"}));
    overlay->DrawDevActions(EDevGroup::MENU);
    // The empty callback is dropped and ends this pass; the rest comes back next pass.
    EXPECT_EQ(drawn, (std::vector<std::string>{"a2", "b"}));
    drawn.clear();
    overlay->DrawDevActions(EDevGroup::MENU);
    EXPECT_EQ(drawn, (std::vector<std::string>{"a2", "b", "c"}));
    overlay->RemoveDevMethod(EDevGroup::MENU, "b");
    // Removing an unknown key, or a known key under another group, changes nothing: "a" is still
    // listed under MENU afterwards.
    overlay->RemoveDevMethod(EDevGroup::MENU, "missing");
    overlay->RemoveDevMethod(EDevGroup::LOCATION, "a");
    EXPECT_EQ(overlay->DevKeys(EDevGroup::MENU), (std::vector<std::string>{"a", "c"}));
}

TEST_F(DevOverlayTest, StartsInactiveWithoutSettingsOrMarkerAndDrawsNothing) {
    auto* overlay = Start();
    EXPECT_FALSE(overlay->IsActive());
    EXPECT_FALSE(app->IsDevUser);
    rt->Frames(2);
    // Zero passes, not just an empty one: while inactive the overlay does not run its drawing at
    // all.
    EXPECT_EQ(overlay->PassCount(), 0);
    EXPECT_TRUE(GUIExtensions::LastPass().empty());
}

// With _devUI true the overlay starts active, the application marks the user as a developer, and
// the marker file is written to the data folder. The version shown joins both settings, "1.2.3"
// and 45, into "1.2.3(45)".
TEST_F(DevOverlayTest, TheSettingsFlagStartsActiveAndLeavesTheMarkerForLaterBuilds) {
    WriteSettings(R"({"_buildVersion": "1.2.3", "_versionCode": 45, "_debugBuild": true, "_devUI": true})");
    auto* overlay = Start();
    EXPECT_TRUE(overlay->IsActive());
    EXPECT_TRUE(app->IsDevUser);
    EXPECT_EQ(overlay->Version(), "1.2.3(45)");
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(rt->dataDir()) / "devUIbyDefault.bin"));
    // Closed, only the open button is drawn.
    rt->Frames(1);
    // Stops the test here if the pass is empty, since the next line reads its first element.
    ASSERT_EQ(GUIExtensions::LastPass().size(), 1u);
    EXPECT_TRUE(Press(GUIExtensions::LastPass()[0].label));
    EXPECT_TRUE(overlay->IsVisible());
}

// Something that exists under the marker's name is not enough; a folder there leaves the overlay
// inactive.
TEST_F(DevOverlayTest, AMarkerFolderCountsAsAbsent) {
    std::filesystem::create_directories(std::filesystem::path(rt->dataDir()) / "devUIbyDefault.bin");
    EXPECT_FALSE(Start()->IsActive());
}

// Activity is the outer state and visibility the inner one: switching the first off also closes
// the overlay, clears IsDevUser and deactivates its canvas object.
TEST_F(DevOverlayTest, SwitchingOffWhileOpenClosesItAndClearsTheDeveloperUser) {
    auto* overlay = Start();
    overlay->SetIsActive(true);
    overlay->SetIsVisible(true);
    EXPECT_TRUE(app->IsDevUser);
    overlay->SetIsActive(false);
    EXPECT_FALSE(overlay->IsVisible());
    EXPECT_FALSE(app->IsDevUser);
    auto* canvas = overlay->gameObject()->Find("UICanvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_FALSE(canvas->activeSelf());
}

// The overlay opens on the DEV group, whose buttons are checked first. MENU has no methods
// registered here, so its pass shows the bare frame: three controls followed by nine tabs, twelve
// labels in this order.
TEST_F(DevOverlayTest, TabsDrawTheirGroupAndAnEmptyGroupOnlyTheControlsAndTabs) {
    auto* overlay = Start();
    overlay->SetIsActive(true);
    overlay->SetIsVisible(true);
    rt->Frames(1);
    EXPECT_NE(GUIExtensions::FindControl("Dev Logs"), nullptr);
    EXPECT_NE(GUIExtensions::FindControl("Exception"), nullptr);
    ASSERT_TRUE(Press("MENU"));
    EXPECT_EQ(overlay->CurrentGroup(), EDevGroup::MENU);
    std::vector<std::string> labels;
    for (const auto& c : GUIExtensions::LastPass()) labels.push_back(c.label);
    EXPECT_EQ(labels, (std::vector<std::string>{"Close", "Disable", "Enable by default", "DEV", "APP", "MENU", "GAME",
                                                "DATA", "UI", "Ads", "SDK", "LOCATION"}));
    ASSERT_TRUE(Press("Close"));
    EXPECT_FALSE(overlay->IsVisible());
    // "Close" only hides the overlay. It stays active, so it can be opened again.
    EXPECT_TRUE(overlay->IsActive());
}

// These points go into the queue directly, in screen pixels, without the scaling that Press does.
TEST_F(DevOverlayTest, InputOverTheOverlayNeverReachesTheGame) {
    auto* overlay = Start();
    overlay->SetIsActive(true);
    overlay->SetIsVisible(true);
    rt->Frames(1);
    int seen = 0;
    auto& events = engine::EventSystem::Instance();
    events.onPointerInput.Add(this, [&](const engine::PointerInput&) { ++seen; });
    auto& queue = rt->runtime().Service<engine::InputQueue>();
    // Over the panel: taken. Right of it: the game's.
    queue.pointers.push_back({engine::PointerEventKind::Down, {100, 400}});
    rt->Frames(1);
    // The release over the panel is held back as well, so the game never gets an Up without its
    // Down.
    queue.pointers.push_back({engine::PointerEventKind::Up, {100, 400}});
    rt->Frames(1);
    EXPECT_EQ(seen, 0);
    queue.pointers.push_back({engine::PointerEventKind::Down, {530, 400}});
    rt->Frames(1);
    EXPECT_EQ(seen, 1);
    // The handler refers to the local counter and is registered with a shared event system, so it
    // must be removed before the test returns.
    events.onPointerInput.Remove(this);
}

// The panels' actions, each pressed through the overlay's input.
TEST_F(DevOverlayTest, PanelActions) {
    // The cases share one overlay and one wallet and run in order, each building on what the
    // former left. Coins go from the starting count to 50 more, then to 0, and only then is "Unlim
    // Coins" pressed, because it disables the button for adding coins.
    auto* overlay = Start();
    overlay->SetIsActive(true);
    overlay->SetIsVisible(true);
    auto* wallet = game::ApplicationController::PlayerDataController_();
    ASSERT_NE(wallet, nullptr);
    struct Case {
        EDevGroup group;
        std::vector<std::string> presses;
        std::function<void()> check;
    };
    // Both values are taken before the first press, as the checks compare with the starting state.
    // The log switch is a toggle, so its case expects a change and not a fixed value.
    const int coins = wallet->CoinsCount();
    const bool playFabLogs = game::PlayFabController::EnableLogs();
    const std::vector<Case> cases = {
        {EDevGroup::GAME, {"Currencies", "Add coins 50"}, [&] { EXPECT_EQ(wallet->CoinsCount(), coins + 50); }},
        {EDevGroup::GAME, {"Clear coins"}, [&] { EXPECT_EQ(wallet->CoinsCount(), 0); }},
        {EDevGroup::GAME, {"Unlim Coins"}, [&] {
             EXPECT_TRUE(game::DebugProperties::UnlimCoins().Value());
             // FindControl reports what was drawn last, so a frame runs before the enabled flags
             // are read. Energy stays enabled: the switch covers coins alone.
             rt->Frames(1);
             EXPECT_FALSE(GUIExtensions::FindControl("Add coins 1")->enabled);
             EXPECT_TRUE(GUIExtensions::FindControl("Add energy 1")->enabled);
         }},
        {EDevGroup::DEV, {"Message"}, [&] { EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Exception, "TEST")); }},
        {EDevGroup::DEV, {"Exception", "Close"}, [&] {
             // The pass ended; the overlay goes on.
             EXPECT_FALSE(overlay->IsVisible());
         }},
        {EDevGroup::DEV, {"ForceWeakDevice"}, [&] { EXPECT_TRUE(game::DevProperties::ForceWeakDevice().Value()); }},
        {EDevGroup::DEV, {"PlayFabController"}, [&] { EXPECT_NE(game::PlayFabController::EnableLogs(), playFabLogs); }},
    };
    for (const auto& c : cases) {
        // Set for every case, because the one that presses "Close" leaves the overlay hidden and
        // nothing could be pressed in the next.
        overlay->SetIsVisible(true);
        overlay->SelectGroup(c.group);
        rt->Frames(1);
        // A press that fails ends the whole test, since later cases rely on the state of earlier
        // ones; the label in the message tells which it was.
        for (const auto& label : c.presses) ASSERT_TRUE(Press(label)) << label;
        c.check();
    }
}

// Reading is all or nothing. If the asset is absent, is not JSON, is not an object or has a field
// of the wrong type, the three reads fall back together to the application's version, -1 and
// false. A valid "_buildVersion" of "1" is thus not used when "_versionCode" is the text "45". The
// first row also shows that _devUI counts without _debugBuild.
TEST_F(DevOverlayTest, BuildSettingsSafeReads) {
    struct Case {
        const char* text;  // null: no asset
        std::string full;
        int code;
        bool devUI;
    };
    const std::string app = engine::Application::version();
    const std::vector<Case> cases = {
        {R"({"_buildVersion": "1.2.3", "_versionCode": 45, "_debugBuild": false, "_devUI": true})", "1.2.3(45)", 45, true},
        {nullptr, app, -1, false},
        {"{not json", app, -1, false},
        {R"({"_buildVersion": 7, "_versionCode": 45})", app, -1, false},
        {R"({"_buildVersion": "1", "_versionCode": "45"})", app, -1, false},
        {R"(["1.2.3", 45])", app, -1, false},
    };
    for (const auto& c : cases) {
        // Clears the former row's file, or the row without an asset would still find it.
        // WriteSettings makes the folder again when needed.
        std::filesystem::remove_all(settings + "/BuildPipeline");
        if (c.text) WriteSettings(c.text);
        else game::BuildPipelineSettingsConfig::SetRoot(settings);
        EXPECT_EQ(game::BuildPipelineSettingsConfig::SafeFullVersion(), c.full) << (c.text ? c.text : "none");
        EXPECT_EQ(game::BuildPipelineSettingsConfig::SafeVersionCode(), c.code);
        EXPECT_EQ(game::BuildPipelineSettingsConfig::SafeDevUI(), c.devUI);
    }
}

// The ads tab shows an interstitial through the facade, and the network's status window reads the
// network without asking the facade (whose questions log).
TEST_F(DevOverlayTest, TheAdsTabShowsAnInterstitialAndTheStatusWindowLogsNothing) {
    auto* overlay = Start();
    ads_test::StartAds(*rt);
    // Ads become available some time after the start, so the runtime is run until the adapter
    // exists and can show an interstitial, up to a limit. The null check covers the time before
    // there is an adapter.
    ASSERT_TRUE(rt->RunUntil([] {
        auto* a = game::AdsController::Adapter();
        return a && a->CanInterstitial(game::EAdsPlacement::default_);
    }, 600));
    overlay->SetIsActive(true);
    overlay->SetIsVisible(true);
    overlay->SelectGroup(EDevGroup::Ads);
    rt->Frames(1);
    auto& network = platform::LocalAdNetwork::Instance();
    ASSERT_TRUE(Press("Inter"));
    ASSERT_TRUE(network.Current().has_value());
    EXPECT_EQ(network.Current()->format, platform::AdFormat::Interstitial);
    ASSERT_TRUE(network.Close());
    // The result is not expected at the moment the network closes the ad; the runtime runs on
    // until the facade has recorded one.
    ASSERT_TRUE(rt->RunUntil([] { return !game::AdsController::Results().empty(); }, 600));
    EXPECT_EQ(game::AdsController::Results().back().type, game::EAdsType::INTERSTITIAL);

    ASSERT_TRUE(Press("Mediation Debugger"));
    // Cleared once the window is open, so the five frames that follow hold only what drawing it
    // logs. An "IsReady" line among them would mean it had asked the facade.
    rt->logs().Clear();
    rt->Frames(5);
    EXPECT_NE(GUIExtensions::FindControl("Close debugger"), nullptr);
    EXPECT_FALSE(rt->logs().Contains("IsReady"));
    ASSERT_TRUE(Press("Close debugger"));
    EXPECT_EQ(GUIExtensions::FindControl("Close debugger"), nullptr);
}

// The starter pack's own box in the UI tab: 300 energy spent once, then the button waits; "Reset
// All" forgets the activation, the last show and the purchase; "Hide" waits for an open popup.
TEST_F(DevOverlayTest, TheStarterPacksBoxFillsTheEnergySpentOnceAndResetsThePack) {
    auto* overlay = Start();
    // The game data has to be set up first, as the shop and field controllers used below are taken
    // from it.
    game::GameDataController::InitGameDataWithGameMode(game::EGameMode::Default);
    auto* shop = game::GameDataController::ShopDataController();
    auto* field = game::GameDataController::GameFieldDataController();
    ASSERT_TRUE(shop && field);
    engine::GameObject::Create("StarterPackScreen")->AddComponent<game::UIStarterPackScreen>();
    overlay->SetIsActive(true);
    overlay->SetIsVisible(true);
    overlay->SelectGroup(EDevGroup::UI);
    rt->Frames(2);
    const auto now = rt->runtime().Clock().NowLocal();
    // All three are given values that differ from the reset state, so that the checks after "Reset
    // All" can tell a real reset from fields that were never set.
    shop->StarterPackActivationDate = now;
    shop->LastShowStarterPack = now;
    shop->StarterPackBought = true;
    const int64_t used = field->EnergyUsed();
    // The button is usable only while the condition is not met. It adds the full amount to what
    // was spent: 20 would become 320, not 300.
    ASSERT_LT(used, game::UIStarterPackScreen::EnergyUsedCondition);
    ASSERT_TRUE(Press("Fill energy"));
    EXPECT_EQ(field->EnergyUsed(), used + game::UIStarterPackScreen::EnergyUsedCondition);
    EXPECT_FALSE(GUIExtensions::FindControl("Fill energy")->enabled);
    ASSERT_TRUE(Press("Reset All"));
    EXPECT_EQ(shop->StarterPackActivationDate, engine::DateTime::MinValue());
    EXPECT_EQ(shop->LastShowStarterPack, engine::DateTime::MinValue());
    EXPECT_FALSE(shop->StarterPackBought);
    EXPECT_FALSE(GUIExtensions::FindControl("Hide")->enabled);
}

}  // namespace
#endif
