/*
 * Drives the seven-day reward calendar against a pinned clock and checks its stored opening time,
 * its count of opened chests and the coins it pays. Tests that need the screens first place the
 * popups under a canvas, then show the calendar with today's chest due and tap its button. The
 * static calls and the screen share their state through PrefsManager, so a test can plant a raw
 * value and read back how the calendar takes it. Reward lists come from the shipped assets unless
 * a test swaps in its own.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/core/PrefsManager.h"
#include "game/rewards/UIChestOpenScreen.h"
#include "game/rewards/UIDaily7Screen.h"
#include "tests/game/field/RewardFieldFixture.h"

using game::EPrefsKey;
using game::EScreenState;
using game::PrefsManager;
using game::UIDaily7Screen;

namespace {

// The result of FromCivil is dereferenced directly, so the fields must form a real date.
engine::DateTime Local(int y, int mo, int d, int h = 0, int mi = 0) {
    return *engine::DateTime::FromCivil(y, mo, d, h, mi, 0, 0, engine::DateTimeKind::Local);
}

class UIDaily7ScreenTest : public field_test::RewardFieldTest {
protected:
    void SetUp() override {
        RewardFieldTest::SetUp();
        // A zero offset keeps the expected dates independent of the time zone of the machine.
        rt->clock().SetFixedOffset(engine::TimeSpan{});
        // Mid-afternoon tells the next midnight apart from a day later: the tests expect 15 March
        // 00:00, not 15 March 15:30.
        rt->clock().SetLocal(Local(2026, 3, 14, 15, 30));
    }
    // The shipped assets with the calendar's list of reward ids replaced.
    void UseDays(const nlohmann::json& ids) {
        namespace fs = std::filesystem;
        auto& assets = rt->runtime().Assets();
        const fs::path shipped = assets.Root(), mine = rt->dataDir() + "/assets";
        fs::create_directories(mine / "Configs");
        // Everything but Configs is linked whole. Configs has to be a real directory, so that one
        // file in it can differ while its other entries are links.
        for (auto& e : fs::directory_iterator(shipped))
            if (e.path().filename() != "Configs") fs::create_directory_symlink(e.path(), mine / e.path().filename());
        for (auto& e : fs::directory_iterator(shipped / "Configs"))
            if (e.path().filename() != "Daily7Config.json") fs::create_symlink(e.path(), mine / "Configs" / e.path().filename());
        std::ofstream(mine / "Configs" / "Daily7Config.json") << nlohmann::json{{"Rewards", ids}}.dump();
        // The root moves once the new tree is complete, and the cache is dropped so that a list
        // read earlier does not stand in for the new one.
        assets.SetRoot(mine.string());
        assets.ClearCache();
    }
    void PlacePopups() {
        canvas = engine::RectTransform::Create("Canvas")->gameObject();
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::CanvasScaler>();
        UIDaily7Screen::PlaceUnder(canvas);
        game::UIChestOpenScreen::PlaceUnder(canvas);
    }
    template <class T>
    static T* Loaded() {
        // A placeholder also registers itself in the slot, so it is filtered out here and a popup
        // that has not loaded yet reads as null.
        auto* p = game::ScreenSingletonSlot<T>::Registered();
        return p && !p->IsResourcesWrapper() ? p : nullptr;
    }
    // Shows the calendar with today's chest ready and taps its open button.
    UIDaily7Screen* ShowAndOpen() {
        UIDaily7Screen::Initialize(true);
        // Without this step the next opening would be tomorrow's midnight and the chest would not
        // be ready when the calendar shows.
        UIDaily7Screen::DecNextOpenTime();
        UIDaily7Screen::Instance()->Show(true, false);
        auto* calendar = Loaded<UIDaily7Screen>();
        // EXPECT rather than ASSERT, because ASSERT needs a function returning void. Callers check
        // the returned pointer themselves.
        EXPECT_TRUE(calendar && rt->RunUntil([calendar] { return calendar->ScreenState() == EScreenState::OPEN; }, 600));
        if (calendar) calendar->OnOpenButtonClick();
        return calendar;
    }

    // Replaced by each PlacePopups call, so a test that places popups again destroys the old
    // canvas first.
    engine::GameObject* canvas = nullptr;
};

TEST_F(UIDaily7ScreenTest, TheNextOpeningIsTomorrowUntilMovedToYesterday) {
    EXPECT_FALSE(UIDaily7Screen::StoredNextOpenTime());
    EXPECT_EQ(UIDaily7Screen::NextOpenTime(), Local(2026, 3, 15));
    // Reading the time also stores it: the key was unset two lines up and now holds the computed
    // date.
    EXPECT_EQ(UIDaily7Screen::StoredNextOpenTime(), Local(2026, 3, 15));
    UIDaily7Screen::SetIsEnable(true);
    EXPECT_FALSE(UIDaily7Screen::CanOpen());
    UIDaily7Screen::DecNextOpenTime();
    EXPECT_TRUE(UIDaily7Screen::CanOpen());
    UIDaily7Screen::SetIsEnable(false);
    EXPECT_FALSE(UIDaily7Screen::CanOpen());
}

TEST_F(UIDaily7ScreenTest, BadStoredValuesReadAsSoundDefaults) {
    // Text that does not parse counts as no stored time, which gives tomorrow's midnight again.
    PrefsManager::SetString(EPrefsKey::daily7_next_open_time, "yesterday-ish");
    EXPECT_EQ(UIDaily7Screen::NextOpenTime(), Local(2026, 3, 15));
    // Counts outside 0 to 7 read as 0; 8 is the first value past the upper end.
    for (int stored : {-3, 8, 1000}) {
        PrefsManager::SetInt(EPrefsKey::daily7_open_chests, stored);
        EXPECT_EQ(UIDaily7Screen::OpenedCount(), 0) << stored;
    }
    // Seven is still a valid count, meaning the whole row is opened. Reading it does not restart
    // the row; showing the calendar does.
    PrefsManager::SetInt(EPrefsKey::daily7_open_chests, 7);
    EXPECT_EQ(UIDaily7Screen::OpenedCount(), 7);
}

TEST_F(UIDaily7ScreenTest, OpeningADayGrantsItsBundleOnceAndClosesAfterThePresentation) {
    PlacePopups();
    const int coins = wallet->CoinsCount();
    auto* calendar = ShowAndOpen();
    ASSERT_NE(calendar, nullptr);
    EXPECT_TRUE(calendar->OpeningChest());
    // Granted, counted and moved to tomorrow together; a second tap and the close buttons do nothing.
    EXPECT_EQ(UIDaily7Screen::OpenedCount(), 1);
    EXPECT_EQ(UIDaily7Screen::NextOpenTime(), Local(2026, 3, 15));
    // The amount depends on the shipped reward list, so the test requires a gain and keeps it for
    // the final comparison.
    const int granted = wallet->CoinsCount() - coins;
    EXPECT_GT(granted, 0);
    calendar->OnOpenButtonClick();
    calendar->OnCloseClick();
    calendar->OnTomorrowButtonClick();
    EXPECT_EQ(UIDaily7Screen::OpenedCount(), 1);
    // The chest popup closed by its close button still ends the opening, and the calendar closes.
    auto* chest = Loaded<game::UIChestOpenScreen>();
    ASSERT_NE(chest, nullptr);
    ASSERT_TRUE(rt->RunUntil([chest] { return chest->ScreenState() == EScreenState::OPEN; }, 600));
    chest->OnCloseClick();
    ASSERT_TRUE(rt->RunUntil([calendar] { return calendar->ScreenState() == EScreenState::CLOSE; }, 600));
    EXPECT_FALSE(calendar->OpeningChest());
    // The coins were paid at the tap, so closing the chest popup must not pay them a second time.
    EXPECT_EQ(wallet->CoinsCount(), coins + granted);
}

TEST_F(UIDaily7ScreenTest, AfterTheLastDayTheRowStartsAgain) {
    PlacePopups();
    PrefsManager::SetInt(EPrefsKey::daily7_open_chests, 7);
    UIDaily7Screen::Initialize(true);
    UIDaily7Screen::Instance()->Show(false, false);
    rt->Frames(2);
    // The default of -1 tells a count written back as 0 from a key that is missing.
    EXPECT_EQ(PrefsManager::GetInt(EPrefsKey::daily7_open_chests, -1), 0);
}

TEST_F(UIDaily7ScreenTest, ADayWithoutAnIdOrAnActiveBundleCannotBeOpenedAndIsNotUsedUp) {
    // Each list leaves day 1 without a usable reward, for instance by being empty, by naming an
    // unknown id or by holding a number where an id string belongs.
    const nlohmann::json lists[] = {nlohmann::json::array(), nlohmann::json::array({""}),
                                    nlohmann::json::array({"r_no_such_reward"}), nlohmann::json::array({17})};
    // Called once, since making the same links again would throw. Later passes rewrite the config
    // in place, which is a real file and not a link, so the shipped one stays untouched.
    UseDays(lists[0]);
    for (const auto& ids : lists) {
        SCOPED_TRACE(ids.dump());
        std::ofstream(rt->runtime().Assets().Root() + "/Configs/Daily7Config.json") << nlohmann::json{{"Rewards", ids}}.dump();
        rt->runtime().Assets().ClearCache();
        PlacePopups();
        const int coins = wallet->CoinsCount();
        auto* calendar = ShowAndOpen();
        ASSERT_NE(calendar, nullptr);
        EXPECT_FALSE(calendar->OpeningChest());
        EXPECT_EQ(UIDaily7Screen::OpenedCount(), 0);
        // A refused opening leaves the time where it was, so the day can still be opened once its
        // reward is valid.
        EXPECT_TRUE(UIDaily7Screen::CanOpen());
        EXPECT_EQ(wallet->CoinsCount(), coins);
        EXPECT_EQ(Loaded<game::UIChestOpenScreen>(), nullptr);
        // The next pass places new popups, and its check that no chest popup has loaded needs the
        // old ones gone.
        engine::GameObject::DestroyImmediate(canvas);
        rt->Frames(1);
    }
    // At least one message per list. The day stays '1' throughout because no pass raises the
    // opened count.
    EXPECT_GE(rt->logs().Count("UIDaily7Screen -> DayBundle -> day '1'"), 4);
}

}  // namespace
