/*
 * Tests the backpack popup and the object-chain popup against a small hand-made configuration. The
 * fixture installs that configuration, starts the application object and makes a canvas; a test
 * places a popup under the canvas, opens it and runs the runtime until it has opened and filled.
 * The backpack tests follow a slot purchase through the popup, the backpack data, the wallet and
 * the stored save. The chain tests follow an object id from the request to the cells shown.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/config/BackpackConfig.h"
#include "game/config/ChainAlbumConfig.h"
#include "game/config/GameConfigModel.h"
#include "game/config/ShopOffersConfig.h"
#include "game/core/ApplicationController.h"
#include "game/core/PlayerDataController.h"
#include "game/core/PrefsManager.h"
#include "game/field/BackpackDataController.h"
#include "game/field/FieldObjectCell.h"
#include "game/field/GameDataController.h"
#include "game/field/GameFieldDataController.h"
#include "game/field/UIBackpackObjectCell.h"
#include "game/screens/UIBackpackScreen.h"
#include "game/screens/UIChainObjectCell.h"
#include "game/screens/UIObjectsChainScreen.h"
#include "game/shop/UIShopScreen.h"
#include "tests/game/field/FieldFixture.h"
#include "support/TestRuntime.h"

using game::EGameMode;
using game::EScreenState;

namespace {

class PopupsTest : public testing_support::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // Cells 1-2 are free, 3 costs 50 coins and 4 (the last) 80.
        auto backpack = std::make_shared<game::BackpackConfig>(
            std::vector<game::BackpackCellPriceModel>{{3, 50}, {4, 80}});
        bundle = std::make_shared<game::GameConfigModel>(
            std::make_shared<game::ObjectsConfig>(field_test::Rows(), std::vector<game::GenQueueModel>{}, "test"),
            std::make_shared<game::QuestsConfig>(), std::make_shared<game::SideQuestConfig>(),
            std::make_shared<std::vector<game::InitialFieldStateObjectModel>>(),
            std::make_shared<game::LevelsConfig>(), backpack, std::make_shared<game::ChainAlbumConfig>(),
            std::make_shared<game::ShopSpecialOfferConfig>());
        // The provider has to be set before the game data is initialised on the next line. It
        // captures the fixture and hands out the same bundle for any mode.
        game::GameDataController::SetConfigProvider(
            [this](EGameMode) -> std::shared_ptr<const game::GameConfigModel> { return bundle; });
        game::GameDataController::InitGameDataWithGameMode(EGameMode::Default);
        app = engine::GameObject::Create("Root")->AddComponent<game::ApplicationController>();
        app->InitAfterFRC();
        canvas = engine::RectTransform::Create("Canvas")->gameObject();
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::CanvasScaler>();
    }
    // Answers null both when nothing is registered and when the registered instance is still the
    // wrapper that stands in until the popup is loaded, so tests never mistake the wrapper for the
    // popup.
    template <class T>
    static T* Loaded() {
        T* p = game::ScreenSingletonSlot<T>::Registered();
        return p && !p->IsResourcesWrapper() ? p : nullptr;
    }
    static game::BackpackDataController& Backpack() { return *game::GameDataController::BackpackDataController(); }
    game::PlayerDataController& Wallet() { return *game::ApplicationController::PlayerDataController_(); }
    // Puts an object straight into the backpack data, so capacity must be set first. A failed
    // ASSERT here ends this helper only, not the calling test.
    void Store(const std::string& id) {
        auto cell = std::make_shared<game::FieldObjectCell>(bundle->ObjectsConfig().GetObjectItemById(id),
                                                            std::pair{0, 0});
        ASSERT_TRUE(Backpack().AddObject(cell));
    }
    game::UIBackpackScreen* OpenBackpack() {
        // Places the popup on the first call alone, so a test may open it repeatedly without a
        // second copy.
        if (!game::UIBackpackScreen::Instance()) game::UIBackpackScreen::PlaceUnder(canvas);
        game::UIBackpackScreen::Open(true, false);
        // Long enough for both the opening and the delayed filling of the slots.
        rt->RunFor(0.6);
        return Loaded<game::UIBackpackScreen>();
    }

    std::shared_ptr<game::GameConfigModel> bundle;
    game::ApplicationController* app = nullptr;
    engine::GameObject* canvas = nullptr;
};

// --- backpack

TEST_F(PopupsTest, BackpackShowsASlotPerCapacityAndBuysTheNextForCoins) {
    Backpack().BackpackCapacity = 2;
    Store("wood01");
    auto* popup = OpenBackpack();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->ActiveSlotCount(), 2);
    EXPECT_EQ(popup->ActiveCells().size(), 1u);
    // The help text shows while a slot is free: here one of two is taken.
    EXPECT_TRUE(popup->_helpTextGO->activeSelf());
    ASSERT_TRUE(popup->_buyCellTransform->activeSelf());
    EXPECT_EQ(popup->_buyCellPrice->text, "50");

    // The wallet takes a change and not a total, so the difference from the current count brings
    // it to exactly 1000.
    Wallet().ChangeCoinsCount(1000 - Wallet().CoinsCount(), true, false, game::ERewardsReason::NONE);
    popup->OnBuyCell();
    // The third slot costs 50, so 1000 becomes 950, and the button moves on to the price of the
    // fourth, 80.
    EXPECT_EQ(Wallet().CoinsCount(), 950);
    EXPECT_EQ(Backpack().BackpackCapacity, 3);
    EXPECT_EQ(popup->ActiveSlotCount(), 3);
    EXPECT_EQ(popup->_buyCellPrice->text, "80");
    // The slot is in the stored document already, with the coins it cost.
    const std::string stored = game::PrefsManager::GetString(game::EPrefsKey::game_save_data, "Default", "");
    EXPECT_NE(stored.find("\"bp\""), std::string::npos);
    EXPECT_EQ(game::PrefsManager::GetInt(game::EPrefsKey::coins, 0, false), 950);

    popup->OnBuyCell();  // the last slot
    EXPECT_EQ(Backpack().BackpackCapacity, 4);
    // No price exists beyond slot 4, so the buy button disappears.
    EXPECT_FALSE(popup->_buyCellTransform->activeSelf());
    popup->OnBuyCell();  // nothing more to buy: nothing changes, nothing is paid
    EXPECT_EQ(Backpack().BackpackCapacity, 4);
    // 950 - 80 = 870; the third press took nothing.
    EXPECT_EQ(Wallet().CoinsCount(), 870);
}

TEST_F(PopupsTest, BackpackWithTooFewCoinsOpensTheCoinShopAndBuysNothing) {
    Backpack().BackpackCapacity = 2;
    // Ten coins are fewer than the 50 the next slot costs.
    Wallet().ChangeCoinsCount(10 - Wallet().CoinsCount(), true, false, game::ERewardsReason::NONE);
    std::vector<std::tuple<game::EInventoryItem, game::EShopReason, game::EShopReason>> shops;
    game::UIShopScreen::OnShowRequested().Add(
        this, [&](game::EInventoryItem i, game::EShopReason r, game::EShopReason c, bool, bool) {
            shops.emplace_back(i, r, c);
        });
    auto* popup = OpenBackpack();
    ASSERT_NE(popup, nullptr);
    popup->OnBuyCell();
    ASSERT_EQ(shops.size(), 1u);
    // The request names two reasons: too few coins, and the backpack slot they were wanted for.
    EXPECT_EQ(shops[0], std::make_tuple(game::EInventoryItem::COINS, game::EShopReason::low_soft,
                                        game::EShopReason::backpack_cell));
    EXPECT_EQ(Backpack().BackpackCapacity, 2);
    EXPECT_EQ(Wallet().CoinsCount(), 10);
}

TEST_F(PopupsTest, BackpackFillsOncePerShowAndNeverAfterAHide) {
    Backpack().BackpackCapacity = 2;
    Store("wood01");
    Store("wood02");
    game::UIBackpackScreen::PlaceUnder(canvas);
    // Shown, hidden and shown again before the delayed fill: one set of views.
    game::UIBackpackScreen::Open(false, false);
    auto* popup = Loaded<game::UIBackpackScreen>();
    ASSERT_NE(popup, nullptr);
    popup->Hide(false, true);
    popup->Show(false, true);
    rt->RunFor(0.5);
    // Two objects give two views; if both shows had filled, there would be four.
    EXPECT_EQ(popup->ActiveCells().size(), 2u);
    EXPECT_FALSE(popup->_helpTextGO->activeSelf());  // full
    // Hidden before the fill: nothing is filled into the closed popup.
    popup->Hide(false, true);
    popup->Show(false, true);
    // The last call before the wait is a hide, so the fill from the show above must be dropped.
    popup->Hide(false, true);
    rt->RunFor(0.5);
    EXPECT_TRUE(popup->ActiveCells().empty());

    // A tap takes the object out onto the field.
    popup->Show(false, true);
    rt->RunFor(0.5);
    ASSERT_EQ(popup->ActiveCells().size(), 2u);
    // One of the two objects leaves the backpack, which frees a slot and so brings the help text
    // back.
    popup->OnObjectClicked(popup->ActiveCells()[0].get());
    EXPECT_EQ(Backpack().Objects().size(), 1u);
    EXPECT_TRUE(popup->_helpTextGO->activeSelf());
}

// --- object chain

TEST(ObjectsChainArrows, EveryFourthAndTheLastStepHaveNoArrow) {
    std::vector<int> arrows;
    // Steps count from 1. In a chain of nine, steps 4 and 8 lose their arrow as every fourth and
    // step 9 as the last.
    for (int k = 1; k <= 9; ++k)
        if (game::UIObjectsChainScreen::ShowsArrow(k, 9)) arrows.push_back(k);
    EXPECT_EQ(arrows, (std::vector<int>{1, 2, 3, 5, 6, 7}));
}

TEST_F(PopupsTest, ChainPopupOfAnUnknownObjectIsLoggedAndStaysClosed) {
    game::UIObjectsChainScreen::PlaceUnder(canvas);
    game::UIObjectsChainScreen::Open("nosuch");
    rt->RunFor(0.6);
    auto* popup = Loaded<game::UIObjectsChainScreen>();
    // The popup is loaded even though the id is unknown; it just does not open.
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->ScreenState(), EScreenState::CLOSE);
    EXPECT_EQ(rt->logs().Count("no object 'nosuch' in the configuration; not opened"), 1);
}

TEST_F(PopupsTest, ChainPopupShowsTheChainAndAProductTapShowsTheProductsChain) {
    game::UIObjectsChainScreen::PlaceUnder(canvas);
    game::UIObjectsChainScreen::Open("toolbox01");
    rt->RunFor(0.6);
    auto* popup = Loaded<game::UIObjectsChainScreen>();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->ScreenState(), EScreenState::OPEN);
    EXPECT_TRUE(popup->_producesObjectsPanel->activeSelf());
    const auto products = popup->ProductCells();
    // The toolbox produces wood01 and wood02, listed in that order.
    ASSERT_EQ(products.size(), 2u);
    EXPECT_EQ(products[0]->Model().Id, "wood01");

    // The popup stays open and swaps its content for the tapped product's chain.
    products[1]->_button->onClick();
    rt->RunFor(0.6);
    EXPECT_EQ(popup->ShownId(), "wood02");
    EXPECT_EQ(popup->ScreenState(), EScreenState::OPEN);
    // wood02 produces nothing, so the panel that was visible for the toolbox has to go.
    EXPECT_FALSE(popup->_producesObjectsPanel->activeSelf());
    const auto chain = popup->ChainCells();
    ASSERT_EQ(chain.size(), 2u);  // wood01, wood02
    // The asked step shows highlighted; an undiscovered one before it stays hidden.
    EXPECT_TRUE(chain[1]->_selectedObjectBack->activeSelf());
    // Nothing in this test has discovered wood01, so its icon is off although its cell is still in
    // the chain.
    EXPECT_FALSE(chain[0]->_objectIcon->gameObject()->activeSelf());
}

}  // namespace
