/*
 * Checks a single location: its slots, its localization keys, and the older per-location record
 * and flags kept in the preferences. A test usually changes an item, saves it and looks at the raw
 * stored text, or feeds a record to ReadLocationState and compares the resulting state and slots.
 * Reading can do more than copy, since it may complete the location, fill in slots, or lock the
 * location and rewrite its record. The stored keys carry a user prefix, which the fixture fixes so
 * that they can be written out in full.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/prefs/IPrefsStore.h"
#include "game/core/PrefsManager.h"
#include "game/locations/ItemUpgradesCost.h"
#include "game/locations/LocationItem.h"
#include "game/locations/LocationUpgradeItem.h"
#include "tests/support/TestRuntime.h"

using game::ELevelState;
using game::EPrefsKey;
using game::EUpgradeItem;
using game::EUpgradeState;
using game::LocationItem;
using game::LocationStateModel;
using game::LocationUpgradesItems;
using game::PrefsManager;

namespace {

class LocationItemTest : public testing_support::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // With this user id the keys begin with "en_", so location 2 is stored under "en_loc2".
        PrefsManager::SetUserIdProvider([] { return std::string("en"); });
    }
    static std::vector<int> States(const LocationItem& item) {
        std::vector<int> v;
        for (auto slot : LocationUpgradesItems::GetItemKeys())
            v.push_back(static_cast<int>(item.UpgradesItems()->GetStateForItem(slot)));
        return v;
    }
    // This reads the store itself, so the key needs its prefix. The fallback text tells a missing
    // key from one that holds an empty string.
    static std::string Stored(const char* key) { return engine::Runtime::Current().Prefs().GetString(key, "<none>"); }
    // The record's states are optional. Records made here always have a map; the case without one
    // is built directly in its table.
    static LocationStateModel Record(ELevelState state, std::map<EUpgradeItem, EUpgradeState> states) {
        LocationStateModel m;
        m.LocationState = state;
        m.UpgradeStates = std::move(states);
        return m;
    }
};

TEST_F(LocationItemTest, SlotOrderKeysAndStatesOfANewLocation) {
    auto keys = LocationUpgradesItems::GetItemKeys();
    // The order matters beyond this check: saved slot lists have no names in them, so a state is
    // known only by its place.
    EXPECT_EQ(std::vector<EUpgradeItem>(keys.begin(), keys.end()),
              (std::vector<EUpgradeItem>{EUpgradeItem::Environment, EUpgradeItem::First, EUpgradeItem::Second,
                                         EUpgradeItem::Third, EUpgradeItem::Fourth}));
    LocationItem item(3);
    EXPECT_EQ(item.NameLocalizationKey(), "NameLocation_3");
    // The key is built from the number alone, without an item of that location.
    EXPECT_EQ(LocationItem::NameLocalizationKeyByIndex(11), "NameLocation_11");
    EXPECT_EQ(item.DescriptionLocalizationKey(), "DescriptionLocation_3");
    EXPECT_EQ(item.LocationState(), ELevelState::Locked);
    EXPECT_EQ(item.GetProgress(), 0.f);
    item.Upgrade(EUpgradeItem::First, 2);  // the quest completion makes the step, not this
    EXPECT_EQ(States(item), (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(item.ToJson().dump(), R"({"li":3,"up":{"items":[0,0,0,0,0]}})");

    // The parameterless slots record is an empty list: nothing to do, nothing done.
    LocationUpgradesItems empty;
    EXPECT_EQ(empty.Count(), 0);
    // With no slots there is nothing to divide by, and progress is 0 although everything counts as
    // done. The two answers agree only when there are slots.
    EXPECT_EQ(empty.UpgradesProgress(), 0.f);
    EXPECT_TRUE(empty.AllUpgradesAreDone());
    EXPECT_EQ(empty.GetStateForItem(EUpgradeItem::Second), EUpgradeState::Empty);
    empty.SetUpgradeState(EUpgradeItem::Second, EUpgradeState::First);  // logged, not a crash
    EXPECT_EQ(empty.Count(), 0);
    EXPECT_EQ(empty.ToJson().dump(), R"({"items":[]})");
    // Three default records are not three slots: none of them is taken over.
    EXPECT_EQ(LocationUpgradesItems(std::vector<game::LocationUpgradeItemModel>(3)).Count(), 0);
}

TEST_F(LocationItemTest, TheLegacyRecordIsStoredUnderLocWithTheUserPrefix) {
    LocationItem item(2);
    item.UpgradesItems()->SetUpgradeState(EUpgradeItem::Environment, EUpgradeState::Fourth);
    item.UpgradesItems()->SetUpgradeState(EUpgradeItem::First, EUpgradeState::Second);
    item.SaveState();
    // The older form names each slot by its number, Environment being "0", and also stores the
    // location's state, which the newer save form does not have.
    EXPECT_EQ(Stored("en_loc2"),
              R"({"LocationState":0,"UpgradeStates":{"0":4,"1":2,"2":0,"3":0,"4":0}})");
    EXPECT_TRUE(rt->logs().Contains("LocationItem -> SaveProgress -> LocationIndex = 2"));
    EXPECT_EQ(item.LoadProgress(), Stored("en_loc2"));
    EXPECT_TRUE(rt->logs().Contains("LocationItem -> LoadProgress -> LocationIndex = 2"));
    // A location that was never saved gives no value, which differs from an empty text.
    EXPECT_EQ(LocationItem(5).LoadProgress(), std::nullopt);

    // Read back into a fresh location of the same number.
    LocationItem again(2);
    // The dereference relies on the record saved above; for a location without one there would be
    // nothing to read.
    again.ReadLocationState(*again.LoadProgress());
    EXPECT_EQ(States(again), (std::vector<int>{4, 2, 0, 0, 0}));
    EXPECT_TRUE(rt->logs().Contains("LocationItem -> SetState -> LocationIndex = '2' state = 'Locked'"));
}

TEST_F(LocationItemTest, TheLegacyReaderAppliesRecords) {
    using S = EUpgradeState;
    using I = EUpgradeItem;
    struct Case {
        LocationStateModel record;
        ELevelState state;
        std::vector<int> slots;
    };
    // Five entries of Fourth turn Current into Completed, but four of them leave Opened as it was.
    // It works the other way too: a record marked Completed raises all slots to Fourth, even if it
    // lists just First at state 1. A record without states clears the slots.
    const Case cases[] = {
        // Four entries, all Fourth, for five slots: the state stays as read, the missing slot is Empty.
        {Record(ELevelState::Opened, {{I::Environment, S::Fourth}, {I::First, S::Fourth}, {I::Second, S::Fourth},
                                      {I::Third, S::Fourth}}),
         ELevelState::Opened, {4, 4, 4, 4, 0}},
        {Record(ELevelState::Current, {{I::Environment, S::Fourth}, {I::First, S::Fourth}, {I::Second, S::Fourth},
                                       {I::Third, S::Fourth}, {I::Fourth, S::Fourth}}),
         ELevelState::Completed, {4, 4, 4, 4, 4}},
        {Record(ELevelState::Completed, {{I::First, S::First}}), ELevelState::Completed, {4, 4, 4, 4, 4}},
        {Record(ELevelState::Current, {{I::Third, S::Second}}), ELevelState::Current, {0, 0, 0, 2, 0}},
        {LocationStateModel{ELevelState::Opened, std::nullopt}, ELevelState::Opened, {0, 0, 0, 0, 0}},
    };
    for (const auto& k : cases) {
        LocationItem item(1);
        // Slot Second starts at 3, a value no case expects, so a slot left over from before the
        // read would be noticed.
        item.UpgradesItems()->SetUpgradeState(I::Second, S::Third);
        item.ReadLocationState(k.record);
        EXPECT_EQ(item.LocationState(), k.state) << k.record.ToJson().dump();
        EXPECT_EQ(States(item), k.slots) << k.record.ToJson().dump();
    }
}

TEST_F(LocationItemTest, UnreadableLegacyTextLocksAndRewritesTheRecord) {
    // The three kinds of unreadable text are an empty one, broken JSON, and valid JSON that holds
    // no record.
    for (const char* text : {"", "{not json", "null"}) {
        // The record rewritten by the previous pass has the same text, so it must go, or a pass
        // that writes nothing would still succeed.
        engine::Runtime::Current().Prefs().DeleteAll();
        // Clearing here means that the warning count after the loop covers the last text alone.
        rt->logs().Clear();
        LocationItem item(4);
        // The item starts in another state than Locked, so finding it locked afterwards is the
        // work of the read.
        item.SetLocationState(ELevelState::Current);
        item.ReadLocationState(std::string(text));
        EXPECT_EQ(item.LocationState(), ELevelState::Locked) << text;
        EXPECT_EQ(Stored("en_loc4"), R"({"LocationState":0,"UpgradeStates":{"0":0,"1":0,"2":0,"3":0,"4":0}})")
            << text;
    }
    EXPECT_EQ(rt->logs().CountLevel(engine::LogLevel::Warning), 1);  // the parse error of the null record
}

TEST_F(LocationItemTest, PerLocationFlagsStoreTrueAndDeleteFalse) {
    LocationItem item(3);
    EXPECT_FALSE(item.MarkAsCompleted());
    item.SetMarkAsCompleted(true);
    // Both flags are set so that clearing this one later leaves the completed mark for the
    // deletion to remove.
    item.SetShownDontUseStarsForLocation(true);
    EXPECT_TRUE(item.MarkAsCompleted());
    EXPECT_TRUE(item.ShownDontUseStarsForLocation());
    // The location number is part of the key, so another location does not see the mark.
    EXPECT_FALSE(LocationItem(4).MarkAsCompleted());
    EXPECT_TRUE(PrefsManager::HasKey("en_completed_location3"));
    item.SetShownDontUseStarsForLocation(false);
    // A cleared flag has no key at all, and a missing key reads as false.
    EXPECT_FALSE(PrefsManager::HasKey("en_show_dont_use_stars_for_location3"));

    // Saving first gives the deletion a record to remove. It has to take the completed mark along
    // with it.
    item.SaveProgress();
    item.DeleteProgress();
    EXPECT_TRUE(rt->logs().Contains("LocationItem -> DeleteProgress -> LocationIndex = 3"));
    EXPECT_FALSE(item.MarkAsCompleted());
    EXPECT_FALSE(PrefsManager::HasKey("en_completed_location3"));
    EXPECT_FALSE(PrefsManager::HasKey("en_loc3"));
}

TEST_F(LocationItemTest, LegacyCostsAndSlotRecords) {
    game::ItemUpgradesCost cost;
    // Without a cost table every lookup here costs 0, and so does a state that the table does not
    // list, as with Second below.
    EXPECT_EQ(cost.GetCost(EUpgradeState::First), 0);
    cost._upgradesStateCostDictionary = game::UpgradesStateCostDictionary{{EUpgradeState::First, 40}};
    EXPECT_EQ(cost.GetCost(EUpgradeState::First), 40);
    EXPECT_EQ(cost.GetCost(EUpgradeState::Second), 0);

    game::LocationUpgradeItem slot(EUpgradeItem::Third, {});
    EXPECT_EQ(slot.UpgradeItem(), EUpgradeItem::Third);
    // A slot is done at Fourth, the last state; a newly made one is not.
    EXPECT_FALSE(slot.IsDone());
    slot.CurrentUpgradeState = EUpgradeState::Fourth;
    EXPECT_TRUE(slot.IsDone());
}

}  // namespace
