/*
 * Drives a FieldController through its public operations and checks what each leaves in the store,
 * wallet, reward queue and analytics journal. Most tests take the rules first, place cells
 * directly, set their state by hand and then call the operation; the catch-up tests prepare dates
 * before Rules(), because opening the field is what applies the time away. Game minutes are passed
 * by hand through TimeController, which makes the reload times exact. Many tests pair a refusal
 * with a success, so that a refused action is also shown to have changed nothing.
 */
#include <gtest/gtest.h>

#include <deque>
#include <tuple>

#include "game/core/AppEventsController.h"
#include "game/core/TimeController.h"
#include "game/rewards/TutorialData.h"
#include "game/field/ResourceShortage.h"
#include "tests/game/field/FieldControllerFixture.h"

using namespace field_test;
using game::EShopReason;
using game::FieldController;
using game::FieldObjectCell;

namespace {

// Records what a cell announces to its view. The struct's own address is both the subscription key
// and the captured pointer, so an instance has to stay in place while its cell can still raise
// events.
struct Moves {
    std::vector<std::tuple<int, int>> positions;
    std::vector<std::tuple<int, int, int, int>> swaps;
    void Watch(FieldObjectCell& cell) {
        cell.OnPositionChanged.Add(this, [this](int c, int r, FieldObjectCell*) { positions.emplace_back(c, r); });
        cell.OnSwap.Add(this, [this](int a, int b, int c, int d) { swaps.emplace_back(a, b, c, d); });
    }
};

// The drops build on each other: each starts from the field the previous one left, so their order
// matters.
TEST_F(FieldControllerTest, DropsMoveSendBackOrSwap) {
    auto& rules = Rules();
    auto dragged = Put("wood01", 0, 0);
    auto other = Put("wood02", 1, 0);
    auto locked = Put("stone01", 2, 0);
    locked->Active = false;
    Moves draggedMoves, otherMoves;
    draggedMoves.Watch(*dragged);
    otherMoves.Watch(*other);
    // Starts out non-null so that the null check after the first drop proves the call clears its
    // out parameter.
    FieldObjectCell* merged = dragged.get();

    // Own slot: only re-announced.
    rules.TryPutObjectInCell({0, 0}, dragged.get(), merged);
    EXPECT_EQ(merged, nullptr);
    EXPECT_EQ(draggedMoves.positions, (std::vector<std::tuple<int, int>>{{0, 0}}));
    EXPECT_EQ(Store().GetObject(0, 0), dragged);

    // Locked target: sent back, the target stays.
    rules.TryPutObjectInCell({2, 0}, dragged.get(), merged);
    // Being sent back means the dragged cell announces its old slot (0, 0) again, which lets a
    // view that followed the finger return; the store itself does not change.
    EXPECT_EQ(draggedMoves.positions.back(), (std::tuple{0, 0}));
    EXPECT_EQ(Store().GetObject(2, 0), locked);
    EXPECT_EQ(Store().GetObject(0, 0), dragged);

    // Unequal target: swapped, and the target's view hears where it went.
    rules.TryPutObjectInCell({1, 0}, dragged.get(), merged);
    EXPECT_EQ(Store().GetObject(1, 0), dragged);
    EXPECT_EQ(Store().GetObject(0, 0), other);
    // The numbers read from (1, 0) to (0, 0): the slot the target left, then the slot the dragged
    // object came from.
    EXPECT_EQ(otherMoves.swaps, (std::vector<std::tuple<int, int, int, int>>{{1, 0, 0, 0}}));

    // Empty slot, and a drop outside the field is sent back.
    rules.TryPutObjectInCell({4, 5}, dragged.get(), merged);
    EXPECT_EQ(Store().GetObject(4, 5), dragged);
    EXPECT_FALSE(Store().GetObject(1, 0));
    // Columns run from 0 to 6, so 7 is the first one outside.
    rules.TryPutObjectInCell({7, 0}, dragged.get(), merged);
    EXPECT_EQ(Store().GetObject(4, 5), dragged);
    // The three are the dragged object, the swapped one and the locked stone. An object with
    // Active false is therefore counted too.
    EXPECT_EQ(Store().CountActiveObjects(), 3);

    // An object off the field (say in the backpack) cannot swap the target away.
    auto loose = std::make_shared<FieldObjectCell>(RowOf("wood01"), std::pair{-1, -1});
    // A swap needs a slot to send the target to, and (-1, -1) is none; going ahead would lose the
    // target from the field.
    rules.TryPutObjectInCell({0, 0}, loose.get(), merged);
    EXPECT_EQ(Store().GetObject(0, 0), other);
    EXPECT_EQ(Store().CountActiveObjects(), 3);
}

// One drop has to do several things together: upgrade the target in place, unlock it, free the
// dragged object's slot and bring the neighbour within reach. Active and Available are separate
// states, and here the target is locked but can still be merged into.
TEST_F(FieldControllerTest, AnEqualObjectMergesIntoALockedButAvailableOneAndUnlocksIt) {
    auto& rules = Rules();
    auto target = Put("stone02", 3, 3);
    target->Active = false;
    auto dragged = Put("stone02", 0, 0);
    // Directly above the target at (3, 3), so it is a neighbour that the unlock must make
    // available.
    auto above = Put("wood01", 3, 2);
    above->Available = false;
    int merges = 0, busMerges = 0;
    // Only the target's own address adds to the count, so an event raised for the dragged cell
    // would leave it at 0.
    FieldController::OnMergeOrUnlockObject().Add(this, [&](FieldObjectCell* c) { merges += c == target.get(); });
    game::AppEventsController::onHappenedGlobalAction().Add(
        this, [&](game::EAppEvent e, const std::any&) { busMerges += e == game::EAppEvent::MergeObjects; });

    FieldObjectCell* merged = nullptr;
    rules.TryPutObjectInCell({3, 3}, dragged.get(), merged);
    EXPECT_EQ(merged, target.get());
    // The target cell survives the merge and takes the next level's id, so pointers to it stay
    // good; the dragged cell is the one that leaves the field.
    EXPECT_EQ(target->Id, "stone03");
    EXPECT_TRUE(target->Active);
    EXPECT_TRUE(above->Available);
    EXPECT_FALSE(Store().GetObject(0, 0));
    EXPECT_EQ(Store().GetMaxOpenedObject("stone"), 3);
    EXPECT_EQ(merges, 1);
    EXPECT_EQ(busMerges, 1);
}

TEST_F(FieldControllerTest, RefusedMergesFallThroughToSwapOrSendBack) {
    auto& rules = Rules();
    // The last field tells the two outcomes apart: the target makes way for the dragged object, or
    // the dragged object goes home.
    struct Case {
        const char* target;
        bool available;
        bool bubble;
        bool swaps;
    };
    // Last level, a bubble, out of reach.
    for (const Case& k : {Case{"stone06", true, false, true}, Case{"stone02", true, true, true},
                          Case{"stone02", false, false, false}}) {
        SCOPED_TRACE(k.target);
        // The cases reuse slots (1, 1) and (5, 5), so what the last one left must go first.
        Store().ClearField();
        auto target = Put(k.target, 1, 1);
        target->Available = k.available;
        if (k.bubble) target->SetBubbleState(1.f, EInventoryItem::NONE);
        auto dragged = Put(k.target, 5, 5);
        FieldObjectCell* merged = nullptr;
        rules.TryPutObjectInCell({1, 1}, dragged.get(), merged);
        EXPECT_EQ(merged, nullptr);
        // Both objects share an id in each case, so an unchanged id shows that no merge slipped
        // through before the swap or return.
        EXPECT_EQ(target->Id, k.target);
        // After a swap the dragged object holds (1, 1). An unavailable target keeps its slot,
        // whereas a bubble or a last-level object can be pushed aside.
        EXPECT_EQ(Store().GetObject(1, 1), k.swaps ? dragged : target);
    }
}

TEST_F(FieldControllerTest, AFeedableGeneratorEatsWhatItAsksFor) {
    auto& rules = Rules();
    auto feeder = Put("feeder02", 2, 2);
    // Asks the generator itself for a food it accepts, so the test does not depend on the table's
    // choice of food.
    auto food = Put(feeder->FeedObjects().front(), 0, 0);
    FieldObjectCell* merged = nullptr;
    rules.TryPutObjectInCell({2, 2}, food.get(), merged);
    // Feeding uses the same out parameter as a merge: it names the object that took the dragged
    // one in, though the feeder's id does not change.
    EXPECT_EQ(merged, feeder.get());
    EXPECT_FALSE(Store().GetObject(0, 0));
    EXPECT_EQ(Actions("lootbox_action"), (std::vector<std::string>{"fill:feeder02"}));
}

TEST_F(FieldControllerTest, AMergedGeneratorIsReportedAsPlaced) {
    auto& rules = Rules();
    auto target = Put("tool01", 1, 1);
    auto dragged = Put("tool01", 2, 2);
    ASSERT_TRUE(rules.TryMergeObject(dragged.get(), target.get()));
    EXPECT_EQ(target->Id, "tool02");
    // The report carries the id after the merge, tool02, and there is one entry rather than one
    // for each generator that went in.
    EXPECT_EQ(Actions("lootbox_action"), (std::vector<std::string>{"placing:tool02"}));
}

TEST_F(FieldControllerTest, AnExperienceDropFollowsMergesIntoLevelFiveOrMore) {
    SetRemote(game::ERemoteConfigKey::exp_after_merge_level, "1");
    auto& rules = Rules();
    // The level that counts is the one the merge produces: two stone03 make level 4 and drop
    // nothing, two stone04 make level 5 and do, and so do two stone05 at level 6.
    for (auto [from, drops] : {std::pair{"stone03", false}, std::pair{"stone04", true}, std::pair{"stone05", true}}) {
        SCOPED_TRACE(from);
        Store().ClearField();
        auto target = Put(from, 3, 3);
        auto dragged = Put(from, 0, 0);
        std::vector<std::pair<std::string, FieldObjectCell*>> created;
        // The handler writes to a vector that lives for one pass of the loop, so it is removed at
        // the end of the pass; left in place, the next merge would write to a destroyed vector.
        FieldController::OnCreateObjectFromSource().Add(
            this, [&](FieldObjectCell* c, FieldObjectCell* src) { created.emplace_back(c->Id, src); });
        ASSERT_TRUE(rules.TryMergeObject(dragged.get(), target.get()));
        EXPECT_EQ(CountOnField("exp01"), drops ? 1 : 0);
        EXPECT_EQ(created.size(), drops ? 1u : 0u);
        if (drops) {
            // The source passed along is the merge target, the place the drop comes out of.
            EXPECT_EQ(created[0], (std::pair<std::string, FieldObjectCell*>{"exp01", target.get()}));
        }
        FieldController::OnCreateObjectFromSource().Remove(this);
    }
    // The player's level below the remote value: no drop.
    SetRemote(game::ERemoteConfigKey::exp_after_merge_level, "2");
    // The same merge into level 5 dropped experience while the remote value was 1, so only the
    // player's level, 1 against 2, can stop it now.
    Store().ClearField();
    auto a = Put("stone04", 3, 3);
    auto b = Put("stone04", 0, 0);
    ASSERT_TRUE(rules.TryMergeObject(b.get(), a.get()));
    EXPECT_EQ(CountOnField("exp01"), 0);
}

TEST_F(FieldControllerTest, ABubbleFollowsAMergeAndBurstsAfterOneMinute) {
    SetRemote(game::ERemoteConfigKey::bubble_level, "1");
    auto& rules = Rules();
    auto target = Put("stone02", 3, 3);
    auto dragged = Put("stone02", 0, 0);
    ASSERT_TRUE(rules.TryMergeObject(dragged.get(), target.get()));
    FieldObjectCell* bubble = nullptr;
    // The bubble's slot is not fixed by the test, so the whole field is searched, skipping null
    // entries for free slots.
    for (const auto& c : Store().ObjectCells())
        if (c && c->IsBubble()) bubble = c.get();
    ASSERT_NE(bubble, nullptr);
    // The content is not the same on each run, so each of the three possible ids is accepted.
    EXPECT_TRUE(bubble->Id == "coins03" || bubble->Id == "gem01" || bubble->Id == "stone03") << bubble->Id;
    // The merge that produced the bubble does not count towards the next one; counting starts with
    // the merge after it.
    EXPECT_EQ(rules.BubbleGeneratorController()->MergeCountAfterBubble(), 0);

    // A second merge at once leaves no bubble: neither time nor merges since the last one suffice.
    auto c1 = Put("stone01", 6, 8);
    auto c2 = Put("stone01", 5, 8);
    // Taken with both stones in place. A merge alone lowers the count by 1; a new bubble would
    // fill the gap and leave the count unchanged.
    const int before = Store().CountActiveObjects();
    ASSERT_TRUE(rules.TryMergeObject(c2.get(), c1.get()));
    EXPECT_EQ(Store().CountActiveObjects(), before - 1);
    EXPECT_EQ(rules.BubbleGeneratorController()->MergeCountAfterBubble(), 1);

    // One game minute uses up the bubble's whole life.
    game::TimeController::AddMoreDeltaMinutes(1.f);
    for (const auto& c : Store().ObjectCells()) EXPECT_FALSE(c && c->IsBubble());
}

// Both drops are enabled and compete for one slot, which shows their order: experience first, then
// the bubble.
TEST_F(FieldControllerTest, NoDropOnAFullField) {
    SetRemote(game::ERemoteConfigKey::exp_after_merge_level, "1");
    SetRemote(game::ERemoteConfigKey::bubble_level, "1");
    auto& rules = Rules();
    auto target = Put("stone04", 0, 0);
    auto dragged = Put("stone04", 1, 0);
    // Filled only after the pair is placed, so 61 slots are taken and the merge frees exactly one,
    // at (1, 0).
    FillField();
    ASSERT_TRUE(rules.TryMergeObject(dragged.get(), target.get()));
    // One slot freed by the merge: the experience drop takes it, the bubble finds none.
    EXPECT_EQ(CountOnField("exp01"), 1);
    for (const auto& c : Store().ObjectCells()) EXPECT_FALSE(c && c->IsBubble());
    // A bubble that finds no slot is dropped silently; a full field is no error after a merge.
    EXPECT_FALSE(Logged("Field Is Full"));
}

// Three taps separate the reasons for a result: capacity and energy present, no capacity, no
// energy. Only the first may change the wallet, the field or the journal.
TEST_F(FieldControllerTest, TappingAGeneratorSpendsEnergyOnlyWhenSomethingWasMade) {
    auto& rules = Rules();
    auto tool = Put("tool01", 3, 3);
    std::vector<game::ResourceShortage> shortages;
    rules.OnResourceShort.Add(this, [&](const game::ResourceShortage& s) { shortages.push_back(s); });

    rules.TryActivateFieldObject(tool.get());
    // The wallet starts at 100 and tool01 costs 1 a tap. The store keeps its own tally of energy
    // spent, checked next.
    EXPECT_EQ(Wallet().EnergyCount(), 99);
    EXPECT_EQ(Store().EnergyUsed(), 1);
    EXPECT_EQ(CountOnField("stone01"), 1);
    EXPECT_EQ(Actions("lootbox_action"), (std::vector<std::string>{"open:tool01"}));

    // With no capacity the tap ends before any payment, and it raises no shortage either, because
    // energy is not what is lacking.
    tool->CurrentCap = 0;  // empty
    rules.TryActivateFieldObject(tool.get());
    EXPECT_EQ(Wallet().EnergyCount(), 99);
    EXPECT_EQ(CountOnField("stone01"), 1);
    EXPECT_TRUE(shortages.empty());

    // Capacity is restored so that energy is the only thing missing: 99 less 99 leaves 0.
    tool->CurrentCap = 2;
    Wallet().ChangeEnergyCount(-99, false, false, game::ERewardsReason::DEV);
    rules.TryActivateFieldObject(tool.get());
    ASSERT_EQ(shortages.size(), 1u);
    EXPECT_EQ(shortages[0].item, EInventoryItem::ENERGY);
    EXPECT_EQ(shortages[0].shopReason, EShopReason::no_energy_on_object);
    EXPECT_EQ(Actions("lootbox_action").size(), 1u);
    EXPECT_EQ(CountOnField("stone01"), 1);
    // The refused tap must not use up capacity, or the player would lose an item without getting
    // one.
    EXPECT_EQ(tool->CurrentCap, 2);
}

TEST_F(FieldControllerTest, TappingACurrencyObjectCollectsItEvenWhenLocked) {
    auto& rules = Rules();
    auto coins = Put("coins01", 2, 2);
    // Locked objects refuse a drop, but collecting a currency object does not depend on this flag.
    coins->Active = false;
    const int before = Wallet().CoinsCount();
    FieldObjectCell* obtained = nullptr;
    FieldController::OnObtainObject().Add(this, [&](FieldObjectCell* c) { obtained = c; });
    rules.TryActivateFieldObject(coins.get());
    EXPECT_EQ(Wallet().CoinsCount(), before + 10);
    // The test's own shared pointer keeps the cell alive, so the address can still be compared
    // after the field has let it go.
    EXPECT_EQ(obtained, coins.get());
    EXPECT_FALSE(Store().GetObject(2, 2));
}

// The shared generator at (2, 1) lies between boosters at (1, 1) and (3, 1), while the far one at
// (6, 8) is out of reach of both and shows the plain speed.
TEST_F(FieldControllerTest, ABoosterStartsOnTapAndOverlappingBoostersAccelerateOnce) {
    auto& rules = Rules();
    auto left = Put("booster01", 1, 1);
    auto right = Put("booster01", 3, 1);
    auto shared = Put("toolbox01", 2, 1);
    auto far = Put("toolbox01", 6, 8);
    rules.TryActivateFieldObject(left.get());
    rules.TryActivateFieldObject(right.get());
    ASSERT_TRUE(left->ActiveBooster());
    ASSERT_TRUE(right->ActiveBooster());
    shared->CurrentCap = 0;
    shared->ReloadingLeftTime = 30.f;
    far->CurrentCap = 0;
    far->ReloadingLeftTime = 30.f;

    game::TimeController::AddMoreDeltaMinutes(1.f);
    // One minute takes off 1 for the clock and 1 for the boost: 30 becomes 28. If both boosters
    // counted it would be 27. The far generator loses only the clock's minute and stands at 29.
    EXPECT_FLOAT_EQ(shared->ReloadingLeftTime, 28.f);
    EXPECT_FLOAT_EQ(far->ReloadingLeftTime, 29.f);
    EXPECT_EQ(rules.ActiveBoosterCells().size(), 2u);
    // Although the boost applies once, each booster lists the shared generator as its own
    // neighbour.
    for (auto* b : {left.get(), right.get()}) {
        ASSERT_NE(rules.BoostedGenerators(b), nullptr);
        EXPECT_EQ(*rules.BoostedGenerators(b), (std::vector<FieldObjectCell*>{shared.get()}));
    }
    // Taps report the two activations first; the neighbours are reported on the following tick,
    // once for each booster.
    EXPECT_EQ(Actions("booster_action"), (std::vector<std::string>{"activate:booster01", "activate:booster01",
                                                                    "new_neighbor:booster01", "new_neighbor:booster01"}));
    game::TimeController::AddMoreDeltaMinutes(1.f);  // already listed: not reported again
    EXPECT_EQ(Actions("booster_action").size(), 4u);
    // Moved out of both blocks: no longer anyone's neighbour.
    FieldObjectCell* merged = nullptr;
    rules.TryPutObjectInCell({5, 5}, shared.get(), merged);
    game::TimeController::AddMoreDeltaMinutes(1.f);
    // The second minute was still boosted, 28 to 26, and the third, after the move to (5, 5), was
    // not, 26 to 25.
    EXPECT_FLOAT_EQ(shared->ReloadingLeftTime, 25.f);
    EXPECT_TRUE(rules.BoostedGenerators(left.get())->empty());
}

TEST_F(FieldControllerTest, UnlockingWithGems) {
    auto& rules = Rules();
    auto locked = Put("stone02", 3, 3);
    locked->Active = false;
    auto below = Put("wood01", 3, 4);
    below->Available = false;
    std::vector<std::tuple<EInventoryItem, EShopReason, EShopReason>> shop;
    rules.OnResourceShort.Add(
        this, [&](const game::ResourceShortage& s) { shop.emplace_back(s.item, s.shopReason, s.commonReason); });

    // The wallet takes a change and not a total, so the current count is subtracted first; this
    // leaves 2 gems against a price of 3.
    Wallet().ChangeGemsCount(-Wallet().GemsCount() + 2, false, false, game::ERewardsReason::DEV);
    rules.TrySetActiveObjectByGems(locked.get());
    EXPECT_FALSE(locked->Active);
    EXPECT_EQ(Wallet().GemsCount(), 2);
    // One shortage with two reasons: what is lacking, and the action the player was attempting.
    EXPECT_EQ(shop, (decltype(shop){{EInventoryItem::GEM, EShopReason::low_hard, EShopReason::activate_object}}));

    // Now 3 gems, exactly the price. The unlock must accept an equal amount and leave 0.
    Wallet().ChangeGemsCount(1, false, false, game::ERewardsReason::DEV);
    rules.TrySetActiveObjectByGems(locked.get());
    EXPECT_TRUE(locked->Active);
    EXPECT_EQ(Wallet().GemsCount(), 0);
    // A paid unlock opens the neighbours just as a merge does: (3, 4) is directly below the
    // unlocked (3, 3).
    EXPECT_TRUE(below->Available);
}

TEST_F(FieldControllerTest, SellingAndTakingBack) {
    auto& rules = Rules();
    auto sold = Put("stone02", 4, 4);
    const int coins = Wallet().CoinsCount();
    // Non-null on purpose: an undo with nothing sold has to clear the pointer as well as return
    // false.
    FieldObjectCell* back = sold.get();
    EXPECT_FALSE(rules.ReturnSoldObject(back));
    EXPECT_EQ(back, nullptr);

    ASSERT_TRUE(rules.TrySellObject(sold.get()));
    // The coin price of stone02 is 5 * 2 = 10, and the undo below takes the same 10 back.
    EXPECT_EQ(Wallet().CoinsCount(), coins + 10);
    EXPECT_FALSE(Store().GetObject(4, 4));
    EXPECT_TRUE(rules.CanRevertSoldObject());

    // Something took the slot meanwhile: it goes to the reward queue.
    auto newcomer = Put("wood01", 4, 4);
    ASSERT_TRUE(rules.ReturnSoldObject(back));
    EXPECT_EQ(back, sold.get());
    // The very same cell returns to its old slot, so whatever state it had is kept; it is not
    // rebuilt from its id.
    EXPECT_EQ(Store().GetObject(4, 4), sold);
    EXPECT_EQ(Wallet().CoinsCount(), coins);
    // The queue holds ids, not cells, so the displaced object waits there as plain "wood01".
    EXPECT_EQ(Queue().ObjectRewardsQueue(), (std::deque<std::string>{"wood01"}));
    EXPECT_EQ(CountOnField("wood01"), 0);

    // A second undo has nothing to undo.
    EXPECT_FALSE(rules.ReturnSoldObject(back));
    // The first undo used up the record of the sale; a repeat must not charge another 10 coins.
    EXPECT_EQ(Wallet().CoinsCount(), coins);
}

TEST_F(FieldControllerTest, SpeedingUpAReloadingGenerator) {
    auto& rules = Rules();
    auto tool = Put("tool01", 1, 1);
    // The generator needs both no capacity and time left on its reload to count as reloading.
    tool->CurrentCap = 0;
    tool->ReloadingLeftTime = 50.f;
    std::vector<FieldObjectCell*> gemShop;
    rules.OnResourceShort.Add(this, [&](const game::ResourceShortage& s) {
        EXPECT_EQ(s.item, EInventoryItem::GEM);
        EXPECT_EQ(s.shopReason, EShopReason::no_energy_on_object);
        gemShop.push_back(s.generator);
    });
    // The first speed-up costs 1 gem.
    Wallet().ChangeGemsCount(-Wallet().GemsCount(), false, false, game::ERewardsReason::DEV);
    rules.TrySpeedUpByGems(tool.get());
    // The shortage names the generator, so a listener knows which one the gems were meant for.
    EXPECT_EQ(gemShop, (std::vector<FieldObjectCell*>{tool.get()}));
    EXPECT_EQ(tool->CurrentCap, 0);

    // A single gem is enough although the row's price is 10, because no speed-up has been sold
    // yet. The sale sets the pref checked below, after which the reduced price no longer applies.
    Wallet().ChangeGemsCount(1, false, false, game::ERewardsReason::DEV);
    rules.TrySpeedUpByGems(tool.get());
    // The whole capacity of 2 is restored at once, not one item.
    EXPECT_EQ(tool->CurrentCap, 2);
    EXPECT_EQ(Wallet().GemsCount(), 0);
    EXPECT_TRUE(game::PrefsManager::GetBool(game::EPrefsKey::first_speed_up_sale_done, false));
    EXPECT_EQ(Actions("lootbox_action"), (std::vector<std::string>{"speed_up:tool01"}));

    // Not reloading: nothing happens.
    rules.TrySpeedUpByGems(tool.get());
    // The wallet is at 0 gems, so an attempted charge would have raised a second shortage; the
    // count staying at 1 shows that the call stopped before the price.
    EXPECT_EQ(gemShop.size(), 1u);
}

TEST_F(FieldControllerTest, TakingAnObjectOutOfABubble) {
    auto& rules = Rules();
    auto bubble = Put("stone02", 2, 2);
    bubble->SetBubbleState(1.f, EInventoryItem::NONE);
    std::vector<EShopReason> reasons;
    rules.OnResourceShort.Add(this, [&](const game::ResourceShortage& s) {
        // A bubble has no generator behind it, so the field stays null and the listener must not
        // rely on it.
        EXPECT_EQ(s.generator, nullptr);
        reasons.push_back(s.commonReason);
    });
    // 2 gems against the stone's price of 3: refused, and the bubble stays. One more gem makes the
    // amount exact.
    Wallet().ChangeGemsCount(-Wallet().GemsCount() + 2, false, false, game::ERewardsReason::DEV);
    rules.TryRemoveBubbleWithGems(bubble.get());
    EXPECT_TRUE(bubble->IsBubble());
    EXPECT_EQ(reasons, (std::vector<EShopReason>{EShopReason::remove_bubble}));

    Wallet().ChangeGemsCount(1, false, false, game::ERewardsReason::DEV);
    rules.TryRemoveBubbleWithGems(bubble.get());
    EXPECT_FALSE(bubble->IsBubble());
    EXPECT_EQ(Wallet().GemsCount(), 0);
    // An object in a bubble becomes opened once it is let out, so the stone chain's highest level
    // is now 2.
    EXPECT_EQ(Store().GetMaxOpenedObject("stone"), 2);

    auto other = Put("stone03", 3, 3);
    other->SetBubbleState(1.f, EInventoryItem::NONE);
    // The ads path does not touch the wallet; it works here with 0 gems left.
    rules.TryRemoveBubbleByAds(other.get());
    EXPECT_FALSE(other->IsBubble());
}

// Content may price an unlock, a speed-up or a bubble at nothing: the action is done without
// asking the wallet, which refuses a change of 0; a price below nothing pays out nothing either.
TEST_F(FieldControllerTest, GemActionsPricedAtNothingAreFree) {
    // Covers prices 0 and -3 for three paid actions. The starting 5 gems let a charge or a payout
    // show up as a different count.
    auto& rules = Rules();
    game::PrefsManager::SetBool(game::EPrefsKey::first_speed_up_sale_done, true);  // past the 1-gem first speed-up
    int shops = 0;
    rules.OnResourceShort.Add(this, [&](const game::ResourceShortage&) { ++shops; });
    Wallet().ChangeGemsCount(5 - Wallet().GemsCount(), false, false, game::ERewardsReason::DEV);

    for (const int price : {0, -3}) {
        SCOPED_TRACE(price);
        // Copies of the rows, so the prices can change without altering the bundle that the other
        // lookups use.
        ObjectItemModel stone = *RowOf("stone02"), tool = *RowOf("tool01");
        stone.GemPrice = price;
        tool.RechargeGemsPrice = price;
        // Put looks its row up in the bundle by id and would bring back the normal price, so cells
        // are placed from the changed copies instead.
        auto place = [&](const ObjectItemModel& row, int c, int r) {
            auto cell = std::make_shared<FieldObjectCell>(&row, std::pair{c, r});
            EXPECT_TRUE(Store().TryAddObjectOnField(cell, {c, r}));
            return cell;
        };
        auto locked = place(stone, 1, 1);
        locked->Active = false;
        rules.TrySetActiveObjectByGems(locked.get());
        EXPECT_TRUE(locked->Active);

        auto reloading = place(tool, 2, 1);
        reloading->CurrentCap = 0;
        reloading->ReloadingLeftTime = 50.f;
        rules.TrySpeedUpByGems(reloading.get());
        EXPECT_EQ(reloading->CurrentCap, 2);

        auto bubble = place(stone, 3, 1);
        bubble->SetBubbleState(1.f, EInventoryItem::NONE);
        rules.TryRemoveBubbleWithGems(bubble.get());
        EXPECT_FALSE(bubble->IsBubble());

        // Still 5 after each pass: a price of -3 must not be taken as a change of +3.
        EXPECT_EQ(Wallet().GemsCount(), 5);
        EXPECT_EQ(shops, 0);
        // The cells were built from rows local to this pass, so they leave the field before those
        // rows do. It also frees the three slots for the next price.
        for (auto* cell : {locked.get(), reloading.get(), bubble.get()}) rules.RemoveObject(cell);
    }
}

TEST_F(FieldControllerTest, TheBackpackTakesObjectsOnlyWhenItCan) {
    auto& rules = Rules();
    // Room alone is not enough: with 12 slots free the first attempt is still refused, since the
    // backpack is empty and its tutorial step is not finished.
    Backpack().BackpackCapacity = 12;
    auto cell = Put("stone02", 2, 2);
    int released = 0;
    cell->OnRelease.Add(this, [&] { ++released; });
    // Empty before its tutorial step: refused, nothing changes.
    EXPECT_FALSE(rules.PutObjectInBackPack(cell.get()));
    EXPECT_EQ(Store().GetObject(2, 2), cell);
    // A refusal must not tell the view to let go, or the object would vanish from the screen while
    // still on the field.
    EXPECT_EQ(released, 0);

    game::TutorialData::FinishTutorialStep(game::ETutorialStep::S11_backpack);
    ASSERT_TRUE(rules.PutObjectInBackPack(cell.get()));
    EXPECT_FALSE(Store().GetObject(2, 2));
    // (-1, -1) marks an object that is off the field, which is also what stops it from being
    // swapped with a field object later.
    EXPECT_EQ(cell->Position(), (std::pair{-1, -1}));
    EXPECT_EQ(released, 1);
    ASSERT_EQ(Backpack().Objects().size(), 1u);
    EXPECT_EQ(Backpack().Objects()[0], cell);
}

// Null may reach any of these calls, for instance when nothing is selected, so each has to return
// quietly. The one stone on the field serves to show that nothing was removed or added.
TEST_F(FieldControllerTest, OperationsWithoutAnObjectDoNothing) {
    auto& rules = Rules();
    auto cell = Put("stone02", 0, 0);
    FieldObjectCell* out = cell.get();
    rules.TryPutObjectInCell({1, 1}, nullptr, out);
    EXPECT_EQ(out, nullptr);
    EXPECT_FALSE(rules.TryMergeObject(nullptr, cell.get()));
    EXPECT_FALSE(rules.TryMergeObject(cell.get(), nullptr));
    EXPECT_FALSE(rules.TryFeedGen(nullptr, cell.get()));
    EXPECT_FALSE(rules.PutObjectInBackPack(nullptr));
    EXPECT_FALSE(rules.TrySellObject(nullptr));
    rules.TryActivateFieldObject(nullptr);
    rules.RemoveObject(nullptr);
    rules.TrySetActiveObjectByGems(nullptr);
    rules.TrySpeedUpByGems(nullptr);
    rules.TrySpeedUpByAds(nullptr);
    rules.TryRemoveBubbleWithGems(nullptr);
    rules.TryRemoveBubbleByAds(nullptr);
    rules.RemoveBubble(nullptr);
    rules.TryCreateObjectAfterMerge(nullptr);
    EXPECT_FALSE(rules.CanRevertSoldObject());
    EXPECT_EQ(Store().CountActiveObjects(), 1);
    EXPECT_EQ(rules.FindCell("stone02"), cell.get());
    // The id must match in full; the prefix "stone0" finds nothing even though stone02 is there.
    EXPECT_EQ(rules.FindCell("stone0"), nullptr);
}

TEST_F(FieldControllerTest, ANewFieldGetsOneDayOfCatchUp) {
    // MaxValue marks a field with no last active time. No minimize time is stored either, so the
    // catch-up falls back to one day.
    Store().LastActiveDate = engine::DateTime::MaxValue();
    auto tool = Put("toolbox01", 0, 0);
    tool->CurrentCap = 0;
    // Longer than a day on purpose: 2000 less 1440 leaves 560, so the exact length of the catch-up
    // can be read from the remainder.
    tool->ReloadingLeftTime = 2000.f;
    Rules();
    EXPECT_FLOAT_EQ(tool->ReloadingLeftTime, 2000.f - 1440.f);
    EXPECT_TRUE(Logged("TimeController -> CallOnNewLaunch -> 1440 minutes"));
    // The opening moves the date up to now, so that the next one does not count the same day
    // again.
    EXPECT_EQ(Store().LastActiveDate, rt->runtime().Clock().NowLocal());
}

TEST_F(FieldControllerTest, TheCatchUpStartsAtTheLastActiveTimeElseTheMinimizeTime) {
    const auto now = rt->runtime().Clock().NowLocal();
    game::PrefsManager::SetDateTime(game::EPrefsKey::last_minimize_time, now.AddMinutes(-90), false, true);
    // With no last active time the stored minimize time is next in line, 90 minutes back.
    Store().LastActiveDate = engine::DateTime::MaxValue();
    Rules();
    EXPECT_TRUE(Logged("CallOnNewLaunch -> 90 minutes"));
    controller->Reset();
    // Clearing the pointer makes the next Rules() build a new controller, which is what runs a
    // second catch-up.
    controller.reset();
    EXPECT_TRUE(Logged("FieldController finilized"));
    rt->AdvanceWallClock(engine::TimeSpan::FromMinutes(7));
    Rules();
    // Counted from the last active date, which the first session brought up to date; the older
    // minimize time would have given 97. The arrow in the searched text keeps a logged 97 from
    // matching.
    EXPECT_TRUE(Logged("CallOnNewLaunch -> 7 minutes"));
}

TEST_F(FieldControllerTest, ResetStopsTheTicks) {
    auto& rules = Rules();
    auto tool = Put("toolbox01", 0, 0);
    tool->CurrentCap = 0;
    tool->ReloadingLeftTime = 30.f;
    // A first minute that does count shows the clock was connected, so the unchanged time after
    // Reset means something.
    game::TimeController::AddMoreDeltaMinutes(1.f);
    EXPECT_FLOAT_EQ(tool->ReloadingLeftTime, 29.f);
    // The controller object still exists here, only detached from the clock. TearDown calls Reset
    // on it again, so a second call has to be harmless.
    rules.Reset();
    game::TimeController::AddMoreDeltaMinutes(1.f);
    EXPECT_FLOAT_EQ(tool->ReloadingLeftTime, 29.f);
}

}  // namespace

namespace {

TEST_F(FieldControllerTest, AFieldWhoseModeWasLeftStopsTicking) {
    // A mode switch fades out while the old field's rules still listen to the clock.
    auto& rules = Rules();
    auto tool = Put("toolbox01", 0, 0);
    tool->CurrentCap = 0;
    tool->ReloadingLeftTime = 30.f;
    // Another mode becomes current while these rules still belong to the default field.
    game::GameDataController::InitGameDataWithGameMode(game::EGameMode::VoraZadever);
    game::TimeController::AddMoreDeltaMinutes(1.f);
    // The return from a pause is a second path to the generators, so it has to be ignored in the
    // other mode as well as the ordinary minute.
    game::TimeController::OnFromPause()();
    EXPECT_FLOAT_EQ(tool->ReloadingLeftTime, 30.f);
    game::GameDataController::InitGameDataWithGameMode(game::EGameMode::Default);
    game::TimeController::AddMoreDeltaMinutes(1.f);
    // Back in its own mode the field ticks again without being rebuilt. Only the new minute
    // counts, 30 to 29; the one that passed in the other mode is not made up.
    EXPECT_FLOAT_EQ(tool->ReloadingLeftTime, 29.f);
    rules.Reset();
}

}  // namespace
