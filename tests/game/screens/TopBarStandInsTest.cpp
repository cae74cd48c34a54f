#include <gtest/gtest.h>

#include "game/screens/UILocationTopBar.h"
#include "game/screens/UITopBarManager.h"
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
    bar.OnFlyInventoryItem.Remove(&bar);
    return flown;
}

TEST_F(TopBarStandInsTest, OnlyCurrenciesFlyToTheCounters) {
    const std::vector<EInventoryItem> currencies{EInventoryItem::COINS, EInventoryItem::GEM, EInventoryItem::ENERGY,
                                                 EInventoryItem::EXP};
    EXPECT_EQ(Flown(*game::UITopBarManager::Instance()), currencies);
    EXPECT_EQ(Flown(*game::UILocationTopBar::Instance()), currencies);
    EXPECT_TRUE(rt->logs().Contains("UITopBarManager -> FlyInventoryItem -> ignored item = 'CHEST'"));
}

}  // namespace
