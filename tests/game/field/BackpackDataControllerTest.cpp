/*
 * Tests the backpack that holds objects taken off the game field: how many cells it has, when it
 * accepts an object, how cells are bought, and how objects leave for the field or for a quest.
 * Each test fills a save record, hands it to a controller with the field store, the price table
 * and the object configuration, and then checks the contents, the notifications and the analytics
 * events. The capacity lives in a preference, apart from the save record that holds the objects.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/config/BackpackConfig.h"
#include "game/core/PrefsManager.h"
#include "game/field/BackpackDataController.h"
#include "game/field/BackpackSaveModel.h"
#include "game/rewards/TutorialData.h"
#include "tests/game/field/RewardFieldFixture.h"

using game::BackpackDataController;
using game::BackpackSaveModel;
using game::EPrefsKey;
using game::ETutorialStep;
using game::FieldObjectCell;
using game::PrefsManager;

namespace {

class BackpackTest : public field_test::RewardFieldTest {
protected:
    // Cells 1..6 free, 7 for 100 coins, 8 for 250.
    game::BackpackConfig prices{{{7, 100}, {8, 250}}};

    // The save record is a local and is gone when this returns, so tests work with the
    // controller's own contents afterwards. The store and the price table are fixture members and
    // outlive the controllers declared in the tests.
    void Init(BackpackDataController& bp, int savedObjects = 0) {
        BackpackSaveModel save;
        for (int i = 0; i < savedObjects; ++i) save.BackpackObjects.push_back(Make("wood01"));
        bp.Initialize(&save, &store, &prices, &bundle->ObjectsConfig());
    }
};

// A stored capacity below the six free cells is raised to 6, so 2 and -5 both give 6. Without a
// stored value, nine saved objects raise it to 9 and all fit. With 8 stored and nine saved the
// preference wins: eight stay and one is displaced.
TEST_F(BackpackTest, CapacityComesFromThePreferenceWithTheTableAndTheSaveAsDefault) {
    struct Case {
        int stored;  // -1: absent
        int saved;
        int expected;
    };
    for (const Case& c : {Case{-1, 0, 6}, Case{-1, 9, 9}, Case{7, 0, 7}, Case{8, 9, 8}, Case{2, 0, 6}, Case{-5, 0, 6}}) {
        // The preference would otherwise carry over from the row before and hide the case where it
        // is absent.
        PrefsManager::DeleteKey(EPrefsKey::backpack_capacity);
        if (c.stored != -1) PrefsManager::SetInt(EPrefsKey::backpack_capacity, c.stored);
        BackpackDataController bp;
        // Until Initialize runs the capacity is 12, whatever is stored.
        EXPECT_EQ(bp.BackpackCapacity, 12);
        Init(bp, c.saved);
        EXPECT_EQ(bp.BackpackCapacity, c.expected) << "stored " << c.stored << " saved " << c.saved;
        // What does not fit is displaced, last saved first out; nothing is dropped.
        EXPECT_EQ(static_cast<int>(bp.Objects().size()), std::min(c.saved, c.expected));
        EXPECT_EQ(static_cast<int>(bp.DisplacedObjects().size()), std::max(0, c.saved - c.expected));
    }
}

TEST_F(BackpackTest, AnEmptyBackpackWaitsForTheTutorialStepAndAFullOneRefuses) {
    BackpackDataController bp;
    Init(bp);
    EXPECT_FALSE(bp.CanAddObject());

    // Objects from an older save: further puts need only a free cell.
    BackpackDataController older;
    Init(older, 1);
    EXPECT_TRUE(older.CanAddObject());

    game::TutorialData::FinishTutorialStep(ETutorialStep::S11_backpack);
    // The same controller accepts now without a second Initialize, so the tutorial step is looked
    // up at each question and not remembered.
    EXPECT_TRUE(bp.CanAddObject());
    std::vector<FieldObjectCell*> added;
    bp.OnAddObject.Add(this, [&](FieldObjectCell* c) { added.push_back(c); });
    // Six puts fill the six free cells. The seventh is refused and leaves no trace, so there are
    // six notifications and six events, not seven.
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(bp.AddObject(Make("wood02")));
    EXPECT_FALSE(bp.CanAddObject());
    EXPECT_FALSE(bp.AddObject(Make("wood02")));
    EXPECT_EQ(bp.Objects().size(), 6u);
    EXPECT_EQ(added.size(), 6u);
    auto puts = Events("backpack_action");
    ASSERT_EQ(puts.size(), 6u);
    EXPECT_EQ(Param(*puts[0], "action"), "put");
    EXPECT_EQ(Param(*puts[0], "item_id"), "wood02");
}

// The price is that of the next cell: 100 at capacity 6 for cell 7, then 250 for cell 8. Each
// purchase is stored in the preference at once. At 8 the table has no further entry, so buying is
// refused, the capacity stays and the price reads 0.
TEST_F(BackpackTest, BuyingCellsStopsAtTheTablesMaximum) {
    BackpackDataController bp;
    Init(bp);
    EXPECT_TRUE(bp.CanBuyCell());
    EXPECT_EQ(bp.BuyCellPrice(), 100);
    EXPECT_TRUE(bp.BuyCell());
    EXPECT_EQ(PrefsManager::GetInt(EPrefsKey::backpack_capacity), 7);
    EXPECT_EQ(bp.BuyCellPrice(), 250);
    EXPECT_TRUE(bp.BuyCell());
    EXPECT_FALSE(bp.CanBuyCell());
    EXPECT_FALSE(bp.BuyCell());
    EXPECT_EQ(bp.BackpackCapacity, 8);
    EXPECT_EQ(PrefsManager::GetInt(EPrefsKey::backpack_capacity), 8);
    EXPECT_EQ(bp.BuyCellPrice(), 0);
}

// All three objects share one id, and the two that must not count come first, so a search that
// simply took the first match would fail.
TEST_F(BackpackTest, QuestQueriesSkipLockedAndUnavailableObjects) {
    BackpackDataController bp;
    BackpackSaveModel save;
    auto usable = Make("wood01");
    auto locked = Make("wood01");
    locked->Active = false;
    auto unavailable = Make("wood01");
    unavailable->Available = false;
    save.BackpackObjects = {locked, unavailable, usable};
    bp.Initialize(&save, &store, &prices, &bundle->ObjectsConfig());

    EXPECT_TRUE(bp.IsObjectActiveInBackPack("wood01"));
    EXPECT_FALSE(bp.IsObjectActiveInBackPack("wood02"));
    EXPECT_EQ(bp.FindObject("wood01"), usable.get());
    EXPECT_EQ(bp.FindObject("wood02"), nullptr);
    // Counting also marks what it counts, and ClearMarks takes the marks off again.
    EXPECT_EQ(bp.CountObjectActiveAndMark("wood01"), 1);
    EXPECT_TRUE(usable->MarkStatus());
    EXPECT_FALSE(locked->MarkStatus());
    EXPECT_FALSE(unavailable->MarkStatus());
    bp.ClearMarks();
    EXPECT_FALSE(usable->MarkStatus());

    std::vector<FieldObjectCell*> removed;
    bp.OnRemoveObject.Add(this, [&](FieldObjectCell* c) { removed.push_back(c); });
    bp.RemoveObjectByQuest(usable.get());
    EXPECT_EQ(removed, std::vector<FieldObjectCell*>{usable.get()});
    EXPECT_FALSE(bp.IsObjectActiveInBackPack("wood01"));
    // A removal by a quest notifies listeners but sends no analytics event, unlike a put or a take
    // by the player.
    EXPECT_TRUE(Events("backpack_action").empty());
}

// A failed move must change nothing: the object stays in the backpack, OnRelease is not raised and
// its listeners stay attached. Only the move that succeeds raises it, and the field store then
// holds the object, so the raw pointer is still valid in the checks after it.
TEST_F(BackpackTest, TakingOutOntoATakenSlotKeepsTheObjectAndItsNotifications) {
    BackpackDataController bp;
    Init(bp, 1);
    FieldObjectCell* obj = bp.Objects().front().get();
    int releases = 0;
    obj->OnRelease.Add(this, [&] { ++releases; });
    Put("wood02", 3, 4);

    EXPECT_FALSE(bp.MoveObjectOnField(obj, {3, 4}));
    EXPECT_EQ(bp.Objects().size(), 1u);
    EXPECT_EQ(releases, 0);
    EXPECT_FALSE(obj->OnRelease.Empty());

    std::vector<FieldObjectCell*> removed;
    bp.OnRemoveObject.Add(this, [&](FieldObjectCell* c) { removed.push_back(c); });
    EXPECT_TRUE(bp.MoveObjectOnField(obj, {2, 4}));
    EXPECT_EQ(releases, 1);
    EXPECT_TRUE(bp.Objects().empty());
    EXPECT_EQ(removed, std::vector<FieldObjectCell*>{obj});
    EXPECT_EQ(store.GetObject(2, 4).get(), obj);
    auto takes = Events("backpack_action");
    // Exactly one event after two tries shows that the refused one was not reported.
    ASSERT_EQ(takes.size(), 1u);
    EXPECT_EQ(Param(*takes[0], "action"), "take");
}

// Without a given slot the object goes to the first empty one. On a full field it stays in the
// backpack; once (0, 0) is freed, that is the only place it can go.
TEST_F(BackpackTest, TakingOutOntoTheFirstEmptySlotNeedsRoom) {
    BackpackDataController bp;
    Init(bp, 1);
    FieldObjectCell* obj = bp.Objects().front().get();
    int appeared = 0;
    obj->OnAppear.Add(this, [&] { ++appeared; });
    FillField(game::FieldSize::Slots);
    bp.MoveObjectOnField(obj);
    EXPECT_EQ(bp.Objects().size(), 1u);

    store.RemoveObjectFromField(store.GetObject(0, 0).get());
    bp.MoveObjectOnField(obj);
    EXPECT_TRUE(bp.Objects().empty());
    EXPECT_EQ(store.GetObject(0, 0).get(), obj);
    EXPECT_EQ(obj->Position(), (std::pair{0, 0}));
}

TEST_F(BackpackTest, TheSaveRecordRoundTripsAndUnknownObjectsStayOutOfPlay) {
    BackpackDataController bp;
    Init(bp, 2);
    const auto j = BackpackSaveModel(&bp).ToJson();
    ASSERT_TRUE(j.contains("bcls"));
    ASSERT_EQ(j["bcls"].size(), 2u);
    EXPECT_EQ(j["bcls"][0]["id"], "wood01");
    // Objects in the backpack have no place on the field, which the record writes as column and
    // row -1.
    EXPECT_EQ(j["bcls"][0]["c"], -1);
    EXPECT_EQ(j["bcls"][0]["r"], -1);
    EXPECT_EQ(BackpackSaveModel(nullptr).BackpackObjects.size(), 0u);

    nlohmann::json doc = nlohmann::json::parse(j.dump());
    // A position in the record is ignored on loading: this object has (-1, -1) again after
    // Initialize.
    doc["bcls"][1]["c"] = 3;
    doc["bcls"][1]["r"] = 2;
    doc["bcls"].push_back({{"id", "gone07"}, {"c", -1}, {"r", -1}});
    doc["bcls"].push_back(42);
    auto read = BackpackSaveModel::FromJson(doc);
    // Unusable entries are dropped at two stages. FromJson rejects 42, which is no object record,
    // but keeps "gone07", so two plus one make three. Initialize then finds no configuration for
    // "gone07" and leaves it out, and two remain.
    EXPECT_EQ(read.BackpackObjects.size(), 3u);
    EXPECT_TRUE(rt->logs().Contains("BackpackSaveModel -> FromJson -> object dropped: '42'"));

    BackpackDataController again;
    again.Initialize(&read, &store, &prices, &bundle->ObjectsConfig());
    ASSERT_EQ(again.Objects().size(), 2u);
    EXPECT_TRUE(again.Objects()[0]->HasModel());
    EXPECT_EQ(again.Objects()[1]->Position(), (std::pair{-1, -1}));
    EXPECT_TRUE(rt->logs().Contains("BackpackDataController -> Initialize -> unknown object"));

    // A document of the wrong shape gives an empty backpack and no error.
    for (const char* bad : {R"([])", R"({"bcls": 5})", R"({"bcls": null})", R"({})"})
        EXPECT_TRUE(BackpackSaveModel::FromJson(nlohmann::json::parse(bad)).BackpackObjects.empty()) << bad;
}

}  // namespace
