#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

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
    EXPECT_EQ(Popups(), nlohmann::json::parse(R"([{"name":"Settings"},{"name":"Chain"},{"name":"Quests"}])"));

    settings->Hide(true, false);  // a closing popup is on its way out
    rt->Frames(1);
    EXPECT_EQ(Popups(), nlohmann::json::parse(R"([{"name":"Chain"},{"name":"Quests"}])"));
}

TEST_F(PopupStateDumpTest, APopupAddsMembersToItsEntry) {
    auto* popup = screens_test::BuildPopup<CountingPopup>(screens_test::BuildCanvas(), "Counting");
    popup->Show(false, false);
    rt->Frames(1);
    EXPECT_EQ(Popups(), nlohmann::json::parse(R"([{"name":"Counting","count":3}])"));
}

}  // namespace
