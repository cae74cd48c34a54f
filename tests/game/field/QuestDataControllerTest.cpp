/*
 * Checks which quests are active, which can be completed, and what is saved. The active location
 * quest of a slot follows from the slot's saved state, while side quests come from the save or
 * from conditions met by completed quests. UpdateQuestState compares the active quests with the
 * objects on the field, and the counts and states are read from that result; CompleteQuest records
 * a quest, activates what it unlocks and evaluates it. Tests therefore set the side quest switch
 * and usually the field before Start, and update again after changing the field.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/field/QuestDataFixture.h"

using namespace quest_test;
using game::EUpgradeItem;
using game::EUpgradeState;

namespace {

// Location 1 with slot 0 at state 2, slot 1 at state 1 and the others untouched.
const std::string kSlots21 = R"({"bcls":{"li":1,"up":{"items":[2,1,0,0,0]}}})";

TEST_F(QuestTest, ASaveWithoutCompletedQuestsRebuildsThemFromTheSlots) {
    Start(kSlots21);
    // A slot at state n has completed its quests 0 to n - 1: two for slot 0, one for slot 1 and
    // none for the rest.
    EXPECT_EQ(quests.CompletedQuests(),
              (std::vector<std::string>{LocationQuestId(1, 0, 0), LocationQuestId(1, 0, 1), LocationQuestId(1, 1, 0)}));

    // A saved list, even one the tables do not know, is taken as it is.
    game::LocationDataController l;
    game::QuestDataController q;
    // The same slots would again give three quests, but the saved list takes precedence; the
    // unknown id is only logged.
    StartOn(l, q, kSlots21, R"({"cq":["gone_quest"]})");
    EXPECT_EQ(q.CompletedQuests(), std::vector<std::string>{"gone_quest"});
    EXPECT_TRUE(rt->logs().Contains("completed quest 'gone_quest' is in no table"));
}

TEST_F(QuestTest, EachSlotAsksForTheQuestOfItsStateUpToLevelThree) {
    Start(R"({"bcls":{"li":1,"up":{"items":[2,4,0,3,1]}}})");
    // The state is capped at 3, so slot 1 with state 4 still asks for quest 3. The slot's enum
    // value is used as the index.
    const int expected[] = {2, 3, 0, 3, 1};
    for (auto slot : game::LocationUpgradesItems::GetItemKeys()) {
        const auto* q = quests.ActiveLocationQuest(slot);
        ASSERT_NE(q, nullptr);
        EXPECT_EQ(q->Id, LocationQuestId(1, static_cast<int>(slot), expected[static_cast<int>(slot)]));
    }
    // A location without rows has no active quests.
    EnableSideQuests(false);
    game::LocationDataController l;
    game::QuestDataController q;
    StartOn(l, q, R"({"bcls":{"li":5}})");
    EXPECT_EQ(q.ActiveLocationQuest(EUpgradeItem::First), nullptr);
    EXPECT_TRUE(q.ActiveQuests().empty());
}

TEST_F(QuestTest, RequiredCopiesCountOnlyUsableObjects) {
    // Slot 2 asks for [wood01, wood01].
    Start();
    Put("wood01", 0, 0);
    auto bubble = Put("wood01", 1, 0);
    bubble->SetBubbleState(10.f, game::EInventoryItem::NONE);
    auto inactive = Put("wood01", 2, 0);
    inactive->SetActive(false);
    // Needed after the Put calls, because Start evaluated an empty field.
    quests.UpdateQuestState();
    const std::string id = LocationQuestId(1, 2, 0);
    EXPECT_FALSE(quests.GetQuestState(id));
    // The list has three entries whatever the quest needs, so the third stays false for a quest
    // with two objects. Of the three wood01, only the free and active one counts.
    EXPECT_EQ(quests.GetObjectsStatesForQuest(id), (std::vector<bool>{true, false, false}));

    Put("wood01", 3, 0);
    quests.UpdateQuestState();
    EXPECT_TRUE(quests.GetQuestState(id));
    EXPECT_EQ(quests.GetObjectsStatesForQuest(id), (std::vector<bool>{true, true, false}));
    EXPECT_TRUE(store.GetObject(0, 0)->MarkStatus());  // counted objects carry the quest mark
    EXPECT_FALSE(bubble->MarkStatus());
}

TEST_F(QuestTest, SideQuestsFollowTheRemoteSwitchInTheMainGame) {
    EnableSideQuests(false);
    Put("wood02", 0, 0);
    // side1 is active in the save and its wood02 is on the field, so only the switch can keep it
    // out.
    Start("{}", R"({"aq":["side1"]})");
    EXPECT_TRUE(quests.ActiveSideQuests().empty());
    EXPECT_EQ(quests.SideQuestsCanCompleteCount(), 0);
    EXPECT_FALSE(quests.GetQuestState("side1"));
    // Switched off, the activation evaluates nothing; the root's next re-evaluation does.
    EXPECT_EQ(quests.LocationQuestsCanCompleteCount(), 0);
    quests.UpdateQuestState();
    EXPECT_EQ(quests.LocationQuestsCanCompleteCount(), 1);
    EXPECT_EQ(quests.SideQuestsCanCompleteCount(), 0);
}

TEST_F(QuestTest, SideQuestsSwitchedOnAreActiveOnceTheirConditionsAreMet) {
    EnableSideQuests(true);
    Put("wood02", 0, 0);
    Start();
    ASSERT_EQ(quests.ActiveSideQuests().size(), 1u);  // side2 and side3 wait for their conditions
    EXPECT_EQ(quests.ActiveSideQuests()[0]->Id, "side1");
    EXPECT_EQ(quests.SideQuestsCanCompleteCount(), 1);
    EXPECT_TRUE(quests.AnyQuestCanBeCompleted(true));
}

TEST_F(QuestTest, CompletingAQuestActivatesTheQuestsItUnlocksAndEvaluatesThem) {
    EnableSideQuests(true);
    Put("wood01", 0, 0);
    Put("wood02", 1, 0);
    Start();
    EXPECT_TRUE(quests.NoAnySideQuestDone());
    EXPECT_FALSE(quests.IsQuestAvailable(LocationQuestId(1, 3, 0)));
    // side1 is a condition for both side2 and the quest of slot 3, so one completion has to change
    // both answers.
    quests.CompleteQuest(Quest("side1"));

    std::vector<std::string> active;
    for (const auto* q : quests.ActiveSideQuests()) active.push_back(q->Id);
    EXPECT_EQ(active, std::vector<std::string>{"side2"});
    // The wood02 on the field already satisfies side2; no UpdateQuestState call is needed to see
    // it.
    EXPECT_TRUE(quests.GetQuestState("side2"));  // evaluated in the same call
    EXPECT_FALSE(quests.IsQuestActivated("side1") && quests.GetQuestState("side1"));
    EXPECT_FALSE(quests.NoAnySideQuestDone());
    EXPECT_TRUE(quests.IsQuestAvailable(LocationQuestId(1, 3, 0)));

    // A location quest unlocks side quests too; completing twice records once.
    quests.CompleteQuest(Quest(LocationQuestId(1, 0, 0)));
    quests.CompleteQuest(Quest(LocationQuestId(1, 0, 0)));
    active.clear();
    for (const auto* q : quests.ActiveSideQuests()) active.push_back(q->Id);
    // The location quest added side3 behind side2, so active side quests keep the order in which
    // they were activated.
    EXPECT_EQ(active, (std::vector<std::string>{"side2", "side3"}));
    EXPECT_EQ(std::count(quests.CompletedQuests().begin(), quests.CompletedQuests().end(), LocationQuestId(1, 0, 0)), 1);
}

TEST_F(QuestTest, TheReadyCountAddsEverySlotAndEverySideQuest) {
    EnableSideQuests(true);
    for (auto [id, c] : std::vector<std::pair<std::string, int>>{
             {"wood01", 0}, {"wood01", 1}, {"wood02", 2}, {"wood02", 3}, {"toolbox01", 4}})
        Put(id, c, 0);
    Start();
    // Slots 0, 1, 2, 4 are ready; slot 3 waits for side1 and is not even evaluated.
    EXPECT_EQ(quests.LocationQuestsCanCompleteCount(), 4);
    EXPECT_EQ(quests.SideQuestsCanCompleteCount(), 1);
    EXPECT_EQ(quests.CanCompleteQuestsCount(), 5);
    auto ids = quests.ActiveQuests();
    EXPECT_EQ(std::find(ids.begin(), ids.end(), LocationQuestId(1, 3, 0)), ids.end());
    // Four location quests and side1; slot 3 is left out, not listed as incomplete.
    EXPECT_EQ(ids.size(), 5u);

    store.RemoveObjectFromField(store.GetObject(3, 0).get());
    quests.UpdateQuestState();
    EXPECT_EQ(quests.LocationQuestsCanCompleteCount(), 3);  // slot 4 lost its second wood02
    // The quest asks for wood02, wood01, wood02 in that order. The one wood02 left covers the
    // first entry, so the last is missing.
    EXPECT_EQ(quests.GetObjectsStatesForQuest(LocationQuestId(1, 4, 0)), (std::vector<bool>{true, true, false}));
}

TEST_F(QuestTest, QueriesAboutUnknownOrUnevaluatedQuests) {
    Start();
    EXPECT_EQ(quests.GetQuest("nope"), nullptr);
    EXPECT_FALSE(quests.GetQuestState("nope"));
    // An unknown id gives three false entries instead of an empty list, so callers can index it
    // without checking the size.
    EXPECT_EQ(quests.GetObjectsStatesForQuest("nope"), std::vector<bool>(3, false));
    EXPECT_FALSE(quests.IsQuestAvailable(static_cast<const game::BaseQuestItem*>(nullptr)));
    EXPECT_FALSE(quests.IsQuestAvailable(std::string("nope")));
    EXPECT_FALSE(quests.IsQuestAvailable(std::string("side1")));  // only location quests by id
    EXPECT_TRUE(quests.IsQuestAvailable(std::string(LocationQuestId(1, 0, 0))));
    EXPECT_TRUE(quests.IsQuestActivated(""));
    EXPECT_FALSE(quests.IsQuestActivated("nope"));
    EXPECT_TRUE(quests.IsQuestActivated(LocationQuestId(1, 0, 0)));  // evaluated
    EXPECT_FALSE(quests.CanCompleteAndUpdateQuest(nullptr));
    // A null quest is ignored and nothing is recorded.
    quests.CompleteQuest(nullptr);
    EXPECT_TRUE(quests.CompletedQuests().empty());
    ASSERT_NE(quests.GetQuest("side1"), nullptr);
    EXPECT_EQ(quests.GetQuest("side1")->QuestType(), game::EQuestType::Side);
    EXPECT_EQ(quests.GetQuest(LocationQuestId(1, 2, 1))->QuestType(), game::EQuestType::Location);
}

TEST_F(QuestTest, ObjectsTheActiveQuestsStillNeed) {
    EnableSideQuests(true);
    Start(R"({"bcls":{"li":1,"up":{"items":[4,4,4,4,0]}}})");
    EXPECT_TRUE(quests.HaveObjectInActiveQuests("toolbox01"));
    EXPECT_FALSE(quests.HaveObjectInActiveQuests("coins03"));
    // Nothing on the field: every object of slots 0..4 (slot 3 never evaluated), then of side1 and
    // of side3 (unlocked by the rebuilt completion of slot 0's first quest).
    EXPECT_EQ(quests.GetIncompleteObjetsForActiveQuests(),
              (std::vector<std::string>{"wood01", "wood02", "wood01", "wood01", "toolbox01", "wood02", "wood01",
                                        "wood02", "wood02", "wood01", "wood02"}));
    // Returns the objects of a single quest, the first evaluated one that is not ready, which here
    // is slot 0.
    EXPECT_EQ(quests.GetObjetsForActiveQuest(), std::vector<std::string>{"wood01"});

    Put("wood01", 0, 0);
    Put("wood01", 1, 0);
    Put("wood02", 2, 0);
    quests.UpdateQuestState();
    // Only missing copies are listed: the toolbox01 of slot 3 and the second wood02 of slot 4.
    EXPECT_EQ(quests.GetIncompleteObjetsForActiveQuests(), (std::vector<std::string>{"toolbox01", "wood02"}));
    // The whole list of slot 4's quest, including what is already on the field. Slot 3 comes
    // earlier but is passed over because it is not evaluated.
    EXPECT_EQ(quests.GetObjetsForActiveQuest(), (std::vector<std::string>{"wood02", "wood01", "wood02"}));
    // No UpdateQuestState follows, yet both answers below already count this object. The list is
    // empty although toolbox01 is still missing, since slot 3 does not take part.
    Put("wood02", 3, 0);
    EXPECT_TRUE(quests.GetObjetsForActiveQuest().empty());
    EXPECT_EQ(quests.GetObjectsStatesForQuest(LocationQuestId(1, 4, 0)), (std::vector<bool>{true, true, true}));

    // Without a location nothing is asked for.
    game::LocationDataController l;
    // Declared after the location controller, whose pointer it is given, and so destroyed before
    // it.
    game::QuestDataController q;
    l.Initialize(nullptr, game::EGameMode::VoraZadever);
    q.Initialize(nullptr, &store, nullptr, &l, bundle.get());
    EXPECT_FALSE(q.HaveObjectInActiveQuests("wood01"));
    EXPECT_TRUE(q.GetIncompleteObjetsForActiveQuests().empty());
}

TEST_F(QuestTest, AQuestWithMoreThanThreeObjectsIsReportedAndUsesTheFirstThree) {
    Put("wood01", 0, 0);
    Put("wood02", 1, 0);
    Put("wood01", 2, 0);
    // The first quest of location 2 lists four objects and the field holds three. It counts as
    // ready because the fourth is not checked.
    Start(R"({"bcls":{"li":2}})");
    EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Error, LocationQuestId(2, 0, 0) + " 4 quest > 3"));
    EXPECT_TRUE(quests.GetQuestState(LocationQuestId(2, 0, 0)));
}

TEST_F(QuestTest, TheSaveModelKeepsActiveAndCompletedQuests) {
    EnableSideQuests(true);
    // Unknown and already completed side quests are dropped; bad entries are logged.
    Start("{}", R"({"aq":["side3","nope",null,5,"side1","side3"],"cq":["L1_s0_l0",7]})");
    EXPECT_TRUE(rt->logs().Contains("unknown side quest 'nope' dropped"));
    EXPECT_TRUE(rt->logs().Contains("bad quest id '7' in 'cq' dropped"));
    EXPECT_EQ(game::QuestDataSaveModel(quests).ToJson().dump(), R"({"aq":["side3","side1"],"cq":["L1_s0_l0"]})");

    // side1 moves from the active to the completed list, and side2, which it unlocks, is added
    // after side3.
    quests.CompleteQuest(Quest("side1"));
    EXPECT_EQ(game::QuestDataSaveModel(quests).ToJson().dump(),
              R"({"aq":["side3","side2"],"cq":["L1_s0_l0","side1"]})");

    // An array in place of the document, then members of the wrong type inside a valid one. Both
    // must give empty lists and a logged error.
    for (const char* bad : {R"([])", R"({"aq":"side1","cq":{}})"}) {
        // Without this, errors from the previous round would satisfy the last check.
        rt->logs().Clear();
        auto m = game::QuestDataSaveModel::FromJson(nlohmann::json::parse(bad));
        EXPECT_TRUE(m.ActiveSideQuests.empty() && m.CompletedQuests.empty()) << bad;
        EXPECT_GT(rt->logs().CountLevel(engine::LogLevel::Error), 0) << bad;
    }
}

}  // namespace
