// A real-money purchase from request to grant through the local store: each answer of the store,
// the receipts ledger, deliveries the catalogue does not know, repeated and empty transactions.
#include <gtest/gtest.h>

#include "game/core/PrefsManager.h"
#include "game/rewards/RewardsController.h"
#include "game/shop/InAppPurchasesManager.h"
#include "game/shop/PurchaseLedger.h"
#include "platform/store/LocalStore.h"
#include "tests/game/field/RewardFieldFixture.h"

namespace {

using game::EInAppPurchaseItem;
using game::EScreenId;
using game::InAppDataRequest;
using game::InAppPurchasesManager;
using game::PurchaseLedger;
using platform::LocalStore;
using platform::PurchaseFailureReason;

class PurchaseFlowTest : public field_test::RewardFieldTest {
protected:
    void SetUp() override {
        RewardFieldTest::SetUp();
        game::RewardsController::Initialize();
        manager = InAppPurchasesManager::Instance();
        ASSERT_NE(manager, nullptr);
        manager->onPurchaseSucceed.Add(this, [this](const game::InAppResponse& r) { succeeded.push_back(r.OfferID); });
        manager->onPurchaseFailed.Add(this, [this](const game::BaseShopItem*, PurchaseFailureReason reason) {
            failures.push_back(reason);
        });
        rt->Frames(2);
        ASSERT_TRUE(manager->IsInitialized());
    }
    bool Buy(EInAppPurchaseItem item, const std::string& offer = {}) {
        return manager->MakePurchase(InAppDataRequest(item, EScreenId::Shop, offer));
    }
    std::vector<std::string> States() {
        std::vector<std::string> out;
        for (const auto& r : PurchaseLedger::All()) out.push_back(r.product + ":" + r.state);
        return out;
    }
    InAppPurchasesManager* manager = nullptr;
    std::vector<std::string> succeeded;
    std::vector<PurchaseFailureReason> failures;
};

TEST_F(PurchaseFlowTest, EachAnswerOfTheStoreGrantsOnceOrNothing) {
    auto& store = LocalStore::Instance();
    const int gems = wallet->GemsCount();

    ASSERT_TRUE(Buy(EInAppPurchaseItem::gem1));
    EXPECT_TRUE(InAppPurchasesManager::WaitPurchase());
    EXPECT_EQ(States(), std::vector<std::string>{"gem1:requested"});  // on record before the store answers
    ASSERT_TRUE(store.Held());
    Buy(EInAppPurchaseItem::gem2);  // one held purchase at a time
    rt->Frames(2);
    EXPECT_EQ(failures, std::vector<PurchaseFailureReason>{PurchaseFailureReason::PurchasingUnavailable});
    failures.clear();
    ASSERT_TRUE(store.Approve());
    rt->Frames(2);
    EXPECT_EQ(wallet->GemsCount() - gems, 20);
    EXPECT_FALSE(InAppPurchasesManager::WaitPurchase());
    EXPECT_EQ(game::PrefsManager::GetInt(game::EPrefsKey::iap_item, "brindlemoor.gem1", 0), 1);
    EXPECT_TRUE(store.Unconfirmed().empty());

    // Declined and cancelled purchases grant nothing and are not confirmed; a pending one grants when
    // it is approved later.
    Buy(EInAppPurchaseItem::gem1);
    store.Decline();
    Buy(EInAppPurchaseItem::gem1);
    store.Cancel();
    Buy(EInAppPurchaseItem::gem1);
    store.Defer();
    rt->Frames(2);
    EXPECT_EQ(failures, (std::vector<PurchaseFailureReason>{PurchaseFailureReason::PaymentDeclined,
                                                            PurchaseFailureReason::UserCancelled,
                                                            PurchaseFailureReason::ExistingPurchasePending}));
    EXPECT_EQ(wallet->GemsCount() - gems, 20);
    EXPECT_EQ(store.Deferred().size(), 1u);
    ASSERT_TRUE(store.Approve());
    rt->Frames(2);
    EXPECT_EQ(wallet->GemsCount() - gems, 40);
    EXPECT_EQ(States(), (std::vector<std::string>{"gem1:confirmed", "gem2:failed", "gem1:failed", "gem1:failed",
                                                  "gem1:confirmed"}));
    EXPECT_EQ(game::PrefsManager::GetInt(game::EPrefsKey::iap_item, "brindlemoor.gem1", 0), 2);
}

TEST_F(PurchaseFlowTest, DeliveriesThatCannotBeGrantedStayUnconfirmed) {
    const int gems = wallet->GemsCount();
    platform::StoreProduct p;
    p.id = "brindlemoor.gem1";
    p.storeSpecificId = "brindlemoor.gem1";

    // No transaction id: nothing granted, nothing recorded.
    EXPECT_EQ(manager->ProcessPurchase(p), platform::PurchaseProcessingResult::Pending);
    EXPECT_TRUE(PurchaseLedger::All().empty());

    // Granted once; the same transaction again is only confirmed.
    p.transactionId = "T-1";
    manager->ProcessPurchase(p);
    manager->ProcessPurchase(p);
    EXPECT_EQ(wallet->GemsCount() - gems, 20);
    EXPECT_EQ(succeeded.size(), 1u);
    EXPECT_EQ(States(), std::vector<std::string>{"gem1:confirmed"});

    // A product the catalogue does not know is kept as unknown, unconfirmed, and granted nothing.
    platform::StoreProduct mystery;
    mystery.id = mystery.storeSpecificId = "brindlemoor.mystery";
    mystery.transactionId = "T-2";
    EXPECT_EQ(manager->ProcessPurchase(mystery), platform::PurchaseProcessingResult::Pending);
    EXPECT_EQ(States(), (std::vector<std::string>{"gem1:confirmed", "brindlemoor.mystery:unknown"}));
    EXPECT_EQ(succeeded.size(), 1u);

    // Before the wallet exists a delivery waits for it.
    game::ApplicationController::DropPlayerData();
    p.transactionId = "T-3";
    manager->ProcessPurchase(p);
    rt->Frames(2);
    EXPECT_EQ(manager->WaitingDeliveries(), 1u);
    EXPECT_EQ(States().back(), "gem1:delivered");
}

}  // namespace
