#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/app/StateDump.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameStateController.h"
#include "game/screens/PopupStateDump.h"
#include "ScreenFixtures.h"
#include "support/TestRuntime.h"

namespace {

// A popup whose entry carries a member of its own, as later popups add theirs.
class CountingPopup : public screens_test::TestPopup {
public:
    void WriteDumpEntry(nlohmann::json& entry) override {
        TestPopup::WriteDumpEntry(entry);
        entry["count"] = 3;
    }
};

class PopupStateDumpTest : public testing_support::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        game::GameStateController::Instance()->Initialize();
        game::PopupStateDump::Register(rt->runtime());
    }
    nlohmann::json Popups() { return engine::StateDump::Of(rt->runtime()).Build(rt->runtime())["popups"]; }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (auto& entry : Popups()) names.push_back(entry["name"].get<std::string>());
        return names;
    }
};

TEST_F(PopupStateDumpTest, ListsTheOpenPopupsTopFirst) {
    // The canvas made first draws above the other; in one canvas the later popup draws on top.
    auto* high = screens_test::BuildCanvas("High");
    high->GetComponent<engine::Canvas>()->sortingOrder = 10;
    auto* low = screens_test::BuildCanvas("Low");
    auto* settings = screens_test::BuildPopup(high, "Settings");
    auto* quests = screens_test::BuildPopup(low, "Quests");
    auto* chain = screens_test::BuildPopup(low, "Chain");
    auto* closed = screens_test::BuildPopup(low, "Closed");
    (void)closed;
    EXPECT_EQ(Popups(), nlohmann::json::array());

    quests->Show(false, false);
    chain->Show(true, false);  // still opening
    settings->Show(false, false);
    rt->Frames(2);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Settings", "Chain", "Quests"}));
    // Each entry says where its popup is and whether the player can close it.
    const auto entries = Popups();
    EXPECT_EQ(entries[0]["state"], "OPEN");
    EXPECT_EQ(entries[1]["state"], "OPENING");
    EXPECT_TRUE(entries[0]["texts"].is_array());
    EXPECT_TRUE(entries[0]["canClose"].get<bool>());

    settings->Hide(true, false);  // a closing popup is on its way out
    rt->Frames(1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Chain", "Quests"}));
}

TEST_F(PopupStateDumpTest, APopupAddsMembersToItsEntry) {
    auto* popup = screens_test::BuildPopup<CountingPopup>(screens_test::BuildCanvas(), "Counting");
    popup->Show(false, false);
    rt->Frames(1);
    const auto entries = Popups();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]["name"], "Counting");
    EXPECT_EQ(entries[0]["count"], 3);
}

}  // namespace
