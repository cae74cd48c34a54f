// The top bar: counting, the energy timer, the level bar and the fly-ins.
#include <gtest/gtest.h>

#include <functional>

#include "engine/anim/ParticleEmitter.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/GameConfigModel.h"
#include "game/config/LevelsConfig.h"
#include "game/core/ApplicationController.h"
#include "game/core/PlayerDataController.h"
#include "game/core/PrefsManager.h"
#include "game/field/GameDataController.h"
#include "game/online/AnalyticsController.h"
#include "game/rewards/TutorialController.h"
#include "game/rewards/TutorialData.h"
#include "game/screens/ParticlesTarget.h"
#include "game/screens/UILevelScreen.h"
#include "game/shop/UIAddEnergyScreen.h"
#include "game/shop/UIShopScreen.h"
#include "game/screens/UITopBarCoins.h"
#include "game/screens/UITopBarEnergy.h"
#include "game/screens/UITopBarExp.h"
#include "game/screens/UITopBarGems.h"
#include "game/screens/UITopBarManager.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "support/TestRuntime.h"
#include "tests/game/field/FieldFixture.h"
#include "support/UiDriver.h"
#include "ReferenceScreens.h"

namespace {

using game::ERewardsReason;
using game::EInventoryItem;

// Builds a small game around the bar for each test: a config with four levels, the application
// controller with the player's wallet, and a scene that holds the bar. The tests change the wallet
// and read what the counters draw, so the whole path from balance to text is exercised.
class UITopBarTest : public testing_support::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        engine::InstallTextMeasurer(rt->runtime());
        engine::InstallSpriteSizes(rt->runtime());
        // Levels: 1 from 0, 2 from 10, 3 from 30, 4 from 60 (the last, with no span).
        std::vector<game::LevelItemModel> levels(4);
        // The second field is the experience a level adds to the one before, not a running total.
        // The steps 0, 10, 20 and 30 add up to the starts 0, 10, 30 and 60.
        for (int i = 0; i < 4; ++i) levels[static_cast<size_t>(i)] = {i + 1, i * 10, {}, {}, {}, {}};
        bundle = field_test::MakeBundleOf({}, std::make_shared<game::LevelsConfig>(levels, "test"));
        // Set before the game data is initialised, so that a config is there to be asked for. The
        // same bundle is given for whichever mode is requested.
        game::GameDataController::SetConfigProvider(
            [this](game::EGameMode) -> std::shared_ptr<const game::GameConfigModel> { return bundle; });
        game::GameDataController::InitGameDataWithGameMode(game::EGameMode::Default);
        app = engine::GameObject::Create("Root")->AddComponent<game::ApplicationController>();
        app->InitAfterFRC();
        rt->runtime().Scenes().RegisterScene("Game", [](engine::Scene& scene) { game::UITopBarManager::PlaceInScene(scene); });
        ASSERT_NE(rt->runtime().Scenes().LoadScene("Game"), nullptr);
        rt->Frames(2);
        bar = game::UITopBarManager::Instance();
        ASSERT_NE(bar, nullptr);
        ASSERT_FALSE(bar->IsResourcesWrapper());
    }
    game::PlayerDataController& Wallet() { return *game::ApplicationController::PlayerDataController_(); }
    static std::string TextOf(game::IUITopBarValue* w) { return w->_valueText->text; }

    std::shared_ptr<game::GameConfigModel> bundle;
    game::ApplicationController* app = nullptr;
    game::UITopBarManager* bar = nullptr;
};

TEST_F(UITopBarTest, GainsCountUpAfterTheDelayAndSpendsFollowEachCountersRule) {
    auto* coins = bar->Coins();
    auto* gems = bar->Gems();
    const int startCoins = Wallet().CoinsCount();
    EXPECT_EQ(TextOf(coins), std::to_string(startCoins));

    Wallet().ChangeCoinsCount(100, true, true, ERewardsReason::DEV);
    rt->RunFor(0.15, 1 / 60.f);  // still inside the 0.2 s delay
    EXPECT_EQ(TextOf(coins), std::to_string(startCoins));
    // 0.75 s after the gain, so 0.55 s into the count: the text has left the old number but not
    // yet reached the new one.
    rt->RunFor(0.6, 1 / 60.f);  // mid-count
    const int mid = std::stoi(TextOf(coins));
    EXPECT_GT(mid, startCoins);
    EXPECT_LT(mid, startCoins + 100);
    rt->RunFor(1.0, 1 / 60.f);
    EXPECT_EQ(TextOf(coins), std::to_string(startCoins + 100));

    // Coins count down; gems show a spend at once.
    Wallet().ChangeCoinsCount(-50, true, true, ERewardsReason::DEV);
    rt->RunFor(0.5, 1 / 60.f);
    EXPECT_GT(std::stoi(TextOf(coins)), startCoins + 50);
    rt->RunFor(1.0, 1 / 60.f);
    EXPECT_EQ(TextOf(coins), std::to_string(startCoins + 50));
    const int startGems = Wallet().GemsCount();
    Wallet().ChangeGemsCount(-5, true, true, ERewardsReason::DEV);
    // No frame has run since the spend, so the text was set inside the call itself.
    EXPECT_EQ(TextOf(gems), std::to_string(startGems - 5));

    // A gain while counting: the running count lands on its target first, then counts on.
    Wallet().ChangeGemsCount(10, true, true, ERewardsReason::DEV);
    rt->RunFor(0.5, 1 / 60.f);
    Wallet().ChangeGemsCount(20, true, true, ERewardsReason::DEV);
    // The balance was 5 below the start, so the first gain of 10 aims at +5. Half a second in,
    // that count is unfinished; the second gain snaps it to +5 and then counts the 20 up to +25.
    EXPECT_EQ(TextOf(gems), std::to_string(startGems + 5));
    rt->RunFor(1.5, 1 / 60.f);
    EXPECT_EQ(TextOf(gems), std::to_string(startGems + 25));

    // A change announced without update leaves the number as it was.
    Wallet().ChangeGemsCount(1, false, false, ERewardsReason::DEV);
    // The wallet is now at +26, one more than the text. The wait is longer than a delay and a full
    // count, so a count started by mistake would show.
    rt->RunFor(1.5, 1 / 60.f);
    EXPECT_EQ(TextOf(gems), std::to_string(startGems + 25));
}

// A spend soon after a gain (a generator tap right after a regeneration tick) stops the running
// count: the number shown is the wallet's at once and stays so.
TEST_F(UITopBarTest, ASpendDuringACountUpEndsOnTheWalletsNumber) {
    // Gives gems and energy one shape, so the same cases run on both. The bool passed to `change`
    // is the wallet's update flag; false alters the balance without a redraw.
    struct Counter {
        const char* name;
        game::IUITopBarValue* widget;
        std::function<void(int, bool)> change;
        std::function<int()> balance;
    };
    const Counter counters[] = {
        {"gems", bar->Gems(), [this](int d, bool update) { Wallet().ChangeGemsCount(d, update, true, ERewardsReason::DEV); },
         [this] { return Wallet().GemsCount(); }},
        {"energy", bar->Energy(),
         [this](int d, bool update) { Wallet().ChangeEnergyCount(d, update, true, ERewardsReason::NONE); },
         [this] { return Wallet().EnergyCount(); }},
    };
    struct Case {
        int gain;
        double spendAfter;  // inside the 0.2 s delay, or mid-count
        int spend;
    };
    // Each case starts from 50. A gain of 1 is spent inside the delay, then 0.7 s after it; a gain
    // of 10 is partly spent (50 + 10 - 3 = 57) and then spent whole, which must end on 50 again.
    const Case cases[] = {{1, 0.1, 1}, {1, 0.9, 1}, {10, 0.6, 3}, {10, 0.6, 10}};
    for (const Counter& counter : counters) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(counter.name) + " +" + std::to_string(c.gain) + " -" + std::to_string(c.spend) +
                         " after " + std::to_string(c.spendAfter));
            counter.change(50 - counter.balance(), false);  // below the energy cap, as in play
            // The change above was silent, so the text may be stale; Show() takes the balance over
            // again before the case begins.
            counter.widget->Show();
            counter.change(c.gain, true);
            rt->RunFor(c.spendAfter, 1 / 60.f);
            counter.change(-c.spend, true);
            EXPECT_EQ(TextOf(counter.widget), std::to_string(counter.balance()));
            // Long enough for a count that was not stopped to write its old target over the text,
            // as the delay and the count fit well within 2 s.
            rt->RunFor(2.0, 1 / 60.f);
            EXPECT_EQ(TextOf(counter.widget), std::to_string(counter.balance()));
            EXPECT_EQ(counter.widget->CurrentValueCount(), counter.balance());
        }
    }
}

TEST_F(UITopBarTest, EnergyTimerShowsBelowAHundredAndStopsAtAHundred) {
    auto* energy = bar->Energy();
    // The rest relies on a new player starting at exactly 100, so that a single point crosses the
    // threshold.
    ASSERT_EQ(Wallet().EnergyCount(), 100);
    EXPECT_FALSE(energy->_timerText->gameObject()->activeSelf());
    EXPECT_FALSE(energy->TimerRunning());

    Wallet().ChangeEnergyCount(-1, true, false, ERewardsReason::DEV);
    EXPECT_TRUE(energy->_timerText->gameObject()->activeSelf());
    EXPECT_TRUE(energy->TimerRunning());
    rt->Frames(2);
    // stoi reads the leading digits and ignores what follows them, but it throws if the text does
    // not start with a number.
    const int seconds = std::stoi(energy->_timerText->text);
    EXPECT_GT(seconds, 0);
    EXPECT_LE(seconds, 120);

    Wallet().ChangeEnergyCount(1, true, false, ERewardsReason::DEV);
    EXPECT_FALSE(energy->_timerText->gameObject()->activeSelf());
    EXPECT_FALSE(energy->TimerRunning());

    // Hidden bar: the timer routine still ends by itself at 100, and a later drop starts it again.
    Wallet().ChangeEnergyCount(-1, true, false, ERewardsReason::DEV);
    bar->Hide(false, false);
    Wallet().ChangeEnergyCount(1, true, false, ERewardsReason::DEV);
    // A hidden bar does not hear the wallet, so nothing tells the timer to stop at once. The
    // routine has to notice the 100 by itself, which is why time runs before the check.
    rt->RunFor(1.5, 0.1f);
    EXPECT_FALSE(energy->TimerRunning());
    bar->Show(false, false);
    Wallet().ChangeEnergyCount(-3, true, false, ERewardsReason::DEV);
    EXPECT_TRUE(energy->TimerRunning());
}

TEST_F(UITopBarTest, LevelBarShowsProgressAWaitingRewardAndAFullLastLevel) {
    auto* exp = bar->Exp();
    // 15 is 5 into level 2's span of 20, so 0.25; 45 is 15 into level 3's span of 30, so 0.5. With
    // 35 the player has reached level 3 but no level was rewarded yet, so level 1 is shown full.
    // With 0 no level is finished, so no reward waits.
    struct Case {
        int exp;
        int lastRewarded;
        std::string level;
        float fill;
        bool gift;
    };
    // Level 2 spans 10..30; a level whose reward waits shows that level, full, with the gift; the
    // last level has no span and reads as full (no division by zero).
    const Case cases[] = {
        {0, 0, "1", 0.f, false},   {15, 1, "2", 0.25f, false}, {35, 0, "1", 1.f, true}, {65, 1, "2", 1.f, true},
        {45, 2, "3", 0.5f, false}, {70, 3, "4", 1.f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exp);
        Wallet().SetLastRewardedLevel(c.lastRewarded);
        exp->Show();
        // Given to the widget directly, so the cases can go down as well as up (65, then 45). The
        // last rewarded level is set first because the displayed level depends on it.
        exp->UpdateValueCount(c.exp, 0);
        EXPECT_EQ(exp->_levelText->text, c.level);
        EXPECT_NEAR(exp->_fillImage->fillAmount, c.fill, 1e-4f);
        EXPECT_EQ(exp->GiftAnimationOn(), c.gift);
    }
}

TEST_F(UITopBarTest, FlyInsReachTheirCounterWithAtMostFiftyParticles) {
    auto* coins = bar->Coins();
    bar->FlyInventoryItem(EInventoryItem::COINS, 80, {200, 600, 0}, true);
    bar->FlyInventoryItem(EInventoryItem::CHEST, 3, {200, 600, 0}, true);  // not a counter: ignored
    rt->RunFor(0.5, 1 / 60.f);
    std::vector<game::ParticlesTarget*> copies;
    // This search finds running copies: it comes back empty once the fly-in is over, as the end of
    // the test checks. One copy after two calls means that the chest started none.
    for (auto* t : coins->gameObject()->GetComponentsInChildren<game::ParticlesTarget>(false)) copies.push_back(t);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0]->particleSystem->particleCount(), 50);
    // The particles end near the coin icon, and the copy goes away.
    rt->RunFor(0.9, 1 / 60.f);
    // Without this check an empty list would let the loop below pass without comparing anything.
    ASSERT_FALSE(copies[0]->particleSystem->particles().empty());
    const engine::Vector3 icon = copies[0]->targetPosition;
    for (const auto& p : copies[0]->particleSystem->particles()) {
        EXPECT_NEAR(p.position.x, icon.x, 40.f);
        EXPECT_NEAR(p.position.y, icon.y, 40.f);
    }
    rt->RunFor(3.0, 0.1f);
    EXPECT_TRUE(coins->gameObject()->GetComponentsInChildren<game::ParticlesTarget>(false).empty());
}

// Coins and gems open the shop on their currency once the tutorial lets the shop open, energy
// always opens the add-energy popup, the level opens its popup once its step is done.
TEST_F(UITopBarTest, EachButtonOpensItsPopupBehindItsGate) {
    testing_support::UiDriver ui(*rt);
    std::vector<std::string> opened;
    // Listens for the request to show a popup rather than for a built popup, so a tap is judged by
    // what it asks for and with which arguments.
    game::UIShopScreen::OnShowRequested().Add(
        this, [&](EInventoryItem item, game::EShopReason shop, game::EShopReason common, bool animated, bool force) {
            EXPECT_EQ(shop, game::EShopReason::tap);
            EXPECT_EQ(common, game::EShopReason::normal);
            EXPECT_TRUE(animated && !force);
            opened.push_back("shop " + engine::EnumToString(item));
        });
    game::UIAddEnergyScreen::OnShowRequested().Add(this, [&](game::EShopReason reason, bool animated, bool force) {
        EXPECT_EQ(reason, game::EShopReason::normal);
        EXPECT_TRUE(animated && !force);
        opened.push_back("add energy");
    });
    game::UILevelScreen::OnShowRequested().Add(this, [&](bool animated, bool force) {
        EXPECT_TRUE(animated && !force);
        opened.push_back("level");
    });
    auto tap = [&](game::IUITopBarValue* widget) {
        opened.clear();
        std::string path = widget->gameObject()->name();
        // Walks up to the root and puts each parent in front: a widget C in B in A gives "A/B/C",
        // the path the driver taps.
        for (auto* t = widget->transform()->parent(); t; t = t->parent()) path = t->gameObject()->name() + "/" + path;
        // The tap must land even when the gate is shut: the button takes it and simply requests
        // nothing.
        EXPECT_TRUE(ui.Tap(path)) << path;
        return opened;
    };
    using Opened = std::vector<std::string>;
    struct Case {
        const char* name;
        game::IUITopBarValue* widget;
        Opened shut;  // a new player on the first location
        Opened open;  // six quests done and the level step passed
    };
    const Case cases[] = {
        {"coins", bar->Coins(), {}, {"shop COINS"}},
        {"gems", bar->Gems(), {}, {"shop GEM"}},
        {"energy", bar->Energy(), {"add energy"}, {"add energy"}},
        {"level", bar->Exp(), {}, {"level"}},
    };
    ASSERT_FALSE(game::TutorialController::CanOpenShop());
    ASSERT_FALSE(game::TutorialController::CanOpenLevelScreen());
    for (const Case& c : cases) EXPECT_EQ(tap(c.widget), c.shut) << c.name;
    // Both gates open here without rebuilding the bar, so a gated button has to ask its gate at
    // the moment of the tap, not when it is created.
    game::AnalyticsController::AdditionalData().SetQuestCountCompleted(6);
    game::TutorialData::FinishTutorialStep(game::ETutorialStep::S7_obj_from_chest);
    for (const Case& c : cases) EXPECT_EQ(tap(c.widget), c.open) << c.name;
}

TEST_F(UITopBarTest, ListensToTheWalletOnlyWhileShown) {
    auto* coins = bar->Coins();
    bar->Hide(false, false);
    const std::string before = TextOf(coins);
    Wallet().ChangeCoinsCount(7, true, false, ERewardsReason::DEV);
    // Longer than the delay and a count, so an update that was merely late would show up.
    rt->RunFor(1.5, 0.1f);
    EXPECT_EQ(TextOf(coins), before);
    bar->Show(false, false);
    EXPECT_EQ(TextOf(coins), std::to_string(Wallet().CoinsCount()));
}

}  // namespace

// Energy below 100 with its timer, a level whose reward waits (full bar, gift).
TEST_F(UITopBarTest, MatchesItsReferencePicture) {
    testing_support::UiDriver ui(*rt);
    Wallet().ChangeEnergyCount(-12, true, false, ERewardsReason::DEV);
    // 15 passes the 10 that finish level 1, whose reward has not been taken, so the bar is drawn
    // full with the gift.
    Wallet().ChangeExpCount(15, true, false, ERewardsReason::DEV);
    // Lets the counts settle, so the picture does not catch a number in motion.
    rt->RunFor(2.0, 1 / 60.f);
    ui.Frames(1);
    EXPECT_TRUE(screens_test::MatchesReferenceScreen(*engine::RenderToImage(ui.DrawList()), "topbar"));
}
