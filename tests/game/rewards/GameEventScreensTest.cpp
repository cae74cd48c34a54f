// The events list, its cards and the location's event button on the test clock: the first opening's
// story line, a card's two looks, a start from the card, the button's badge, count-down, end and
// taps before and after the end.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/locations/NarrativeController.h"
#include "game/rewards/GameEventsConfig.h"
#include "game/rewards/UIEventPanel.h"
#include "game/rewards/UIGameEventButton.h"
#include "game/rewards/UIGameEventRewardsScreen.h"
#include "game/rewards/UIGameEventsListScreen.h"
#include "game/screens/MenuUIManager.h"
#include "game/screens/ScreenSingletonSlot.h"
#include "game/screens/UIBouncedRedPimp.h"
#include "tests/game/field/GameDataFixture.h"

using namespace gamedata_test;
using engine::DateTime;
using game::EGameMode;
using game::GameEventsConfig;

namespace {

DateTime Local(int h, int m) {
    auto d = *DateTime::FromCivil(2026, 3, 14, h, m, 0);
    d.kind = engine::DateTimeKind::Local;
    return d;
}

class GameEventScreensTest : public GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        events = GameEventsConfig::Instance();
        ASSERT_TRUE(events);
        event = events->GetEventDataNameByMode(EGameMode::VoraZadever);
        ASSERT_TRUE(event);
        event->DurationH = 72;
        events->Initialize();
        rt->clock().SetLocal(Local(9, 0));
        canvas = engine::RectTransform::Create("Canvas")->gameObject();
        canvas->AddComponent<engine::Canvas>();
        game::UIGameEventsListScreen::PlaceUnder(canvas);
        game::UIGameEventRewardsScreen::PlaceUnder(canvas);
        auto* box = engine::RectTransform::Create("GameEventButton")->gameObject();
        box->transform()->SetParent(canvas->transform(), false);
        button = game::UIGameEventButton::Build(box);
        box->SetActive(false);
        engine::GameObject::Create("Narratives")->AddComponent<game::NarrativeController>();
        game::NarrativeController::OnShowRequested().Add(this, [this](const std::string& name) { lines.push_back(name); });
    }
    void TearDown() override {
        game::NarrativeController::OnShowRequested().Remove(this);
        GameDataTest::TearDown();
    }
    game::UIGameEventsListScreen* OpenList() {
        game::UIGameEventsListScreen::Open(false, false);
        rt->Frames(2);
        auto* list = game::ScreenSingletonSlot<game::UIGameEventsListScreen>::Registered();
        EXPECT_TRUE(list && !list->IsResourcesWrapper());
        return list;
    }
    static std::string TextOf(const engine::Ref<engine::GameObject>& go) {
        auto* text = go ? go->GetComponentInChildren<engine::Text>(true) : nullptr;
        return text ? text->text : std::string();
    }

    GameEventsConfig* events = nullptr;
    game::GameEventData* event = nullptr;
    engine::GameObject* canvas = nullptr;
    game::UIGameEventButton* button = nullptr;
    std::vector<std::string> lines;
};

TEST_F(GameEventScreensTest, StartingFromTheCardClosesTheListAndShowsTheLocationButtonWithItsBadge) {
    auto* list = OpenList();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->Panels().size(), events->AllGameEventsData().size());
    game::UIEventPanel* card = list->Panels()[0].get();
    ASSERT_TRUE(card);
    // 72 hours read as 3 days before the start; the start button is there, the running note not.
    EXPECT_NE(TextOf(card->_inactiveEventDescription).find('3'), std::string::npos);
    EXPECT_TRUE(card->_eventButton->activeSelf());
    EXPECT_FALSE(card->ShowsRunning());
    EXPECT_EQ(lines, std::vector<std::string>{"ShowNarrativeTutorialEventScreen"});
    EXPECT_TRUE(game::PrefsManager::GetBool(game::EPrefsKey::eventslist_opened_once, false));

    card->_startButton->onClick();
    rt->RunFor(0.6);
    EXPECT_TRUE(event->IsActive());
    EXPECT_EQ(events->LastEventMode, EGameMode::VoraZadever);
    EXPECT_EQ(nlohmann::json::parse(game::PrefsManager::GetString(game::EPrefsKey::game_events_data))["all_events_count"], 1)
        << "the start is stored at once";
    EXPECT_EQ(list->ScreenState(), game::EScreenState::CLOSE);
    EXPECT_TRUE(card->ShowsRunning());
    EXPECT_FALSE(card->_eventButton->activeSelf());
    // The list's close showed the button, growing in from nothing, with its badge.
    EXPECT_TRUE(button->Visible());
    EXPECT_EQ(button->GetGameEventData(), event);
    EXPECT_TRUE(button->_notificationPanel->gameObject()->activeSelf());
    EXPECT_TRUE(button->_timerPanel->activeSelf());
    EXPECT_FALSE(button->_eventCompleteText->activeSelf());
    rt->RunFor(3);
    EXPECT_FLOAT_EQ(button->transform()->localScale().x, 1.f);

    // Opened again: the same card, the running look, no second line.
    EXPECT_EQ(OpenList(), list);
    EXPECT_EQ(list->Panels().size(), 1u);
    EXPECT_TRUE(list->Panels()[0]->ShowsRunning());
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(GameEventScreensTest, TheLocationButtonEntersTheRunningEventThenOpensTheRewardsAfterItsEnd) {
    events->ActivateGameEvent(EGameMode::VoraZadever);
    events->AddRewardsFromEvent({"wood01"});
    button->TryShowGameEventButton();
    ASSERT_TRUE(button->Visible());
    int popups = 0;
    game::UIGameEventRewardsScreen::OnShowRequested().Add(this, [&](bool canClose, bool, bool) {
        EXPECT_TRUE(canClose);
        ++popups;
    });

    // A tap while it runs enters the event's field and clears the badge for good.
    button->_button->onClick();
    EXPECT_TRUE(event->ClickedOnce);
    EXPECT_TRUE(game::MenuUIManager::IsStarting());
    EXPECT_FALSE(button->_notificationPanel->gameObject()->activeSelf());
    EXPECT_EQ(popups, 0);
    rt->Frames(120);
    {
        auto restarted = std::make_unique<GameEventsConfig>();
        std::string error;
        ASSERT_TRUE(restarted->FromJson(
            nlohmann::json::parse(R"({"Events":[{"GameMode":"VoraZadever","EventName":"vorazadever","DurationH":72}]})"),
            error));
        restarted->Initialize();
        EXPECT_TRUE(restarted->GetEventDataNameByMode(EGameMode::VoraZadever)->ClickedOnce) << "kept over a restart";
    }

    // Past its hours: the end note replaces the count-down, the end is reported, the bag waits.
    rt->clock().SetLocal(Local(9, 0).AddHours(72).AddMinutes(1));
    rt->Frames(2);
    EXPECT_TRUE(event->SentFinished);
    EXPECT_TRUE(event->WaitToClaimRewards);
    EXPECT_TRUE(button->Visible());
    EXPECT_TRUE(button->_eventCompleteText->activeSelf());
    EXPECT_FALSE(button->_timerPanel->activeSelf());

    // A tap now opens the rewards with close buttons; closing claims, and the button goes.
    button->_button->onClick();
    EXPECT_EQ(popups, 1);
    auto* rewards = game::ScreenSingletonSlot<game::UIGameEventRewardsScreen>::Registered();
    ASSERT_TRUE(rewards);
    rt->RunFor(1);
    rewards->OnCloseClick();
    rt->RunFor(0.6);
    EXPECT_FALSE(event->WaitToClaimRewards);
    rt->Frames(2);
    EXPECT_FALSE(button->Visible());
    game::UIGameEventRewardsScreen::OnShowRequested().Remove(this);
}

TEST_F(GameEventScreensTest, WithNoEventRunningOrWaitingTheButtonStaysHidden) {
    button->TryShowGameEventButton();
    EXPECT_FALSE(button->Visible());
    // An ended event whose bag was claimed is not followed either.
    events->ActivateGameEvent(EGameMode::VoraZadever);
    rt->clock().SetLocal(Local(9, 0).AddHours(80));
    button->TryShowGameEventButton();
    EXPECT_FALSE(button->Visible());
}

}  // namespace
