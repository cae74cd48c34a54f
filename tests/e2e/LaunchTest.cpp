// The executable launched headless: the loading scene hands over to the game shell, which loads
// the location and the field, and the start-up milestones reach analytics once each, in order.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "e2e/ExecutableFixture.h"

namespace {

using e2e::ExecutableTest;
using e2e::ReadFile;

std::vector<std::string> TechnicalSteps(const std::string& file) {
    std::vector<std::string> steps;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        auto doc = nlohmann::json::parse(line, nullptr, false);
        if (!doc.is_object() || doc["name"] != "technical") continue;
        for (auto& p : doc["params"])
            if (p["key"] == "step_name") steps.push_back(p["value"]);
    }
    return steps;
}

TEST_F(ExecutableTest, LaunchReachesTheGameShellWithItsTwoScenes) {
    const std::string data = dir + "/data";
    for (int launch = 1; launch <= 2; ++launch) {
        std::string dump = dir + "/launch-" + std::to_string(launch) + ".json";
        auto r = Exec({"--headless", "--data-dir", data, "--seed", "5", "--script",
                       Script("expect-scene L0_Loading\nwait 1.5\nexpect-scene L2_Game\ndump " + dump + "\n")});
        ASSERT_EQ(r.code, 0) << r.err.substr(r.err.size() > 4000 ? r.err.size() - 4000 : 0);
        auto doc = nlohmann::json::parse(ReadFile(dump), nullptr, false);
        ASSERT_TRUE(doc.is_object()) << launch;
        EXPECT_EQ(doc["scenes"], nlohmann::json::parse(R"(["L2_Game", "L3_Location", "L4_Gameplay"])")) << launch;
        EXPECT_EQ(doc["mode"], "Default") << launch;
        EXPECT_FALSE(doc["field"].empty()) << launch;

        // Each switch passed through the empty scene; the shell loaded the location before the field.
        auto at = [&](const std::string& line) { return r.err.find(line); };
        ASSERT_NE(at("OnSceneLoaded -> scene = L5_Empty"), std::string::npos);
        EXPECT_LT(at("OnSceneLoaded -> scene = L5_Empty"), at("OnSceneLoaded -> scene = L2_Game"));
        EXPECT_LT(at("OnSceneLoaded -> scene = L3_Location"), at("OnSceneLoaded -> scene = L4_Gameplay"));
        EXPECT_EQ(r.err.find("ScenesController -> LoadScene -> failed"), std::string::npos);
    }
    // Two launches: the milestones of each, once and in order.
    EXPECT_EQ(TechnicalSteps(data + "/analytics_events.jsonl"),
              (std::vector<std::string>{"gdata_load", "appctrl_awake", "loading_scene", "menu_start", "gdata_load",
                                        "appctrl_awake", "loading_scene", "menu_start"}));
}

}  // namespace
