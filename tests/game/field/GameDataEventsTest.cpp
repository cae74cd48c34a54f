/*
 * Follows a timed game event against a clock the tests set by hand: its start, the saved and
 * restored state, the report of its end, and the handover of its reward bag to the default game's
 * queue. The fixture gives the shared events asset a ten-hour event. State crosses a simulated
 * restart as stored preferences text that a fresh asset reads back. Rewards gather in the events
 * asset, are held there while WaitToClaimRewards is set, and reach the queue through a claim or a
 * build of the default game.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/config/SideQuestModel.h"
#include "game/field/RewardQueueDataController.h"
#include "game/rewards/GameEventsConfig.h"
#include "game/rewards/GameEventsStorageSaveModel.h"
#include "game/rewards/UIGameEventRewardButton.h"
#include "game/rewards/UIGameEventRewardsScreen.h"
#include "game/screens/MenuUIManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/ScreenSingletonSlot.h"
#include "tests/game/field/GameDataFixture.h"

using namespace gamedata_test;
using engine::DateTime;
using game::EGameMode;
using game::GameDataController;
using game::GameEventsConfig;

namespace {

// The result of FromCivil is dereferenced unchecked, so the arguments must form a real date and
// time. With the default day, Local(9, 0) is 14 March 2026 at 09:00, the moment the base fixture
// also puts on the clock.
DateTime Local(int h, int m, int s = 0, int day = 14) {
    auto d = *DateTime::FromCivil(2026, 3, day, h, m, s);
    d.kind = engine::DateTimeKind::Local;
    return d;
}

// The raw pointers events and event refer to the shared asset and own nothing, while fresh owns
// the asset built for a simulated restart.
class GameDataEventsTest : public GameDataTest {
protected:
    // The base set-up has to run first because it prepares the clock and the analytics. The
    // duration is written before Initialize, the same order a restart follows when it parses
    // DurationH before initializing.
    void SetUp() override {
        GameDataTest::SetUp();
        events = GameEventsConfig::Instance();
        ASSERT_TRUE(events);
        event = events->GetEventDataNameByMode(EGameMode::VoraZadever);
        ASSERT_TRUE(event);
        event->DurationH = 10;
        events->Initialize();
    }
    // Time may also be set backwards, which lets a test return from an ended event to its running
    // hours.
    void At(const DateTime& local) { rt->clock().SetLocal(local); }
    // A restart: the stored state read into a fresh events asset.
    GameEventsConfig* Restart() {
        // Saving comes first because the new asset knows the earlier state only through the
        // preferences. It is the fixture's original asset that is saved, even on a second restart
        // in the same test.
        events->SaveData();
        // Assigning here destroys the asset of an earlier restart, so pointers taken from that one
        // must not be used afterwards.
        fresh = std::make_unique<GameEventsConfig>();
        std::string error;
        EXPECT_TRUE(fresh->FromJson(nlohmann::json::parse(
                                        R"({"Events":[{"GameMode":"VoraZadever","EventName":"vorazadever","DurationH":10},
                                                      {"GameMode":"TestEvent","EventName":"test","DurationH":10}]})"),
                                    error));
        fresh->Initialize();
        return fresh.get();
    }
    std::string StoredState() { return game::PrefsManager::GetString(game::EPrefsKey::game_events_data); }

    GameEventsConfig* events = nullptr;
    game::GameEventData* event = nullptr;
    std::unique_ptr<GameEventsConfig> fresh;
};

TEST_F(GameDataEventsTest, AnEventRunsForItsHoursOfLocalTime) {
    // With zero days, the ten hours are the whole length, so a start at 09:00 ends at 19:00.
    EXPECT_EQ(event->DurationD(), 0);
    EXPECT_FALSE(events->HaveActiveGameEvent());
    EXPECT_EQ(events->ActiveGameEventMode(), EGameMode::Default);
    At(Local(9, 0));
    events->ActivateGameEvent(EGameMode::VoraZadever);
    EXPECT_EQ(event->EventEndTime(), Local(19, 0));
    EXPECT_EQ(events->LastEventMode, EGameMode::VoraZadever);
    EXPECT_EQ(events->EventStartedCount(EGameMode::VoraZadever), 1);
    EXPECT_EQ(events->AllEventStartedCount(), 1);
    struct Case { DateTime now; bool active; };
    // The end is exclusive: 18:59:59 is still active and 19:00 is not. Going back to 12:00 last
    // shows that activity is worked out from the clock at each query and that having been seen as
    // ended does not stick.
    for (auto c : {Case{Local(18, 59, 59), true}, Case{Local(19, 0), false}, Case{Local(12, 0), true}}) {
        At(c.now);
        EXPECT_EQ(event->IsActive(), c.active) << c.now.ToString();
        EXPECT_EQ(events->GetActiveGameEvent(), c.active ? event : nullptr);
    }
    // An hour past the end with no report made yet, the event asks for its finish to be sent.
    At(Local(20, 0));
    EXPECT_TRUE(event->ShouldSentFinished());
}

TEST_F(GameDataEventsTest, TheStartIsSavedToTheMinuteAndRestoredByTheClock) {
    // The 45 seconds are there to be lost: the stored start reads 09:00:00, so after the restart
    // the end is 19:00:00 and not 19:00:45.
    At(Local(9, 0, 45));
    events->ActivateGameEvent(EGameMode::VoraZadever);
    // The three ids become two parallel lists in the saved text, wood01 with 2 and wood02 with 1,
    // paired by position.
    events->AddRewardsFromEvent({"wood01", "wood01", "wood02"});
    events->IncLiveOpsQuest();
    At(Local(10, 0));
    auto* again = Restart();
    auto j = nlohmann::json::parse(StoredState());
    EXPECT_EQ(j["events_data"][0]["la"], "2026-03-14T09:00:00.000");
    EXPECT_EQ(j["rw_objs"], nlohmann::json::parse(R"(["wood01","wood02"])"));
    EXPECT_EQ(j["rw_count"], nlohmann::json::parse("[2,1]"));
    auto* e = again->GetEventDataNameByMode(EGameMode::VoraZadever);
    EXPECT_EQ(e->EventEndTime(), Local(19, 0));
    EXPECT_EQ(again->LastEventMode, EGameMode::VoraZadever);
    EXPECT_EQ(again->Rewards().at("wood01"), 2);
    EXPECT_EQ(again->LastEventCompletedQuestsCount(), 1);
    EXPECT_EQ(again->EventStartedCount(EGameMode::VoraZadever), 1);
    // The latest started event with a full bag waits to claim even while it runs.
    EXPECT_TRUE(e->WaitToClaimRewards);

    // Restarted past the end: the ended event is still the last one, so its end is reported at once
    // and its bag waits to be claimed (not the asset's mode kept, the bag stranded).
    At(Local(20, 0));
    // This second restart frees the asset behind again and e, so the checks below go through
    // later. The original asset still holds the 09:00 start and the bag, and it saves them again
    // before the load.
    auto* later = Restart();
    auto* ended = later->GetEventDataNameByMode(EGameMode::VoraZadever);
    // An event restored after its end has its start cleared, which shows as the minimum date here,
    // yet it stays the last event so that its bag can still be claimed.
    EXPECT_EQ(ended->EventEndTime(), DateTime::MinValue());
    EXPECT_EQ(later->LastEventMode, EGameMode::VoraZadever);
    EXPECT_TRUE(ended->SentFinished);
    EXPECT_TRUE(ended->WaitToClaimRewards);
    EXPECT_FALSE(HasStored("VoraZadever"));  // the old field does not come back
}

TEST_F(GameDataEventsTest, SavedStateEdgeCasesRestoreWhatIsSound) {
    // The two flags are the expected WaitToClaimRewards of each event, and bag is the sum of the
    // restored counts over the ids.
    struct Case { std::string name, text; bool vzWaits, testWaits; int bag; };
    // The clock stands at 09:00, so the 08:00 starts are still within their ten hours. In the
    // unknown-name row the bag of 1 survives, but vorazadever is not marked as waiting. In the
    // mixed-count row wood01 keeps 2 + 3 = 5, while "x", -1 and 0 drop their ids. The last row is
    // balanced JSON that fails on its depth of 60000 arrays, and it has to stay last because the
    // backup check after the loop compares with cases.back().
    const std::vector<Case> cases{
        {"equal starts: the first entry is the latest",
         R"({"events_data":[{"en":"test","la":"2026-03-14T08:00:00.000"},{"en":"vorazadever","la":"2026-03-14T08:00:00.000"}],"rw_objs":["wood01"],"rw_count":[3]})",
         false, true, 3},
        {"lists of different lengths restore no bag",
         R"({"events_data":[{"en":"vorazadever","la":"2026-03-14T08:00:00.000"}],"rw_objs":["wood01","wood02"],"rw_count":[3]})",
         false, false, 0},
        {"unknown names are skipped",
         R"({"events_data":[{"en":"gone","la":"2026-03-14T08:30:00.000"},{"en":"vorazadever","la":"2026-03-14T08:00:00.000"}],"rw_objs":["wood01"],"rw_count":[1]})",
         false, false, 1},
        {"bag counts that are no positive whole numbers drop their entry; ids stored twice sum",
         R"({"rw_objs":["wood01","wood02","wood01","chest01","coins03",""],"rw_count":[2,"x",3,-1,0,4]})", false,
         false, 5},
        {"a summed count stops at the largest count", R"({"rw_objs":["wood01","wood01"],"rw_count":[2147483647,5]})",
         false, false, 2147483647},
        {"unreadable", R"({"events_data":[{"en":"vorazad)", false, false, 0},
        {"too deep to read", "{\"events_data\":" + std::string(60000, '[') + std::string(60000, ']') + "}", false,
         false, 0},
    };
    for (const auto& c : cases) {
        At(Local(9, 0));
        // The text is stored before the fresh asset is initialized, since Initialize is where it
        // is read.
        game::PrefsManager::SetString(game::EPrefsKey::game_events_data, c.text);
        fresh = std::make_unique<GameEventsConfig>();
        std::string error;
        ASSERT_TRUE(fresh->FromJson(nlohmann::json::parse(
                                        R"({"Events":[{"GameMode":"VoraZadever","EventName":"vorazadever","DurationH":10},
                                                      {"GameMode":"TestEvent","EventName":"test","DurationH":10}]})"),
                                    error));
        fresh->Initialize();
        EXPECT_EQ(fresh->GetEventDataNameByMode(EGameMode::VoraZadever)->WaitToClaimRewards, c.vzWaits) << c.name;
        EXPECT_EQ(fresh->GetEventDataNameByMode(EGameMode::TestEvent)->WaitToClaimRewards, c.testWaits) << c.name;
        int bag = 0;
        // A plain int sum is enough: the row at the largest int value holds a single id, so
        // nothing is added on top of it.
        for (auto& [id, n] : fresh->Rewards()) bag += n;
        EXPECT_EQ(bag, c.bag) << c.name;
    }
    EXPECT_TRUE(rt->logs().Contains("unreadable saved state kept under '_game_events_data_backup'"));
    EXPECT_EQ(game::PrefsManager::GetString(game::EPrefsKey::game_events_data, "_backup", std::string()),
              cases.back().text);
    // A value that is no text at all is kept aside the same way.
    game::PrefsManager::SetInt(game::EPrefsKey::game_events_data, 42);
    // This asset has no events configured, so the backup does not depend on finding a matching
    // event.
    auto numbered = std::make_unique<GameEventsConfig>();
    numbered->Initialize();
    EXPECT_EQ(game::PrefsManager::GetString(game::EPrefsKey::game_events_data, "_backup", std::string()), "42");
}

TEST_F(GameDataEventsTest, TheEndReportsOnceAndTheClaimHandsTheBagToTheDefaultQueue) {
    GameDataController::InitGameDataWithGameMode(EGameMode::Default);
    At(Local(9, 0));
    events->ActivateGameEvent(EGameMode::VoraZadever);
    GameDataController::InitGameDataWithGameMode(EGameMode::VoraZadever);
    // The event's own document is saved next so that its later absence proves that SendFinished
    // removed it.
    events->AddRewardsFromEvent({"wood02", "wood02"});
    GameDataController::SaveData(true);
    ASSERT_TRUE(HasStored("VoraZadever"));

    // A new start keeps an unclaimed bag.
    events->ActivateGameEvent(EGameMode::VoraZadever);
    EXPECT_EQ(events->Rewards().at("wood02"), 2);
    EXPECT_EQ(events->EventStartedCount(EGameMode::VoraZadever), 2);

    At(Local(19, 30));
    // The count is taken just before the end report, so analytics sent by the two activations
    // cannot affect the result. Two calls to SendFinished must add one record.
    const int before = Sent("event_action");
    events->SendFinished();
    events->SendFinished();
    EXPECT_EQ(Sent("event_action") - before, 1);
    EXPECT_EQ(LastSent("event_action")->params->at("action").get<std::string>(), "finish");
    EXPECT_TRUE(event->SentFinished);
    EXPECT_TRUE(event->WaitToClaimRewards);
    EXPECT_FALSE(HasStored("VoraZadever"));

    // Building the default game normally empties a leftover bag into the queue; the waiting flag
    // set by SendFinished holds it back here.
    GameDataController::InitGameDataWithGameMode(EGameMode::Default);
    EXPECT_FALSE(HasStored("VoraZadever"));
    auto& queue = GameDataController::RewardQueueDataController()->ObjectRewardsQueue();
    EXPECT_TRUE(queue.empty());  // still waiting to be claimed
    // The claim is done by hand in the order flag, analytics, handover. Once the flag is down,
    // AddEventRewards moves both wood02 into the queue, empties the bag and clears the start.
    event->SetWaitClaimRewards(false);
    events->SendGetReward();
    GameDataController::Instance()->AddEventRewards();
    EXPECT_EQ(std::count(queue.begin(), queue.end(), "wood02"), 2);
    EXPECT_TRUE(events->Rewards().empty());
    EXPECT_EQ(event->LastActivation(), DateTime::MinValue());
}

TEST_F(GameDataEventsTest, TheRewardsPopupClaimsAnEndedBagOnceAndStoresItWithTheClosedEvent) {
    auto* canvas = engine::RectTransform::Create("Canvas")->gameObject();
    canvas->AddComponent<engine::Canvas>();
    game::UIGameEventRewardsScreen::PlaceUnder(canvas);
    GameDataController::InitGameDataWithGameMode(EGameMode::Default);
    At(Local(9, 0));
    events->ActivateGameEvent(EGameMode::VoraZadever);
    // Three rewards of two kinds give two cells in the popup, because the bag keeps a count for
    // each id.
    events->AddRewardsFromEvent({"wood02", "wood02", "wood01"});

    // While it runs the popup only shows the bag: closing it claims nothing.
    game::UIGameEventRewardsScreen::Open(true, false, false);
    auto* popup = game::ScreenSingletonSlot<game::UIGameEventRewardsScreen>::Registered();
    ASSERT_TRUE(popup && !popup->IsResourcesWrapper());
    rt->Frames(2);
    EXPECT_EQ(popup->Cells().size(), 2u);
    EXPECT_TRUE(popup->_closeButtons[0]->gameObject()->activeSelf());
    popup->OnCloseClick();
    // Time is run on after the click so that a claim made while the popup closes would show up in
    // the bag check.
    rt->RunFor(0.6);
    EXPECT_EQ(events->Rewards().size(), 2u);

    At(Local(19, 30));
    events->SendFinished();
    ASSERT_TRUE(event->WaitToClaimRewards);
    game::UIGameEventRewardsScreen::Open(false, false, false);
    rt->Frames(2);
    EXPECT_FALSE(popup->_closeButtons[0]->gameObject()->activeSelf());
    popup->_greenButton->onClick();
    rt->RunFor(0.6);
    auto& queue = GameDataController::RewardQueueDataController()->ObjectRewardsQueue();
    EXPECT_EQ(std::count(queue.begin(), queue.end(), "wood02"), 2);
    EXPECT_TRUE(events->Rewards().empty());
    EXPECT_FALSE(event->WaitToClaimRewards);
    // Both sides of the claim are stored: the closed event with an empty bag, and the queue.
    const auto stored = nlohmann::json::parse(StoredState());
    EXPECT_TRUE(stored["rw_objs"].empty());
    EXPECT_NE(Stored("Default").find("wood02"), std::string::npos);

    // A second opening finds nothing to claim and claims nothing again.
    game::UIGameEventRewardsScreen::Open(true, false, false);
    rt->Frames(2);
    EXPECT_TRUE(popup->Cells().empty());
    popup->OnCloseClick();
    rt->RunFor(0.6);
    // The count is still 2 and not 4, so the bag was not handed over a second time.
    EXPECT_EQ(std::count(queue.begin(), queue.end(), "wood02"), 2);
}

TEST_F(GameDataEventsTest, ABagLeftByAClosedEventReachesTheDefaultQueueWhenTheGameBuilds) {
    At(Local(9, 0));
    events->ActivateGameEvent(EGameMode::VoraZadever);
    events->AddRewardsFromEvent({"wood01", "wood01"});
    At(Local(21, 0));
    // The clock alone does not mark the bag as waiting. No finish was reported, so the flag is
    // down and the build of the default game moves the bag straight to the queue.
    ASSERT_FALSE(event->WaitToClaimRewards);
    GameDataController::InitGameDataWithGameMode(EGameMode::Default);
    auto& queue = GameDataController::RewardQueueDataController()->ObjectRewardsQueue();
    EXPECT_EQ(std::count(queue.begin(), queue.end(), "wood01"), 2);
    EXPECT_TRUE(events->Rewards().empty());
}

TEST_F(GameDataEventsTest, FinishingWithoutAnEventStartedKeepsTheDefaultGame) {
    GameDataController::InitGameDataWithGameMode(EGameMode::Default);
    GameDataController::SaveData(true);
    ASSERT_EQ(events->LastEventMode, EGameMode::Default);
    // For an ended event this call removes the stored document of that event's mode. With Default
    // as the last mode, the player's main save must survive it.
    events->SendFinished();
    EXPECT_TRUE(HasStored("Default"));
    EXPECT_EQ(GameDataController::DefaultDataController(), GameDataController::Instance());
}

TEST_F(GameDataEventsTest, SideQuestsOfAnEventFillTheBagAndCountForTheEvent) {
    GameDataController::InitGameDataWithGameMode(EGameMode::Default);
    At(Local(9, 0));
    events->ActivateGameEvent(EGameMode::VoraZadever);
    GameDataController::InitGameDataWithGameMode(EGameMode::VoraZadever);
    game::SideQuestModel side;
    side.Id = "side_1";
    // The event layout has exactly one wood02, at (1, 1). Completing the quest takes it off the
    // field, which is why the second attempt has nothing to consume and returns false.
    side.Objects = {"wood02"};
    side.Rewards = {"wood01", "wood01", "chest01"};
    auto* root = GameDataController::Instance();
    ASSERT_TRUE(root->TryCompleteSideQuest(&side));
    EXPECT_EQ(CountOnField("wood02"), 0);
    EXPECT_EQ(events->Rewards().at("wood01"), 2);
    EXPECT_EQ(events->Rewards().at("chest01"), 1);
    EXPECT_EQ(events->LastEventCompletedQuestsCount(), 1);
    // In an event mode the quest's rewards go to the event bag, so the queue of the current game
    // stays empty.
    EXPECT_TRUE(GameDataController::RewardQueueDataController()->ObjectRewardsQueue().empty());
    const auto* sent = LastSent("quest_action");
    ASSERT_TRUE(sent && sent->params);
    EXPECT_EQ(sent->params->at("quest_id").get<std::string>(), "side_1");
    EXPECT_EQ(sent->params->at("quest_level").get<int>(), 0);
    // Nothing left to take: the quest cannot complete again.
    EXPECT_FALSE(root->TryCompleteSideQuest(&side));
    EXPECT_EQ(events->LastEventCompletedQuestsCount(), 1);

    events->ResetRewards();
    EXPECT_TRUE(events->Rewards().empty());
    // Emptying the bag leaves the remaining quest number one below the grade count.
    EXPECT_EQ(events->QuestTillGameEventActivate(), event->FinalActivateGradeCount() - 1);
}

}  // namespace

// The field screen's event button when the event runs out on its field.
TEST_F(GameDataEventsTest, TheFieldEventButtonLeadsOutOfAnEndedEventOnce) {
    struct Case {
        bool withRewards;
        int popups;      // rewards popup asked for (without close buttons)
        bool starting;   // the default game is started at once
    };
    for (const Case c : {Case{false, 0, true}, Case{true, 1, false}}) {
        SCOPED_TRACE(c.withRewards);
        At(Local(9, 0));
        rt->logs().Clear();
        events->ActivateGameEvent(EGameMode::VoraZadever);
        // Activation keeps an unclaimed bag, so it is emptied explicitly before the pass decides
        // whether to fill it. Both passes share one event and one log, hence the log is cleared as
        // well.
        events->ResetRewards();
        if (c.withRewards) events->AddRewardsFromEvent({"wood01"});
        auto* go = engine::GameObject::Create("EventButton");
        auto* button = go->AddComponent<game::UIGameEventRewardButton>();
        button->SetGameEventData(event);
        int popups = 0;
        // The handler captures the local counter by reference and is registered under this, so it
        // has to be removed before the pass ends.
        game::UIGameEventRewardsScreen::OnShowRequested().Add(this, [&](bool canClose, bool, bool) {
            EXPECT_FALSE(canClose);
            ++popups;
        });
        rt->Frames(2);
        EXPECT_EQ(popups, 0) << "still running";
        EXPECT_FALSE(button->Opened());

        At(Local(19, 1));  // past the 10 hours
        // Several frames run after the end so that a popup request repeated per frame would push
        // the count above one.
        rt->Frames(3);
        EXPECT_EQ(popups, c.popups);
        EXPECT_TRUE(button->Opened());
        EXPECT_EQ(button->GetGameEventData(), nullptr);
        EXPECT_TRUE(event->SentFinished) << "the end is reported";
        // An empty bag starts the default game directly, while a filled one asks for the popup
        // first and starts nothing yet.
        EXPECT_EQ(rt->logs().Contains("MenuUIManager -> start game"), c.starting);
        if (!c.withRewards) {
            EXPECT_FALSE(event->WaitToClaimRewards);
        }
        game::UIGameEventRewardsScreen::OnShowRequested().Remove(this);
        // The button is destroyed at once so that it cannot react when the next pass sets the
        // clock back and activates the event again.
        engine::GameObject::DestroyImmediate(go);
        rt->Frames(120);  // any start runs out
    }
}
