/*
 * Checks how the player's current location, its five slot states and the list of rewarded
 * locations are read from a save, changed and written back. Most tests turn JSON text into a save
 * model, initialize a controller from it and then compare the controller's answers, or the JSON it
 * saves, with the expected ones. The game mode matters as much as the save: in the event mode used
 * here the controller has no location at all. Slot states are compared as plain numbers, 0 for
 * Empty up to 4 for Fourth, in the order of the slot keys.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/field/LocationDataSaveModel.h"
#include "game/locations/LocationDataController.h"
#include "game/online/AnalyticsController.h"
#include "tests/support/TestRuntime.h"

using game::EGameMode;
using game::EUpgradeItem;
using game::EUpgradeState;
using game::LocationDataController;
using game::LocationDataSaveModel;
using game::LocationUpgradesItems;

namespace {

// The helpers turn text into a controller and a controller back into numbers or text, so that a
// test reads as input and expected output.
class LocationDataTest : public testing_support::RuntimeTest {
protected:
    // A controller read from the text of an "ld" member.
    LocationDataController Load(const std::string& ld, EGameMode mode = EGameMode::Default) {
        // The text must be valid JSON, because the parser throws otherwise. The bad records tested
        // below are therefore well-formed documents with wrong contents. The model ends with this
        // function, so the returned controller must hold on to what it needs by itself.
        auto model = LocationDataSaveModel::FromJson(nlohmann::json::parse(ld));
        LocationDataController c;
        c.Initialize(&model, mode);
        return c;
    }
    // The numbers follow the key order: Environment, First, Second, Third, Fourth. The current
    // item is used without a check, so this must not be called on a controller in an event mode,
    // where it is null.
    static std::vector<int> States(const LocationDataController& c) {
        std::vector<int> v;
        for (auto slot : LocationUpgradesItems::GetItemKeys())
            v.push_back(static_cast<int>(c.CurrentLocationItem()->UpgradesItems()->GetStateForItem(slot)));
        return v;
    }
    // The JSON library keeps object keys sorted and dumps without spaces, so the result can be
    // compared as an exact string.
    static std::string Saved(const LocationDataController& c) { return LocationDataSaveModel(c).ToJson().dump(); }
    bool Logged(const std::string& text) { return rt->logs().Contains(text); }
};

TEST_F(LocationDataTest, FirstStartIsLocationOneWithFiveEmptySlots) {
    LocationDataController c;
    // A null model stands for a player without a save.
    c.Initialize(nullptr, EGameMode::Default);
    ASSERT_TRUE(c.HaveLocation());
    EXPECT_EQ(c.CurrentLocationId(), 1);
    EXPECT_EQ(States(c), (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(c.CurrentLocationItem()->UpgradesItems()->UpgradesProgress(), 0.f);
    EXPECT_EQ(c.CurrentLocationNameEng(), "garden");
    EXPECT_FALSE(c.AnyRewardForLocation());
    EXPECT_TRUE(c.GotRewardLocations().empty());
    EXPECT_EQ(Saved(c), R"({"bcls":{"li":1,"up":{"items":[0,0,0,0,0]}},"grfl":[]})");
}

TEST_F(LocationDataTest, TwentySlotStepsFinishTheLocation) {
    LocationDataController c;
    c.Initialize(nullptr, EGameMode::Default);
    // The pointer belongs to the current location's item and is good here because the location
    // does not change during the test.
    auto* slots = c.CurrentLocationItem()->UpgradesItems();
    float lastProgress = 0.f;
    // Four rounds over five slots make the twenty steps. Before each one, the twentieth included,
    // the location must still count as unfinished, and after each one the progress must have
    // grown.
    for (int step = 0; step < 4; ++step) {
        for (auto slot : LocationUpgradesItems::GetItemKeys()) {
            EXPECT_FALSE(c.CurrentLocationItem()->IsFullComplete());
            // The quest completion raises a slot from its own state.
            auto s = slots->GetStateForItem(slot);
            slots->SetUpgradeState(slot, static_cast<EUpgradeState>(static_cast<int>(s) + 1));
            EXPECT_GT(slots->UpgradesProgress(), lastProgress);
            lastProgress = slots->UpgradesProgress();
        }
    }
    EXPECT_EQ(States(c), (std::vector<int>{4, 4, 4, 4, 4}));
    EXPECT_EQ(slots->UpgradedCount(), 20);
    EXPECT_FLOAT_EQ(slots->UpgradesProgress(), 1.f);
    EXPECT_TRUE(slots->AllUpgradesAreDone());
    EXPECT_TRUE(c.CurrentLocationItem()->IsFullComplete());
}

TEST_F(LocationDataTest, TheSaveFormReadsAndWritesBackUnchanged) {
    // The keys are written in sorted order and without spaces, so saving can reproduce this text
    // exactly.
    const std::string ld = R"({"bcls":{"li":3,"up":{"items":[4,2,0,0,0]}},"grfl":[1,2]})";
    auto c = Load(ld);
    EXPECT_EQ(c.CurrentLocationId(), 3);
    EXPECT_EQ(c.CurrentLocationNameEng(), "camping");
    // Progress is steps done out of all steps: 4 + 2 = 6 of 20, which is 0.3.
    EXPECT_FLOAT_EQ(c.CurrentLocationItem()->UpgradesItems()->UpgradesProgress(), 0.3f);
    // The save form has no member for the location's state, so it keeps the value of a new item.
    EXPECT_EQ(c.CurrentLocationItem()->LocationState(), game::ELevelState::Locked);
    EXPECT_EQ(Saved(c), ld);
    EXPECT_EQ(rt->logs().CountLevel(engine::LogLevel::Error), 0);
}

TEST_F(LocationDataTest, AnEventModeHasNoLocationAndSavesNulls) {
    // The text is the one that loads as location 3 in the main game. Only the mode differs, and it
    // outweighs the save.
    auto c = Load(R"({"bcls":{"li":3,"up":{"items":[4,2,0,0,0]}},"grfl":[1,2]})", EGameMode::VoraZadever);
    EXPECT_EQ(c.CurrentLocationItem(), nullptr);
    EXPECT_EQ(c.CurrentLocationId(), -1);
    EXPECT_FALSE(c.HaveLocation());
    EXPECT_FALSE(c.IsLastLoc());
    EXPECT_FALSE(c.AnyRewardForLocation());
    // Location 0 would count as an earlier one if there were a current location; without one no
    // quest passes.
    EXPECT_FALSE(c.CheckQuestStatus(0, EUpgradeItem::Environment, EUpgradeState::Empty));
    EXPECT_EQ(c.CurrentLocationNameEng(), "none");
    EXPECT_EQ(Saved(c), R"({"bcls":null,"grfl":null})");
    // And a document written that way reads back as a first start of the main game.
    auto d = Load(R"({"bcls":null,"grfl":null})");
    EXPECT_EQ(d.CurrentLocationId(), 1);
    EXPECT_TRUE(d.GotRewardLocations().empty());
}

TEST_F(LocationDataTest, IncLocationStartsTheNextLocationEmpty) {
    struct Case { int from; int to; bool last; const char* name; };
    // Being last is a match with one number, not a limit: 7 to 8 reaches the last location, while
    // 8 to 9 goes past it, is no longer last and has no name.
    for (auto k : {Case{1, 2, false, "foodtruck"}, Case{7, 8, true, "hotel"}, Case{8, 9, false, "none"}}) {
        // The old location is saved with all slots finished, so any state carried over to the next
        // one would show.
        auto c = Load(R"({"bcls":{"li":)" + std::to_string(k.from) + R"(,"up":{"items":[4,4,4,4,4]}}})");
        c.IncLocation();
        EXPECT_EQ(c.CurrentLocationId(), k.to) << k.from;
        EXPECT_EQ(c.IsLastLoc(), k.last) << k.from;
        EXPECT_EQ(c.CurrentLocationNameEng(), k.name) << k.from;
        EXPECT_EQ(States(c), (std::vector<int>{0, 0, 0, 0, 0})) << k.from;
    }
    LocationDataController none;
    none.Initialize(nullptr, EGameMode::VoraZadever);
    // Without a location the id is -1, so one step up gives 0, and from then on there is a
    // location even in the event mode.
    none.IncLocation();
    EXPECT_EQ(none.CurrentLocationId(), 0);
    EXPECT_TRUE(none.HaveLocation());
}

TEST_F(LocationDataTest, StoryRewardsOfEarlierLocations) {
    struct Case { int location; std::vector<int> rewarded; bool anyMissing; };
    // A reward is missing when any location below the current one is not in the list. At 4 with
    // {1, 3} location 2 is missing; {3, 2, 1, 4} lacks nothing, whatever its order. At 2 with {2}
    // the current location's own reward does not make up for location 1.
    for (const auto& k : {Case{1, {}, false}, Case{4, {1, 3}, true}, Case{4, {1, 2, 3}, false}, Case{4, {3, 2, 1, 4}, false},
                          Case{2, {2}, true}}) {
        LocationDataSaveModel model;
        model.LocationItem = std::make_shared<game::LocationItem>(k.location);
        model.GotRewardsForLocations = k.rewarded;
        LocationDataController c;
        c.Initialize(&model, EGameMode::Default);
        EXPECT_EQ(c.AnyRewardForLocation(), k.anyMissing) << k.location << " " << k.rewarded.size();
    }
    LocationDataController c;
    c.Initialize(nullptr, EGameMode::Default);
    // Recording the same location twice must leave a single entry.
    c.GotRewardFoLocation(2);
    c.GotRewardFoLocation(2);
    EXPECT_EQ(c.GotRewardLocations(), std::vector<int>{2});
    EXPECT_TRUE(c.GotRewardForLocation(2));
    EXPECT_FALSE(c.GotRewardForLocation(1));
}

TEST_F(LocationDataTest, CheckQuestStatusComparesWithTheCurrentLocationAndSlot) {
    // The current location is 3 with slot First at state 2. A step at this location counts as
    // passed only when its state is below the slot's: 1 is, 2 is not. Slot Second stands at 0, so
    // not even Empty is below it.
    auto c = Load(R"({"bcls":{"li":3,"up":{"items":[4,2,0,0,0]}}})");
    EXPECT_TRUE(c.CheckQuestStatus(2, EUpgradeItem::Third, EUpgradeState::Fourth));   // an earlier location
    EXPECT_TRUE(c.CheckQuestStatus(3, EUpgradeItem::First, EUpgradeState::First));    // below the slot's state
    EXPECT_FALSE(c.CheckQuestStatus(3, EUpgradeItem::First, EUpgradeState::Second));  // the slot's own step
    EXPECT_FALSE(c.CheckQuestStatus(3, EUpgradeItem::Second, EUpgradeState::Empty));
}

TEST_F(LocationDataTest, BadLocationRecordsAreRepairedAndLogged) {
    struct Case {
        const char* ld;
        int location;
        std::vector<int> states;
        std::vector<int> rewarded;
        const char* log;  // null: nothing logged as an error
    };
    // A short slot list is filled up with 0 and a long one cut to five. A state out of range goes
    // to the nearest end, -1 to 0 and 7 to 4, while "x" and 2.5 become 0. A bad location number
    // falls back to 1 but keeps the slots that came with it. A missing 'up' beside a good number
    // passes silently, whereas a null one is logged. Bad entries among the rewards are dropped one
    // by one: [1,"2",3.5,3] leaves {1, 3}.
    const Case cases[] = {
        {R"({"bcls":{"li":2,"up":{"items":[4,2]}}})", 2, {4, 2, 0, 0, 0}, {}, "location 2 had 2 slots"},
        {R"({"bcls":{"li":2,"up":{"items":[]}}})", 2, {0, 0, 0, 0, 0}, {}, "location 2 had 0 slots"},
        {R"({"bcls":{"li":2,"up":{}}})", 2, {0, 0, 0, 0, 0}, {}, "location 2 had 0 slots"},
        {R"({"bcls":{"li":2,"up":{"items":null}}})", 2, {0, 0, 0, 0, 0}, {}, "location 2 had 0 slots"},
        {R"({"bcls":{"li":2,"up":{"items":[1,1,1,1,1,1]}}})", 2, {1, 1, 1, 1, 1}, {}, "kept the first 5"},
        {R"({"bcls":{"li":2,"up":{"items":[-1,7,"x",2.5,3]}}})", 2, {0, 4, 0, 0, 3}, {}, "bad state '7' of slot 1"},
        {R"({"bcls":{"up":{"items":[1,2,3,4,0]}}})", 1, {1, 2, 3, 4, 0}, {}, "missing or bad 'li'"},
        {R"({"bcls":{"li":"5","up":{"items":[1,2,3,4,0]}}})", 1, {1, 2, 3, 4, 0}, {}, "missing or bad 'li'"},
        {R"({"bcls":{"li":-3}})", 1, {0, 0, 0, 0, 0}, {}, "bad 'li' '-3'"},
        {R"({"bcls":{"li":6}})", 6, {0, 0, 0, 0, 0}, {}, nullptr},
        {R"({"bcls":{"li":6,"up":null}})", 6, {0, 0, 0, 0, 0}, {}, "bad 'up' 'null' of location 6"},
        {R"({"bcls":[1,2],"grfl":[1,"2",3.5,3]})", 1, {0, 0, 0, 0, 0}, {1, 3}, "bad rewarded location '\"2\"'"},
        {R"({"bcls":{"li":4},"grfl":{"1":true}})", 4, {0, 0, 0, 0, 0}, {}, "'grfl' is not a list"},
        {R"({})", 1, {0, 0, 0, 0, 0}, {}, nullptr},
        {R"([])", 1, {0, 0, 0, 0, 0}, {}, "not an object, no location data"},
    };
    for (const auto& k : cases) {
        // Errors logged for an earlier case would otherwise satisfy this one's search or spoil its
        // count of zero.
        rt->logs().Clear();
        auto c = Load(k.ld);
        ASSERT_TRUE(c.HaveLocation()) << k.ld;
        EXPECT_EQ(c.CurrentLocationId(), k.location) << k.ld;
        EXPECT_EQ(States(c), k.states) << k.ld;
        EXPECT_EQ(c.GotRewardLocations(), k.rewarded) << k.ld;
        if (k.log)
            EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Error, k.log)) << k.ld;
        else
            EXPECT_EQ(rt->logs().CountLevel(engine::LogLevel::Error), 0) << k.ld;
        // Whatever was read, the next save has the sound form.
        auto again = Load(Saved(c));
        EXPECT_EQ(States(again), k.states) << k.ld;
    }
}

TEST_F(LocationDataTest, CompletedQuestsComeFromThePlayerStatistics) {
    // The count lives in the shared player statistics and not in a controller, so it is set there.
    // The wanted number itself is enough: 6 completed quests meet 6 but not 7.
    game::AnalyticsController::AdditionalData().SetQuestCountCompleted(6);
    EXPECT_EQ(LocationDataController::QuestCountCompleted(), 6);
    EXPECT_TRUE(LocationDataController::CheckNumberOfCompletedQuests(6));
    EXPECT_FALSE(LocationDataController::CheckNumberOfCompletedQuests(7));
}

}  // namespace
