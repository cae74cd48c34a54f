/*
 * Sends a fixed list of inventory items through a top bar and checks which ones its fly event
 * passes on. The helper subscribes, offers every item and returns those announced, in order; the
 * test builds the location bar and expects the four currencies, while the chest, the booster and
 * NONE are dropped.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/screens/UILocationTopBar.h"
#include "support/TestRuntime.h"

namespace {

using game::EInventoryItem;

class TopBarStandInsTest : public testing_support::RuntimeTest {};

template <class Bar>
std::vector<EInventoryItem> Flown(Bar& bar) {
    std::vector<EInventoryItem> flown;
    bar.OnFlyInventoryItem.Add(&bar, [&flown](EInventoryItem i, int, engine::Vector3, bool) { flown.push_back(i); });
    for (EInventoryItem item : {EInventoryItem::COINS, EInventoryItem::GEM, EInventoryItem::ENERGY, EInventoryItem::EXP,
                                EInventoryItem::CHEST, EInventoryItem::NONE, EInventoryItem::BOOSTER_ACCEL})
        bar.FlyInventoryItem(item, 3, {1, 2, 0}, true);
    // The handler holds a reference to the local list, so it must be removed before the function
    // returns.
    bar.OnFlyInventoryItem.Remove(&bar);
    return flown;
}

TEST_F(TopBarStandInsTest, OnlyCurrenciesFlyToTheLocationBarsCounters) {
    const std::vector<EInventoryItem> currencies{EInventoryItem::COINS, EInventoryItem::GEM, EInventoryItem::ENERGY,
                                                 EInventoryItem::EXP};
    auto* bar = game::UILocationTopBar::Build(engine::GameObject::Create("Canvas"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(Flown(*bar), currencies);
}

}  // namespace
