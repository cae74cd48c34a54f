/*
 * Exercises the field store: placing objects, searching for free cells, generating items, loading
 * and saving, and the counts that the game rules ask for. The field has 7 columns and 9 rows, and
 * a slot number is row * 7 + column. Most tests place objects in the fixture's store; those about
 * loading or ownership initialize a second GameFieldDataController, from a save model or an
 * initial layout, and empty or unsubscribe it at the end. Log texts are checked too, because
 * refused and moved objects are reported there.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/config/FieldSize.h"
#include "game/core/AppEventsController.h"
#include "game/core/PrefsManager.h"
#include "game/field/GameFieldSaveModel.h"
#include "tests/game/field/FieldFixture.h"
#include "BuildPaths.h"

using namespace field_test;
using game::FieldObjectCell;
using game::GameFieldDataController;
using game::GameFieldSaveModel;

namespace {

// Strips trailing line ends because dump() writes none, while a text file often ends with one. A
// file that cannot be opened gives an empty string, so the comparison fails instead of throwing.
std::string ReadData(const std::string& name) {
    std::ifstream in(std::string(BRINDLEMOOR_TEST_DATA) + "/field/" + name);
    std::stringstream s;
    s << in.rdbuf();
    std::string text = s.str();
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

TEST_F(FieldTest, NearestSearchWalksOnlyTheEightRays) {
    struct Case { int freeC, freeR, expected; };
    // The search starts at column 3, row 4. Cell (4,4) is next to it, slot 4 * 7 + 4 = 32, and
    // (3,0) is straight up the column, slot 3. Cells (5,5) and (0,8) are off by (2,1) and (-3,4),
    // which is neither straight nor diagonal, so they are not found even though they are free.
    for (auto c : {Case{4, 4, 32}, Case{5, 5, -1}, Case{3, 0, 3}, Case{0, 8, -1}}) {
        // Every case starts from a full field, so the cell removed next is the only free one.
        FillField();
        store.RemoveObjectFromField(store.GetObject(c.freeC, c.freeR).get());
        EXPECT_EQ(store.FindEmptyNearestCell(3, 4, false), c.expected) << c.freeC << "x" << c.freeR;
        store.ClearField();
    }
}

TEST_F(FieldTest, PlacementWithoutASourceLogsAndTheSixtyFourthIsRefused) {
    // Fills slots 0 to 61 and leaves only the last one, column 6 and row 8, for the next
    // placement.
    for (int i = 0; i < game::FieldSize::Slots - 1; ++i)
        Put("wood01", game::FieldSize::Column(i), game::FieldSize::Row(i));
    std::shared_ptr<FieldObjectCell> cell;
    // With a null source there is no cell to search around. That is logged, but the object still
    // gets the remaining free slot.
    EXPECT_TRUE(store.AddObjectOnField("wood02", cell, nullptr, false));
    EXPECT_TRUE(Logged("GameFieldData -> AddObjectOnField -> Cant find nearest empty"));
    EXPECT_EQ(cell->Position(), (std::pair{6, 8}));
    EXPECT_TRUE(store.IsFull());
    EXPECT_FALSE(store.AddObjectOnField("wood02", cell, nullptr, false));
    // The pointer still held the object from the placement before; a refusal must reset it, or the
    // caller would take the old object for the new one.
    EXPECT_EQ(cell, nullptr);
    EXPECT_TRUE(Logged("GameFieldData -> AddObjectOnField -> Field Is Full"));
}

TEST_F(FieldTest, UnknownAndEmptyIdsAreRefusedPlacements) {
    std::shared_ptr<FieldObjectCell> cell;
    EXPECT_FALSE(store.AddObjectOnField("", cell, nullptr, false));
    EXPECT_FALSE(store.AddObjectOnField("no_such_row", cell, nullptr, false));
    // A refused placement leaves nothing behind on the field.
    EXPECT_EQ(store.CountActiveObjects(), 0);
}

TEST_F(FieldTest, AGeneratedItemIsMarkedAndCountedInTheGeneratorsOwnStore) {
    // A second bundle and store, so that an item put into the wrong store shows up in the counts
    // below.
    auto otherBundle = MakeBundle();
    GameFieldDataController other;
    other.Initialize(nullptr, {}, false, otherBundle.get());
    auto gen = std::make_shared<FieldObjectCell>(otherBundle->ObjectsConfig().GetObjectItemById("toolbox01"),
                                                 std::pair{0, 0});
    ASSERT_TRUE(other.TryAddObjectOnField(gen, {0, 0}));
    FieldObjectCell* generated = nullptr;
    FieldObjectCell* source = nullptr;
    // Remembers the new object and its generator as reported by the event, since Activate itself
    // returns only success.
    other.OnObjectGenerated.Add(this, [&](FieldObjectCell* n, FieldObjectCell* s) { generated = n, source = s; });
    EXPECT_TRUE(gen->Activate());
    EXPECT_EQ(other.CountActiveObjects(), 2);
    EXPECT_EQ(store.CountActiveObjects(), 0);
    ASSERT_NE(generated, nullptr);
    EXPECT_EQ(source, gen.get());
    EXPECT_EQ(generated->ObtainType(), game::EObtainType::generate);
    EXPECT_EQ(gen->CurrentCap, 3);
    // Generating an item also opens its chain. Only a lower bound is checked, so the level of the
    // item is left open.
    EXPECT_GE(other.GetMaxOpenedObject("wood"), 1);
    other.ClearField();
    other.Unsubscribe();
}

TEST_F(FieldTest, ANewGameBuildsTheInitialLayout) {
    // The first flag makes an object inactive, the second unavailable. Row c has an id without a
    // config row and row d has column 9, outside 0 to 6, so both are skipped and two objects
    // remain.
    std::vector<game::InitialFieldStateObjectModel> initial{{"a", "wood01", 1, 2, true, false},
                                                            {"b", "toolbox01", 3, 3, false, true},
                                                            {"c", "unknown", 4, 4, false, false},
                                                            {"d", "wood02", 9, 4, false, false}};
    GameFieldDataController s;
    s.Initialize(nullptr, initial, false, bundle.get());
    EXPECT_EQ(s.CountActiveObjects(), 2);
    EXPECT_FALSE(s.GetObject(1, 2)->Active);
    EXPECT_FALSE(s.GetObject(3, 3)->Available);
    EXPECT_EQ(s.CountInitialCellsOnField(), 2);
    EXPECT_EQ(s.LastActiveDate, engine::DateTime::MaxValue());
    s.ClearField();
    s.Unsubscribe();
}

TEST_F(FieldTest, ASavedEmptyFieldStaysEmpty) {
    auto model = GameFieldSaveModel::FromJson(nlohmann::json::parse(R"({"cls":[],"eu":7})"));
    // This layout must be ignored: a save with an empty "cls" is a field the player has cleared,
    // not a new game.
    std::vector<game::InitialFieldStateObjectModel> initial{{"a", "wood01", 1, 2, false, false}};
    GameFieldDataController s;
    s.Initialize(&model, initial, true, bundle.get());
    EXPECT_EQ(s.CountActiveObjects(), 0);
    EXPECT_EQ(s.EnergyUsed(), 7);
    EXPECT_EQ(s.LastActiveDate, engine::DateTime::MaxValue());
    s.Unsubscribe();
}

TEST_F(FieldTest, BadSavedObjectsAreDroppedOrMovedWithALog) {
    // Records are placed in order. The second finds (0,0) taken and moves to (1,0), which the
    // unknown gone_row does not hold. The one at (40,-3) is off the field and gets (2,0), and the
    // plain string is dropped, which leaves three objects.
    auto model = GameFieldSaveModel::FromJson(nlohmann::json::parse(R"({"cls":[
        {"id":"wood01","t":"wood","ot":0,"c":0,"r":0},
        {"id":"wood02","t":"wood","ot":0,"c":0,"r":0},
        {"id":"gone_row","t":"x","ot":0,"c":1,"r":0},
        {"id":"wood02","t":"wood","ot":0,"c":40,"r":-3},
        "not an object"]})"));
    GameFieldDataController s;
    s.Initialize(&model, {}, true, bundle.get());
    EXPECT_EQ(s.CountActiveObjects(), 3);
    EXPECT_EQ(s.GetObject(0, 0)->Id, "wood01");
    EXPECT_EQ(s.GetObject(1, 0)->Id, "wood02");
    EXPECT_EQ(s.GetObject(2, 0)->Id, "wood02");
    EXPECT_EQ(s.FindObject("gone_row", false, false, false), nullptr);
    EXPECT_TRUE(Logged("unknown object '1x0_gone_row' left out of play"));
    EXPECT_TRUE(Logged("bad or taken position of '40x-3_wood02', moved to '2x0_wood02'"));
    s.ClearField();
    s.Unsubscribe();
}

TEST_F(FieldTest, ObjectsWithoutASlotOnAFullFieldAreHandedOn) {
    nlohmann::json cls = nlohmann::json::array();
    for (int i = 0; i < game::FieldSize::Slots; ++i)
        cls.push_back({{"id", "wood01"},
                       {"t", "wood"},
                       {"ot", 0},
                       {"c", game::FieldSize::Column(i)},
                       {"r", game::FieldSize::Row(i)}});
    // The 64th record: its slot is taken and no other is free, so it is kept in DisplacedObjects
    // at position (-1,-1) instead of being lost.
    cls.push_back({{"id", "wood02"}, {"t", "wood"}, {"ot", 0}, {"c", 3}, {"r", 3}});
    auto model = GameFieldSaveModel::FromJson(nlohmann::json{{"cls", cls}});
    GameFieldDataController s;
    s.Initialize(&model, {}, true, bundle.get());
    EXPECT_TRUE(s.IsFull());
    ASSERT_EQ(s.DisplacedObjects().size(), 1u);
    EXPECT_EQ(s.DisplacedObjects()[0]->ToString(), "-1x-1_wood02");
    s.ClearField();
    s.Unsubscribe();
}

TEST_F(FieldTest, TheOldChainPreferenceIsReadOnceAndDeleted) {
    game::PrefsManager::SetInt(game::EPrefsKey::objects_chain_opened, "wood", 4);
    GameFieldSaveModel model;
    model.MaxOpenedChainObjectsDict = {{"wood", 2}, {"toolbox", 1}};
    GameFieldDataController s;
    s.Initialize(&model, {}, true, bundle.get());
    // The preference's 4 wins over the saved 2. A chain without a preference keeps its saved
    // value, and one found in neither place is 0.
    EXPECT_EQ(s.GetMaxOpenedObject("wood"), 4);
    EXPECT_EQ(s.GetMaxOpenedObject("toolbox"), 1);
    EXPECT_EQ(s.GetMaxOpenedObject("auto"), 0);
    EXPECT_FALSE(game::PrefsManager::HasKey(game::EPrefsKey::objects_chain_opened, "wood"));
    s.Unsubscribe();
}

TEST_F(FieldTest, TheSavedFieldMatchesItsGoldenTextAndReadsBackTheSame) {
    Put("toolbox01", 0, 0)->CurrentCap = 2;
    auto locked = Put("wood02", 6, 8);
    locked->SetActive(false);
    store.UnlockedInitialField = true;
    store.WasLevelFinishedSent = false;
    store.LastActiveDate = *engine::DateTime::FromCivil(2026, 3, 5, 14, 7, 9, 45);
    store.SetMaxOpenedObject("wood", 2, false);
    store.ClaimedRewardForChains().insert("wood");
    // Larger than 32 bits can hold, so a narrower type anywhere on the way to the text would
    // change the number.
    store.IncEnergyUsed(12345678901LL);
    const std::string text = GameFieldSaveModel(store).ToJson().dump();
    // Compared as text, so key order and number format are part of the save format; changing
    // either means changing the golden file.
    EXPECT_EQ(text, ReadData("field_save.json"));

    auto model = GameFieldSaveModel::FromJson(nlohmann::json::parse(text));
    GameFieldDataController s;
    s.Initialize(&model, {}, true, bundle.get());
    // Loading and saving again must give the same text, which also covers members without a check
    // of their own.
    EXPECT_EQ(GameFieldSaveModel(s).ToJson().dump(), text);
    s.ClearField();
    s.Unsubscribe();
}

TEST_F(FieldTest, FieldQueriesCountWhatTheRulesAsk) {
    auto gen = Put("toolbox01", 3, 4);
    auto empty = Put("toolbox01", 4, 4);
    // Without charges and still reloading, this one counts as an inactive generator; chest01
    // counts as neither kind.
    empty->CurrentCap = 0;
    empty->ReloadingLeftTime = 25;
    Put("chest01", 0, 0);
    auto bubble = Put("wood01", 2, 4);
    bubble->SetBubbleState(1, EInventoryItem::NONE);
    Put("wood01", 2, 3);
    EXPECT_EQ(store.CountActiveGens(), 1);
    EXPECT_EQ(store.CountInactiveGens(), 1);
    EXPECT_EQ(store.GetMaxRegenTimeInMin(), 25.f);
    EXPECT_EQ(store.CountBoosterAcceleratorGens(*gen), 1);
    // Only the free wood01 is counted, not the one in the bubble. The call also marks what it
    // counts, as the next two checks show.
    EXPECT_EQ(store.CountObjectActiveAndMark("wood01"), 1);
    EXPECT_TRUE(store.GetObject(2, 3)->MarkStatus());
    EXPECT_FALSE(bubble->MarkStatus());
    // Of the eight neighbours of (3,4), three are taken: (4,4), (2,4) and (2,3).
    EXPECT_EQ(store.CountEmptyNearestCell(3, 4), 5);
    EXPECT_EQ(store.CheckCountOfType("toolbox", true), 2);
}

TEST_F(FieldTest, AnEmptiedLastGeneratorPostsAllGensAreEmpty) {
    int posted = 0;
    game::AppEventsController::onHappenedGlobalAction().Add(this, [&](game::EAppEvent e, const std::any&) {
        if (e == game::EAppEvent::AllGensAreEmpty) ++posted;
    });
    auto gen = Put("toolbox01", 0, 0);
    // A single charge, so one activation empties the only generator on the field. That posts the
    // event once and starts the reload.
    gen->CurrentCap = 1;
    EXPECT_TRUE(gen->Activate());
    EXPECT_EQ(posted, 1);
    EXPECT_GT(gen->ReloadingLeftTime, 0.f);
}

}  // namespace
