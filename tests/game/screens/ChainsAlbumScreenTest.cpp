// The chain album: themes ordered by what can be claimed and what was found, a claim granted once
// and stored with its mark, bars that stay sound on empty chains, bad album rows left out.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>

#include <memory>
#include <string>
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
#include "game/field/GameDataController.h"
#include "game/field/GameFieldDataController.h"
#include "game/field/RewardQueueDataController.h"
#include "game/screens/ScreenSingletonSlot.h"
#include "game/screens/UIBouncedRedPimp.h"
#include "game/screens/UIChainsAlbumChainItem.h"
#include "game/screens/UIChainsAlbumScreen.h"
#include "game/screens/UIChainsAlbumThemeItem.h"
#include "tests/game/field/FieldFixture.h"
#include "support/TestRuntime.h"

using game::EGameMode;

namespace {

// Builds one album row. Rewards belong to chains by position: in theme 2 of the fixture, wood is
// the second chain and so earns the second reward, wood01.
game::ChainCollectionModel Theme(int id, std::vector<std::string> chains, std::vector<std::string> rewards) {
    game::ChainCollectionModel m;
    m.Id = id;
    m.ChainsArray = std::move(chains);
    m.RewardsArray = std::move(rewards);
    m.LocalizationKey = "album_theme_" + std::to_string(id);
    return m;
}

class ChainsAlbumScreenTest : public testing_support::RuntimeTest {
protected:
    // The order matters: the config provider must be in place before the mode's data is
    // initialised from it, and the application and canvas must exist before the album is placed
    // and opened. The field data is fetched last, once the mode is loaded.
    void SetUp() override {
        RuntimeTest::SetUp();
        // 1: nothing found; 2: wood complete (claimable) and toolbox; 3: an unknown chain, and a
        // reward short.
        auto album = std::make_shared<game::ChainAlbumConfig>(std::vector<game::ChainCollectionModel>{
            Theme(1, {"auto"}, {"coins03"}), Theme(2, {"toolbox", "wood"}, {"coins03", "wood01"}),
            Theme(3, {"nosuchchain", "toolbox"}, {"coins03"})});
        bundle = std::make_shared<game::GameConfigModel>(
            std::make_shared<game::ObjectsConfig>(field_test::Rows(), std::vector<game::GenQueueModel>{}, "test"),
            std::make_shared<game::QuestsConfig>(), std::make_shared<game::SideQuestConfig>(),
            std::make_shared<std::vector<game::InitialFieldStateObjectModel>>(), std::make_shared<game::LevelsConfig>(),
            std::make_shared<game::BackpackConfig>(), album, std::make_shared<game::ShopSpecialOfferConfig>());
        game::GameDataController::SetConfigProvider(
            [this](EGameMode) -> std::shared_ptr<const game::GameConfigModel> { return bundle; });
        game::GameDataController::InitGameDataWithGameMode(EGameMode::Default);
        app = engine::GameObject::Create("Root")->AddComponent<game::ApplicationController>();
        app->InitAfterFRC();
        auto* canvas = engine::RectTransform::Create("Canvas")->gameObject();
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::CanvasScaler>();
        game::UIChainsAlbumScreen::PlaceUnder(canvas);
        field = game::GameDataController::GameFieldDataController();
        ASSERT_TRUE(field);
    }
    // Opening takes time, so 0.6 seconds are run before looking. A registered wrapper does not
    // count as the loaded screen, and null is returned for it so that callers can assert.
    game::UIChainsAlbumScreen* Open() {
        game::UIChainsAlbumScreen::Open(false, false);
        rt->RunFor(0.6);
        auto* p = game::ScreenSingletonSlot<game::UIChainsAlbumScreen>::Registered();
        return p && !p->IsResourcesWrapper() ? p : nullptr;
    }
    // Looks a theme up by its place among its siblings, which is the order on screen; the order of
    // ThemeItems() is not relied on.
    static game::UIChainsAlbumThemeItem* ThemeAt(game::UIChainsAlbumScreen& album, int sibling) {
        for (auto& ref : album.ThemeItems())
            if (ref && ref->transform()->GetSiblingIndex() == sibling) return ref.get();
        return nullptr;
    }
    static game::UIChainsAlbumThemeItem* ThemeById(game::UIChainsAlbumScreen& album, int id) {
        for (auto& ref : album.ThemeItems())
            if (ref && ref->GetChainCollectionModel().Id == id) return ref.get();
        return nullptr;
    }

    // The provider lambda hands out this bundle, so it is filled before the provider is
    // registered.
    std::shared_ptr<game::GameConfigModel> bundle;
    game::ApplicationController* app = nullptr;
    game::GameFieldDataController* field = nullptr;
};

TEST_F(ChainsAlbumScreenTest, AClaimableThemeLeadsWithItsBadgeAndAnEmptyOneTrailsLocked) {
    field->SetMaxOpenedObject("wood", 2, false);
    auto* album = Open();
    ASSERT_TRUE(album);
    ASSERT_EQ(album->ThemeItems().size(), 3u);
    auto* claimable = ThemeById(*album, 2);
    auto* empty = ThemeById(*album, 1);
    ASSERT_TRUE(claimable && empty);
    EXPECT_EQ(ThemeAt(*album, 0), claimable);
    EXPECT_NE(ThemeAt(*album, 0), empty);
    EXPECT_TRUE(claimable->_bouncedNotif->gameObject()->activeSelf());
    // A theme with nothing found cannot be entered: its button is off and the closed set of
    // objects replaces the opened one.
    EXPECT_FALSE(empty->_button->interactable());
    EXPECT_TRUE(empty->_closedStateObjects[0]->activeSelf());
    EXPECT_FALSE(empty->_openedStateObjects[0]->activeSelf());
    // Wood has two levels and toolbox one, which makes three; both wood levels are found and
    // toolbox is not.
    EXPECT_EQ(claimable->_progressCount->text, "2/3");
    // The unknown chain is left out of theme 3's sums.
    EXPECT_EQ(ThemeById(*album, 3)->_progressCount->text, "0/1");
    // The screen's own bar runs over the three themes together, and wood's two levels are still
    // the only ones found.
    EXPECT_EQ(album->_themeProgressBarText->text, "2/5");
}

TEST_F(ChainsAlbumScreenTest, AChainIsClaimedOnceAndItsRewardIsStoredWithItsMark) {
    // A recorded level past the chain's end still counts as the whole chain.
    field->SetMaxOpenedObject("wood", 7, false);
    auto* album = Open();
    ASSERT_TRUE(album);
    // Entering a theme starts a slide to its chains, and the pages count as switched after it has
    // run. The back click below would return to the themes if it were not refused, which
    // ShowsThemes() then checks.
    ThemeById(*album, 2)->OnClick();
    EXPECT_TRUE(album->Sliding());
    album->OnClickBackToThemes();  // ignored while the slide runs
    rt->RunFor(1);
    EXPECT_FALSE(album->ShowsThemes());
    ASSERT_EQ(album->ChainItems().size(), 2u);
    game::UIChainsAlbumChainItem* wood = nullptr;
    for (auto& ref : album->ChainItems())
        if (ref->Type() == "wood") wood = ref.get();
    ASSERT_TRUE(wood);
    // Wood is listed second in the config, so first place here comes from the sorting.
    EXPECT_EQ(wood->transform()->GetSiblingIndex(), 0) << "the claimable chain comes first";
    EXPECT_TRUE(wood->_claimButton->gameObject()->activeSelf());
    // The cells follow the chain's two levels, not the recorded level 7.
    EXPECT_EQ(wood->CellsCount(), 2);

    // The queue is held by reference, so the count at the end of the test still sees what later
    // claims would add.
    auto& queue = game::GameDataController::RewardQueueDataController()->ObjectRewardsQueue();
    EXPECT_TRUE(wood->OnClaimClicked());
    EXPECT_FALSE(wood->OnClaimClicked()) << "a second tap grants nothing";
    // The claim puts the reward at wood's own position, wood01, in the queue, and the refused
    // second tap must not add another.
    EXPECT_EQ(std::count(queue.begin(), queue.end(), "wood01"), 1);
    EXPECT_TRUE(field->GotRewardForChain("wood"));
    EXPECT_TRUE(wood->_checkGO->activeSelf());
    EXPECT_FALSE(wood->_claimButton->gameObject()->activeSelf());
    // Both sides are in the mode's document, written at once: the queued reward and the claimed chain.
    const auto stored = nlohmann::json::parse(
        game::PrefsManager::GetString(game::EPrefsKey::game_save_data, "Default", ""), nullptr, false);
    // Parsing is set not to throw, so missing or broken text gives a discarded value and fails
    // here instead of ending the test with an exception.
    ASSERT_TRUE(stored.is_object());
    EXPECT_NE(stored.dump().find("wood01"), std::string::npos);
    // dump() writes no spaces, so the text can be matched literally; the closing bracket also
    // shows that wood is the sole entry.
    EXPECT_NE(stored.dump().find(R"("crfc":["wood"])"), std::string::npos);

    // Reopened: the theme is finished and claimed, so it moves to the end without a badge.
    album->OnClickBackToThemes();
    rt->RunFor(1);
    EXPECT_TRUE(album->ShowsThemes());
    EXPECT_FALSE(ThemeById(*album, 2)->_bouncedNotif->gameObject()->activeSelf());
    album->OnCloseClick();
    rt->RunFor(1);
    Open();
    // The pointer from the first opening is used again, so the test relies on the screen being
    // kept when closed. The chain rows are fetched anew, and the refusal must then come from the
    // stored claim, not from a row that remembers its tap.
    ThemeById(*album, 2)->OnClick();
    rt->RunFor(1);
    for (auto& ref : album->ChainItems())
        if (ref->Type() == "wood") EXPECT_FALSE(ref->OnClaimClicked());
    EXPECT_EQ(std::count(queue.begin(), queue.end(), "wood01"), 1);
}

// The first number is what was found, the second the total. A total of zero or less counts as
// full, which avoids dividing by it; 1 of 4 gives 0.25, and 9 of 4 is capped at 1 so that a bar
// cannot overflow.
TEST_F(ChainsAlbumScreenTest, BarsOfNothingAreFull) {
    EXPECT_FLOAT_EQ(game::UIChainsAlbumThemeItem::Fill(0, 0), 1.f);
    EXPECT_FLOAT_EQ(game::UIChainsAlbumThemeItem::Fill(3, -1), 1.f);
    EXPECT_FLOAT_EQ(game::UIChainsAlbumThemeItem::Fill(1, 4), 0.25f);
    EXPECT_FLOAT_EQ(game::UIChainsAlbumThemeItem::Fill(9, 4), 1.f);
}

}  // namespace
