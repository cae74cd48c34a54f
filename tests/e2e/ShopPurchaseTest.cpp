// Real-money purchases from a launched game through the shop popup and the local store, headless
// through the executable: each answer of the store, and kills after payment, after the grant's
// commit and after confirmation, each followed by restarts that grant exactly once.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/ExecutableFixture.h"
#include "engine/render/Bitmap.h"
#include "tests/game/screens/ReferenceScreens.h"

namespace {

using e2e::ReadFile;

// Common opening of a script: it ends with the regular shop popup open and a line break, so a test
// can append its presses straight after it.
constexpr const char* kStart = "menu-play\nview field\nwait 0.5\ndismiss-dialogues\nshop open regular\n";

// Each call of Run is a new process on the same data directory, so several calls in one test are
// successive sessions of one player: wallet, purchases and the store's state carry over. Tests
// therefore take a wallet reading from one session and compare later sessions against it.
class ShopPurchaseTest : public e2e::ExecutableTest {
protected:
    std::string Data() const { return dir + "/data"; }
    // Leaves the exit code to the caller, because the kill tests and the refused press expect a
    // failing one.
    e2e::RunResult Run(const std::string& play) {
        return Exec({"--headless", "--data-dir", Data(), "--seed", "1", "--script", Script(play)});
    }
    // The dump command is the script's last line, so it holds the state after all of play. The
    // play text must end with a line break, or the dump command would run into its last line.
    nlohmann::json PlayAndDump(const std::string& play) {
        // The rising number gives each session its own file, so a session that wrote no dump
        // cannot be mistaken for an earlier one.
        const std::string dump = dir + "/dump-" + std::to_string(++dumps) + ".json";
        auto r = Run(play + "dump " + dump + "\n");
        // Shows only the last 4000 characters of the log: 10000 characters start at 6000. A
        // shorter log starts at 0, since the unsigned subtraction would otherwise wrap round.
        EXPECT_EQ(r.code, 0) << r.err.substr(r.err.size() > 4000 ? r.err.size() - 4000 : 0);
        // With exceptions off, text that is not JSON comes back as a discarded value instead of
        // throwing here.
        return nlohmann::json::parse(ReadFile(dump), nullptr, false);
    }
    static int Gems(const nlohmann::json& d) { return d["wallet"]["gems"].get<int>(); }
    // Gives "product:state" for each purchase in the dump's order, so one comparison checks the
    // number, the order and the outcome; a purchase recorded twice fails it too.
    static std::vector<std::string> States(const nlohmann::json& d) {
        std::vector<std::string> out;
        for (const auto& r : d["purchases"]) out.push_back(r["product"].get<std::string>() + ":" + r["state"].get<std::string>());
        return out;
    }
    ::testing::AssertionResult Looks(const std::string& shot, const std::string& reference) {
        auto bitmap = engine::Bitmap::LoadFile(shot);
        if (!bitmap) return ::testing::AssertionFailure() << "no screenshot " << shot;
        return screens_test::MatchesReferenceScreen(*bitmap, reference);
    }
    int dumps = 0;
};

TEST_F(ShopPurchaseTest, TheShopPopupAndTheStoreDialogLookAsTheyShould) {
    const std::string shop = dir + "/shop.png", dialog = dir + "/dialog.png";
    // One session takes both pictures: the shop first, then the store's dialog that pressing gem2
    // brings up. The dialog is cancelled and the popup closed before the dump.
    PlayAndDump(std::string(kStart) + "wait 1\nscreenshot " + shop + "\n" + "shop press gem2\nwait 1\nscreenshot " +
                dialog + "\nstore cancel\nshop press close\nwait 1\n");
    EXPECT_TRUE(Looks(shop, "shop_regular"));
    EXPECT_TRUE(Looks(dialog, "store_dialog"));
}

TEST_F(ShopPurchaseTest, ApproveGrantsOnceDeclineAndCancelNothingAndAPendingOneWhenApproved) {
    const auto before = PlayAndDump("menu-play\nview field\nwait 0.5\ndismiss-dialogues\n");
    const int gems = Gems(before);
    const auto after = PlayAndDump(std::string(kStart) +
                                   "shop press gem1\nstore approve\n"
                                   "shop press gem1\nstore decline\n"
                                   "shop press gem1\nstore cancel\n"
                                   "shop press gem1\nstore pending\nwait 1\n");
    // One gem1 is worth 20. Had the pending purchase been granted already, the difference would be
    // 40.
    EXPECT_EQ(Gems(after) - gems, 20);
    EXPECT_EQ(after["store"]["deferred"].size(), 1u);
    EXPECT_EQ(after["shop"]["popup"], "regular");
    EXPECT_EQ(after["shop"]["blocked"], false);
    // Approved in a later session, the pending purchase is granted then.
    const auto approved = PlayAndDump("menu-play\nview field\nwait 0.5\ndismiss-dialogues\nstore approve\nwait 1\n");
    // Measured from the very first session: 20 from the approved purchase and 20 from the pending
    // one. A repeated grant of the first at this restart would give 60.
    EXPECT_EQ(Gems(approved) - gems, 40);
    // The order follows the presses: approve, decline, cancel, pending. The last entry is the
    // pending purchase, now confirmed in its own place rather than added as a fifth.
    EXPECT_EQ(States(approved), (std::vector<std::string>{"gem1:confirmed", "gem1:failed", "gem1:failed",
                                                          "gem1:confirmed"}));
    EXPECT_TRUE(approved["store"]["unconfirmed"].empty());
}

TEST_F(ShopPurchaseTest, AKillAfterPaymentGrantsAtTheNextStartOnlyOnce) {
    const int gems = Gems(PlayAndDump("menu-play\nview field\nwait 0.5\ndismiss-dialogues\n"));
    auto killed = Run(std::string(kStart) + "shop press gem2\nstore kill-after-pay\n");
    // A process ended by a signal is reported as 128 plus the signal's number, so 137 for SIGKILL.
    EXPECT_EQ(killed.code, 128 + SIGKILL);
    const auto next = PlayAndDump("menu-play\nview field\nwait 0.5\ndismiss-dialogues\n");
    // The script of this session has no store command, so the 65 gems come from the start-up
    // alone.
    EXPECT_EQ(Gems(next) - gems, 65);
    EXPECT_EQ(States(next), std::vector<std::string>{"gem2:confirmed"});
    EXPECT_TRUE(next["store"]["unconfirmed"].empty());
    // After its confirmation another restart grants nothing.
    EXPECT_EQ(Gems(PlayAndDump("menu-play\nview field\nwait 0.5\ndismiss-dialogues\n")) - gems, 65);
}

TEST_F(ShopPurchaseTest, AKillAfterTheGrantsCommitOnlyConfirmsAtTheNextStart) {
    const int gems = Gems(PlayAndDump("menu-play\nview field\nwait 0.5\ndismiss-dialogues\n"));
    // The kill is set before the press, so that it is already waiting when the approval leads on
    // to the confirmation.
    auto killed = Run(std::string(kStart) + "store kill-before-confirm\nshop press gem3\nstore approve\n");
    EXPECT_EQ(killed.code, 128 + SIGKILL);
    const auto next = PlayAndDump("menu-play\nview field\nwait 0.5\ndismiss-dialogues\n");
    // The grant was committed before the kill, so a second one at this start would show as 230.
    EXPECT_EQ(Gems(next) - gems, 115);
    EXPECT_EQ(States(next), std::vector<std::string>{"gem3:confirmed"});
    EXPECT_TRUE(next["store"]["unconfirmed"].empty());
}

TEST_F(ShopPurchaseTest, TheEnergyAndStarterPackPopupsLookAsTheyShould) {
    const std::string energy = dir + "/energy.png", starter = dir + "/starter.png";
    PlayAndDump("menu-play\nview field\nwait 0.5\ndismiss-dialogues\nshop open energy\nwait 1\nscreenshot " + energy +
                "\nshop press close\nwait 1\nshop open starter\nwait 1\nscreenshot " + starter + "\n");
    EXPECT_TRUE(Looks(energy, "shop_energy"));
    EXPECT_TRUE(Looks(starter, "shop_starter"));
}

TEST_F(ShopPurchaseTest, TheStarterPackIsMarkedBoughtByItsGrantAndNotOfferedAgain) {
    const auto before = PlayAndDump("menu-play\nview field\nwait 0.5\ndismiss-dialogues\n");
    const auto bought = PlayAndDump("menu-play\nview field\nwait 0.5\ndismiss-dialogues\nshop open starter\nshop press starter_pack\n"
                                    "store approve\nwait 1\n");
    EXPECT_EQ(bought["wallet"]["gems"].get<int>() - Gems(before), 100);
    EXPECT_EQ(bought["shop"]["starterPack"]["bought"], true);
    EXPECT_EQ(bought["shop"]["popup"], nullptr);  // the popup closed itself
    // Bought once it stays bought: a later start neither runs nor offers it.
    const auto later = PlayAndDump("menu-play\nview field\nwait 0.5\ndismiss-dialogues\n");
    EXPECT_EQ(later["shop"]["starterPack"]["bought"], true);
    EXPECT_EQ(later["shop"]["starterPack"]["running"], false);
    EXPECT_EQ(States(later), std::vector<std::string>{"starter_pack:confirmed"});
}

TEST_F(ShopPurchaseTest, ACorruptStoreFileIsMovedAsideAndTheStoreStartsAnew) {
    // No launch has made the directory yet, and the stream below does not create one.
    std::filesystem::create_directories(Data());
    {
        // The inner scope closes the stream, so the whole text is on disk before the launch reads
        // it.
        std::ofstream f(Data() + "/store.db", std::ios::binary);
        f << "this is not a database, only words that fill a page of the file and more";
        for (int i = 0; i < 200; ++i) f << " garbage";
    }
    const int gems = Gems(PlayAndDump("menu-play\nview field\nwait 0.5\ndismiss-dialogues\n"));
    int aside = 0;
    // A match at position 0 means the name starts with this prefix; whatever follows it may vary.
    for (const auto& e : std::filesystem::directory_iterator(Data()))
        if (e.path().filename().string().rfind("store.db.corrupt-", 0) == 0) ++aside;
    EXPECT_EQ(aside, 1);
    // The replacement store must also sell, not merely open: one approved gem1 adds its 20.
    const auto after = PlayAndDump(std::string(kStart) + "shop press gem1\nstore approve\nwait 1\n");
    EXPECT_EQ(Gems(after) - gems, 20);
    EXPECT_EQ(after["store"]["initialized"], true);
}

class ObjectsShopTest : public ShopPurchaseTest {
protected:
    // The objects shop's entry among the open popups, or a null value when it is not open; the
    // overlay test relies on that null.
    static nlohmann::json Popup(const nlohmann::json& d) {
        for (const auto& p : d["popups"])
            if (p["name"] == "UIObjectsShopScreen") return p;
        return {};
    }
};

TEST_F(ObjectsShopTest, SaleBoxesAndPromotionsSellForCoinsAndGemsAtTheirRisingPrices) {
    const std::string shot = dir + "/objects.png";
    const auto opened = PlayAndDump("menu-play\nview field\nwait 1\ndismiss-dialogues\nshop open objects\nwait 1\nscreenshot " + shot + "\n");
    // The two count-downs follow the wall clock: they are blanked on both sides.
    auto bitmap = engine::Bitmap::LoadFile(shot);
    ASSERT_TRUE(bitmap);
    // Rows 320 to 365 and 425 to 475, columns 40 to 351, become opaque black. The size checks keep
    // a smaller picture from being written outside its bounds. If the layout moves, these ranges
    // and the reference must change together.
    for (const auto [y0, y1] : {std::pair{320, 366}, std::pair{425, 476}})
        for (int y = y0; y < y1 && y < bitmap->height(); ++y)
            for (int x = 40; x < 352 && x < bitmap->width(); ++x) bitmap->row(y)[x] = engine::Bitmap::Pack(0, 0, 0, 255);
    EXPECT_TRUE(screens_test::MatchesReferenceScreen(*bitmap, "shop_objects"));
    const auto popup = Popup(opened);
    ASSERT_EQ(popup["sale"].size(), 6u);
    EXPECT_EQ(popup["boxes"][0]["price"], 100);
    EXPECT_EQ(popup["prom"][0]["price"], 0);
    const int coins = opened["wallet"]["coins"].get<int>(), gems = Gems(opened);

    // 100 coins buy the box (the next costs 150), the free promotion once, and a gem sale object.
    std::string sale;
    // The object is picked from the dump, not named in the test, and must be affordable or the
    // press would buy nothing. With several matches the last one is kept.
    for (const auto& s : popup["sale"])
        if (s["kind"] == "GEM" && s["price"].get<int>() <= gems) sale = s["obj"].get<std::string>();
    ASSERT_FALSE(sale.empty());
    const auto bought = PlayAndDump("menu-play\nview field\nshop open objects\nshop press box0\nshop press prom0\n"
                                    "shop press prom0\nshop press " + sale + "\nwait 1\n");
    const auto after = Popup(bought);
    // Only the box takes coins: the promotion is free and the sale object is paid in gems.
    EXPECT_EQ(bought["wallet"]["coins"].get<int>(), coins - 100);
    EXPECT_EQ(after["boxes"][0]["price"], 150);
    EXPECT_EQ(bought["shop"]["prom"][0]["used"], 1);  // once, though pressed twice
    int saleUsed = 0;
    // Adds up the uses over all rows with this object, so the total must be one even if it is
    // listed twice.
    for (const auto& s : bought["shop"]["sale"])
        if (s["obj"] == sale) saleUsed += s["used"].get<int>();
    EXPECT_EQ(saleUsed, 1);
    // The price depends on the object picked, so only a fall is checked.
    EXPECT_LT(Gems(bought), gems);
    const auto& queue = bought["rewardQueue"];
    for (const std::string id : {"wood_box2", "coin_box"})
        EXPECT_NE(std::find(queue.begin(), queue.end(), id), queue.end()) << id;
}

TEST_F(ObjectsShopTest, TheDeveloperOverlayHidesAndShowsItByItsState) {
    const std::string open = "menu-play\nview field\nwait 1\ndismiss-dialogues\nshop open objects\nwait 1\n"
                             "dev overlay on\ndev overlay open\ndev tab UI\n";
    // Uses Run because the refused press makes the script end with a failing code.
    EXPECT_NE(Run(open + "dev press Show\n").code, 0);  // off while it is open
    EXPECT_TRUE(Popup(PlayAndDump(open + "dev press Hide\nwait 1\n")).is_null());
    EXPECT_FALSE(Popup(PlayAndDump(open + "dev press Hide\nwait 1\ndev press Show\nwait 1\n")).is_null());
}

TEST_F(ObjectsShopTest, ASpecialOfferIsGrantedOnceByItsOfferIdAndTheNextOffersAreShown) {
    const auto before = PlayAndDump("menu-play\nview field\nshop open objects\nwait 1\n");
    // The offer's id is read in one session and must match the purchase made in the next, so the
    // offer has to outlast a restart.
    const std::string offer = Popup(before)["offer"].get<std::string>();
    ASSERT_FALSE(offer.empty());
    const auto bought = PlayAndDump("menu-play\nview field\nshop open objects\nshop press offer\nstore approve\nwait 1\n");
    ASSERT_EQ(bought["purchases"].size(), 1u);
    EXPECT_EQ(bought["purchases"][0]["offer"], offer);
    EXPECT_EQ(bought["purchases"][0]["state"], "confirmed");
    EXPECT_EQ(bought["shop"]["completedOffers"].size(), 1u);
    EXPECT_NE(Popup(bought)["offer"], offer);
    // A restart grants nothing more.
    const auto later = PlayAndDump("menu-play\nview field\n");
    // Whole objects are compared, so a change in any currency fails, not only in gems.
    EXPECT_EQ(later["wallet"], bought["wallet"]);
    EXPECT_EQ(later["rewardQueue"], bought["rewardQueue"]);
}

}  // namespace
