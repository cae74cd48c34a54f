// The executable launched headless: every full-scene switch passes through the empty scene, and the
// game shell loads the location before the field.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "e2e/ExecutableFixture.h"

namespace {

using e2e::ExecutableTest;
using e2e::ReadFile;

TEST_F(ExecutableTest, LaunchSwitchesThroughTheEmptySceneAndLoadsTheLocationBeforeTheField) {
    std::string dump = dir + "/launch.json";
    auto r = Exec({"--headless", "--data-dir", dir + "/data", "--seed", "5", "--script",
                   Script("wait 3\nexpect-scene L2_Game\ndump " + dump + "\n")});
    ASSERT_EQ(r.code, 0) << r.err.substr(r.err.size() > 4000 ? r.err.size() - 4000 : 0);
    auto doc = nlohmann::json::parse(ReadFile(dump), nullptr, false);
    ASSERT_TRUE(doc.is_object());
    EXPECT_EQ(doc["scenes"], nlohmann::json::parse(R"(["L2_Game", "L3_Location", "L4_Gameplay"])"));

    // The lines in the order they were written (the loading screen opens the menu itself).
    std::vector<size_t> order;
    for (const char* line : {"ScenesController -> LoadScene -> scene = 'L2_Game'", "OnSceneLoaded -> scene = L5_Empty", "OnSceneLoaded -> scene = L2_Game",
                             "GameInitCont roller -> Initialize", "OnSceneLoaded -> scene = L3_Location",
                             "OnSceneLoaded -> scene = L4_Gameplay"}) {
        order.push_back(r.err.find(line));
        EXPECT_NE(order.back(), std::string::npos) << line;
    }
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    EXPECT_EQ(r.err.find("ScenesController -> LoadScene -> failed"), std::string::npos);
    EXPECT_EQ(r.err.find("LoadSceneRoutine -> NotContains"), std::string::npos);
}

}  // namespace
