/*
 * Exercises a single field object: its saved JSON form, the repair of loaded state, capacity and
 * reload timers, drawing from the weighted bag, bubbles, feeding, boosters and merging. Some tests
 * build a cell directly on a row, while those that need neighbours, placement or removal go
 * through the store with Put. Time moves only when a test calls OnUpdate with the minutes elapsed
 * and a flag for an active booster. Many tests write the cell's public fields first to reach a
 * state at once instead of playing up to it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/core/GameStateController.h"
#include "game/core/PrefsManager.h"
#include "tests/game/field/FieldFixture.h"
#include "BuildPaths.h"

using namespace field_test;
using game::FieldObjectCell;

namespace {

// Strips trailing line ends, since a data file may end with one while dump() does not. A file that
// cannot be opened reads as empty text, so the comparison fails instead of throwing.
std::string ReadData(const std::string& name) {
    std::ifstream in(std::string(BRINDLEMOOR_TEST_DATA) + "/field/" + name);
    std::stringstream s;
    s << in.rdbuf();
    std::string text = s.str();
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

// Members at their defaults are left out of the text, so reading it back has to restore them: -1
// stands for no reload, and Active and Available come back true.
TEST_F(FieldTest, AnInstanceAtItsDefaultsWritesOnlyTheAlwaysMembers) {
    FieldObjectCell cell(RowOf("wood01"), std::pair{2, 3});
    EXPECT_EQ(cell.ToJson().dump(), R"({"id":"wood01","t":"wood","ot":0,"c":2,"r":3})");
    FieldObjectCell back;
    ASSERT_TRUE(back.FromJson(nlohmann::json::parse(cell.ToJson().dump())));
    EXPECT_EQ(back.ReloadingLeftTime, -1.f);
    EXPECT_TRUE(back.Active);
    EXPECT_TRUE(back.Available);
    EXPECT_EQ(back.Position(), (std::pair{2, 3}));
}

TEST_F(FieldTest, ABusyInstanceMatchesItsGoldenTextAndReadsBack) {
    // The row needs feed groups so that the feed counters set below have something to index.
    FieldObjectCell cell(RowOf("feeder01"), std::pair{6, 8});
    cell.CurrentCap = 2;
    cell.GeneratedCount = 3;
    cell.ReloadingLeftTime = 12.5f;
    cell.PassiveCapReloadingTime = 0.1f;
    cell.SetActive(false);
    cell.Available = false;
    cell.SetBubbleState(1.f, EInventoryItem::GEM);
    cell.SetInitialIfInactive();
    cell.FeedStates()[0] = 1;
    cell.SetObtainType(game::EObtainType::generate);
    cell.GenState() = {1, 0};
    const std::string text = cell.ToJson().dump();
    EXPECT_EQ(text, ReadData("instance_busy.json"));

    FieldObjectCell back;
    ASSERT_TRUE(back.FromJson(nlohmann::json::parse(text)));
    // Reading JSON does not need the row; it is attached here, before the cell is written again,
    // and the second text must equal the first.
    back.SetModel(RowOf("feeder01"));
    EXPECT_EQ(back.ToJson().dump(), text);
    EXPECT_FALSE(back.Active);
    // Exact comparison on purpose: 0.1f has to survive the trip through text without drifting.
    EXPECT_EQ(back.PassiveCapReloadingTime, 0.1f);
}

// One bad member must not cost the whole object. Negative numbers, wrong types and unknown enum
// values each fall back on their own, and the object still loads.
TEST_F(FieldTest, BadMembersReadAsDefaultsWithALog) {
    FieldObjectCell cell;
    ASSERT_TRUE(cell.FromJson(nlohmann::json::parse(
        R"({"id":"wood01","t":"wood","cc":-4,"gc":"x","prt":-1,"bt":-2,"fs":[1,-3,"a"],"fgi":-1,"ot":77,"bi":5,"c":1,"r":1})")));
    EXPECT_EQ(cell.CurrentCap, 0);
    EXPECT_EQ(cell.GeneratedCount, 0);
    EXPECT_EQ(cell.PassiveCapReloadingTime, 0.f);
    EXPECT_EQ(cell.BubbleTime(), 0.f);
    // Bad counters become 0 in place rather than being dropped, so the later ones keep their
    // index: [1,-3,"a"] reads as [1,0,0].
    EXPECT_EQ(*cell.RawFeedStates(), (std::vector<int32_t>{1, 0, 0}));
    EXPECT_EQ(cell.FeedGroupIndex(), 0);
    EXPECT_EQ(cell.ObtainType(), game::EObtainType::none);
    EXPECT_EQ(cell.BubbleInventoryItem, EInventoryItem::NONE);
    EXPECT_TRUE(Logged("negative 'cc' of 'wood01'"));
    // Only a root that is not a JSON object is refused outright.
    EXPECT_FALSE(FieldObjectCell().FromJson(nlohmann::json::parse(R"([1,2])")));
}

// The repairs depend on the kind of object, so they are checked after SetModel has attached the
// row, not after FromJson. Negative rlt in the expectations means that no reload is running.
TEST_F(FieldTest, LoadingRepairsTimerStates) {
    struct Case { const char* json; float rlt; int cap; float prt; };
    for (auto c : {// a manual generator that saved passive time starts a full reload
                   // Capacity 1 is below the full 4 and no reload was saved, so the whole 60
                   // minutes start and the 2 passive minutes are dropped.
                   Case{R"({"id":"toolbox01","t":"toolbox","cc":1,"prt":2,"ot":0,"c":0,"r":0})", 60, 1, 0},
                   // an automatic generator's reload ends with full capacity
                   Case{R"({"id":"auto01","t":"auto","rlt":7,"ot":0,"c":0,"r":0})", -1, 1, 0},
                   // a feedable object not fully fed has no reload
                   Case{R"({"id":"feeder02","t":"feeder","rlt":7,"fs":[0],"ot":0,"c":0,"r":0})", -1, 0, 0}}) {
        FieldObjectCell cell;
        ASSERT_TRUE(cell.FromJson(nlohmann::json::parse(c.json)));
        cell.SetModel(RowOf(cell.Id));
        EXPECT_EQ(cell.ReloadingLeftTime, c.rlt) << c.json;
        EXPECT_EQ(cell.CurrentCap, c.cap) << c.json;
        EXPECT_EQ(cell.PassiveCapReloadingTime, c.prt) << c.json;
    }
}

// Manual generators and boxes start full, while chests, automatic generators and feedable objects
// start empty. The box is marked AutoGen too, so that flag alone does not decide it.
TEST_F(FieldTest, StartingCapacityFollowsTheKindOfObject) {
    struct Case { const char* id; int cap; };
    for (auto c : {Case{"toolbox01", 4}, Case{"chest01", 0}, Case{"auto01", 0}, Case{"feeder02", 0}, Case{"box01", 2}}) {
        FieldObjectCell cell(RowOf(c.id), std::pair{0, 0});
        EXPECT_EQ(cell.CurrentCap, c.cap) << c.id;
    }
}

// While the preference is unset the choice is fixed: index 2, or the last group when there are
// fewer. Building the first cell sets the preference, which makes later choices vary.
TEST_F(FieldTest, TheFirstFeedableTakesTheThirdGroupOrTheLast) {
    FieldObjectCell first(RowOf("feeder01"), std::pair{0, 0});
    EXPECT_EQ(first.FeedGroupIndex(), 2);
    EXPECT_TRUE(game::PrefsManager::GetBool(game::EPrefsKey::first_feeded_gen_state));
    // Cleared again so that the two-group row also counts as the first feedable.
    game::PrefsManager::SetBool(game::EPrefsKey::first_feeded_gen_state, false);
    FieldObjectCell twoGroups(RowOf("feeder02"), std::pair{0, 0});
    EXPECT_EQ(twoGroups.FeedGroupIndex(), 1);
    // The group varies from here on, so the loop checks the range 0 to 2 and not a particular
    // value.
    for (int i = 0; i < 20; ++i) {
        FieldObjectCell later(RowOf("feeder01"), std::pair{0, 0});
        EXPECT_GE(later.FeedGroupIndex(), 0);
        EXPECT_LT(later.FeedGroupIndex(), 3);
    }
}

TEST_F(FieldTest, TheBagIsDrawnWithoutReplacementThenRefilled) {
    FieldObjectCell gen(RowOf("toolbox01"), std::pair{0, 0});
    std::map<std::string, int> seen;
    // Three draws use up the bag {2, 1} exactly, so the totals are certain although the order is
    // random.
    for (int i = 0; i < 3; ++i) ++seen[gen.GenerateObject(nullptr)];
    EXPECT_EQ(seen["wood01"], 2);
    EXPECT_EQ(seen["wood02"], 1);
    EXPECT_EQ(gen.GenState(), (std::vector<int32_t>{0, 0}));
    // The fourth draw finds an empty bag, refills it to 3 and takes one, which leaves 2.
    EXPECT_FALSE(gen.GenerateObject(nullptr).empty());
    int left = 0;
    for (int v : gen.GenState()) left += v;
    EXPECT_EQ(left, 2);
    // A saved bag of another length starts over.
    gen.GenState() = {5};
    gen.CheckAndCreateGenState();
    EXPECT_EQ(gen.GenState(), (std::vector<int32_t>{2, 1}));
}

TEST_F(FieldTest, ARowWithNothingToDrawPlacesNothing) {
    ObjectItemModel empty = *RowOf("toolbox01");
    // With all weights at zero even a refilled bag has nothing to give. Activation must then fail
    // without spending any of the 4 uses.
    empty.ProbabilityArray = {0, 0};
    auto gen = std::make_shared<FieldObjectCell>(&empty, std::pair{0, 0});
    ASSERT_TRUE(store.TryAddObjectOnField(gen, {0, 0}));
    EXPECT_FALSE(gen->Activate());
    EXPECT_TRUE(Logged("ERROR 'toolbox01' cant generate object"));
    EXPECT_EQ(gen->CurrentCap, 4);
    EXPECT_EQ(store.CountActiveObjects(), 1);
}

TEST_F(FieldTest, EachUseSpendsOneEvenWithoutAPassiveRefillBound) {
    // The shipped generators, boxes and chests name no refill bound ("maxcap_size"): a use still
    // spends one, and only the last one empties the object.
    struct Case {
        const char* id;
        int uses;
    };
    for (const Case c : {Case{"toolbox01", 4}, Case{"box01", 2}}) {
        SCOPED_TRACE(c.id);
        ObjectItemModel row = *RowOf(c.id);
        // Zero means that no bound is named; clamping to it would empty the object on its first
        // use.
        row.MaxCapSize = 0;
        FieldObjectCell cell(&row, std::pair{0, 0});
        ASSERT_EQ(cell.CurrentCap, c.uses);
        cell.ReduceCap(1);
        EXPECT_EQ(cell.CurrentCap, c.uses - 1);
    }
    ObjectItemModel row = *RowOf("toolbox01");
    row.MaxCapSize = 0;
    FieldObjectCell gen(&row, std::pair{0, 0});
    for (int i = 0; i < 4; ++i) gen.ReduceCap(1);
    EXPECT_EQ(gen.CurrentCap, 0);
    EXPECT_GT(gen.ReloadingLeftTime, 0.f) << "empty: the reload starts";
}

// Of the 5 minutes, 3 finish the reload and the other 2 go to the passive timer. They are short of
// the 5-minute passive step, so capacity stays at 4.
TEST_F(FieldTest, ReloadOvershootCarriesIntoThePassiveTimer) {
    auto gen = Put("toolbox01", 3, 3);
    gen->CurrentCap = 0;
    gen->ReloadingLeftTime = 3;
    gen->OnUpdate(5, false);
    EXPECT_EQ(gen->CurrentCap, 4);
    EXPECT_FLOAT_EQ(gen->PassiveCapReloadingTime, 2.f);
    EXPECT_LE(gen->ReloadingLeftTime, 0.f);
}

TEST_F(FieldTest, ABoosterHalvesAReloadButNotAChests) {
    auto gen = Put("toolbox01", 0, 0);
    auto chest = Put("chest01", 1, 0);
    gen->CurrentCap = 0;
    gen->ReloadingLeftTime = 60;
    chest->ReloadingLeftTime = 60;
    // Thirty ticks of one minute with the booster on count as 60 for the generator but as 30 for
    // the chest, which still has 30 to go.
    for (int i = 0; i < 30; ++i) {
        gen->OnUpdate(1, true);
        chest->OnUpdate(1, true);
    }
    EXPECT_EQ(gen->CurrentCap, 4);
    EXPECT_EQ(chest->CurrentCap, 0);
    EXPECT_FLOAT_EQ(chest->ReloadingLeftTime, 30.f);
}

TEST_F(FieldTest, PassiveRefillStopsAtTheMaximumInOnePass) {
    auto gen = Put("toolbox01", 0, 0);
    gen->CurrentCap = 7;
    // Thirty minutes hold six steps of 5, which would give 13; the count stops at 10 and the
    // leftover time is discarded.
    gen->OnUpdate(30, false);
    EXPECT_EQ(gen->CurrentCap, 10);
    EXPECT_EQ(gen->PassiveCapReloadingTime, 0.f);
    // Thirty days away cost the same single step.
    gen->CurrentCap = 1;
    gen->OnUpdate(30 * 24 * 60, false);
    EXPECT_EQ(gen->CurrentCap, 10);
}

TEST_F(FieldTest, AnAutomaticGeneratorNeverOutgrowsItsFreeNeighbours) {
    game::GameStateController::Instance()->InGame.SetValue(false, false);
    auto gen = Put("auto01", 0, 0);  // corner: three neighbours
    Put("wood01", 1, 1);
    gen->CurrentCap = 0;
    // A hundred minutes hold ten steps of 10 and the row's own bound is 5, yet the corner position
    // keeps the count at 3.
    gen->OnUpdate(100, false);
    EXPECT_EQ(gen->CurrentCap, 3);
}

TEST_F(FieldTest, ACornerAutomaticGeneratorWithTakenNeighboursPlacesNothing) {
    game::GameStateController::Instance()->InGame.SetValue(true, false);
    auto gen = Put("auto01", 0, 0);
    Put("wood01", 1, 0);
    Put("wood01", 0, 1);
    Put("wood01", 1, 1);
    gen->CurrentCap = 1;
    // With nowhere to place its object the generator keeps its one charge, and the field still
    // holds itself and the three neighbours.
    EXPECT_FALSE(gen->Activate());
    EXPECT_EQ(gen->CurrentCap, 1);
    EXPECT_EQ(store.CountActiveObjects(), 4);
}

TEST_F(FieldTest, BubblesBurstWhenTheirLifeRunsOutEvenAtExactlyZero) {
    struct Case { float life, tick; bool pause, bursts; };
    // Life 1 bursts after 2 minutes and after exactly 1, and survives half a minute. A paused
    // bubble does not age, even over 5 minutes.
    for (auto c : {Case{1, 2, false, true}, Case{1, 1, false, true}, Case{1, 0.5f, false, false}, Case{1, 5, true, false}}) {
        auto bubble = Put("wood02", 3, 4);
        bubble->SetBubbleState(c.life, EInventoryItem::NONE);
        bubble->PauseBubble = c.pause;
        bubble->OnUpdate(c.tick, false);
        EXPECT_EQ(store.GetObject(3, 4) == nullptr, c.bursts) << c.life << " " << c.tick;
        // A burst copy bubble leaves coins next to it.
        EXPECT_EQ(store.FindObject("coins03", false, false, false) != nullptr, c.bursts);
        // Frees the slot for the next case and removes the coins, which would otherwise be found
        // again.
        store.ClearField();
    }
}

TEST_F(FieldTest, SpeedUpPriceStartsAtOneGem) {
    auto gen = Put("toolbox01", 0, 0);
    gen->CurrentCap = 0;
    gen->ReloadingLeftTime = 15;
    EXPECT_TRUE(gen->CanSpeedUp());
    // The first speed-up costs 1 whatever time is left; the preference set below turns that off.
    EXPECT_EQ(gen->SpeedUpPrice(), 1);
    game::PrefsManager::SetBool(game::EPrefsKey::first_speed_up_sale_done, true);
    // The shipped remote values price by time left: 15 of 60 minutes at 10 gems.
    EXPECT_EQ(gen->SpeedUpPrice(), 3);
    // A row without a reload time has no divisor: the full price.
    ObjectItemModel noTime = *RowOf("toolbox01");
    noTime.RecoveryTime = 0;
    FieldObjectCell odd(&noTime, std::pair{0, 0});
    odd.CurrentCap = 0;
    odd.ReloadingLeftTime = 15;
    EXPECT_EQ(odd.SpeedUpPrice(), 10);
}

TEST_F(FieldTest, MergingOntoAReloadingGeneratorSpeedsItUpFirst) {
    auto gen = Put("toolbox01", 0, 0);
    gen->CurrentCap = 0;
    gen->ReloadingLeftTime = 20;
    std::vector<std::string> order;
    gen->OnActiveReloadingFinish.Add(this, [&](FieldObjectCell*) { order.push_back("finish"); });
    gen->OnMerge.Add(this, [&] { order.push_back("merge"); });
    // Starts inactive so that the check below proves that merging activates the object.
    gen->SetActive(false);
    gen->ChangeByMerge(RowOf("toolbox01"));
    // Listeners to the reload must hear that it ended before the merge is announced.
    EXPECT_EQ(order, (std::vector<std::string>{"finish", "merge"}));
    EXPECT_TRUE(gen->Active);
    EXPECT_EQ(gen->ObtainType(), game::EObtainType::merge);
}

TEST_F(FieldTest, FeedingCompletesAGroupAndRefusesExtraCopies) {
    auto f = Put("feeder01", 0, 0);  // first feedable: group 2 needs wood01 x1, wood02 x2, coins03 x1
    ASSERT_EQ(f->FeedGroupIndex(), 2);
    ASSERT_EQ(f->FeedStates().size(), 3u);  // padded past the two default counters
    EXPECT_TRUE(f->TryFeedByObject("wood01"));
    // The group wants one wood01 and already has it, so a second copy is refused and the counter
    // does not run past its need.
    EXPECT_FALSE(f->TryFeedByObject("wood01"));
    EXPECT_FALSE(f->TryFeedByObject("nothing"));
    EXPECT_TRUE(f->TryFeedByObject("wood02"));
    EXPECT_TRUE(f->TryFeedByObject("wood02"));
    EXPECT_FALSE(f->FullyFeeded());
    EXPECT_TRUE(f->TryFeedByObject("coins03"));
    EXPECT_TRUE(f->FullyFeeded());
    EXPECT_EQ(f->CurrentCap, 2);  // no reload time: filled at once
}

TEST_F(FieldTest, ABoosterRunsThenLeavesItsOwnField) {
    auto b = Put("booster01", 2, 2);
    // False even though the booster starts, because nothing was placed on the field; ask
    // ActiveBooster whether it runs.
    EXPECT_FALSE(b->Activate());
    EXPECT_TRUE(b->ActiveBooster());
    EXPECT_FALSE(b->CanMerge());
    // Uses up the row's 30 minutes in one tick. The object removes itself inside this call, and
    // the test's own pointer keeps it alive until the call returns.
    b->OnUpdate(30, false);
    EXPECT_EQ(store.GetObject(2, 2), nullptr);
}

TEST_F(FieldTest, NeighbourhoodAndTextForm) {
    FieldObjectCell a(RowOf("wood01"), std::pair{3, 4});
    // An object counts as its own neighbour, diagonals count too, and two columns away does not.
    EXPECT_TRUE(a.Is9Neighbor(a));
    EXPECT_TRUE(a.Is9Neighbor(FieldObjectCell(RowOf("wood01"), std::pair{4, 5})));
    EXPECT_FALSE(a.Is9Neighbor(FieldObjectCell(RowOf("wood01"), std::pair{5, 4})));
    EXPECT_EQ(a.ToString(), "3x4_wood01");
}

}  // namespace
