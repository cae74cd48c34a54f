/*
 * Checks that ApplyProgress turns away text that is not a save document and leaves the stored
 * progress alone. A small document is saved, read back as the reference, and compared again after
 * each bad text.
 */
#if BRINDLEMOOR_DEV_TOOLS
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/EGameMode.h"
#include "game/core/PrefsManager.h"
#include "game/dev/DataDevMethodsDevGUI.h"
#include "game/field/GameDataController.h"
#include "support/TestRuntime.h"

namespace {

using ApplyProgressTest = testing_support::RuntimeTest;

// Text that does not read as a save document never replaces the progress.
TEST_F(ApplyProgressTest, ClipboardTextThatIsNoSaveIsRefusedAndTheProgressKept) {
    const std::string kept = R"({"f":{"o":[]},"bp":{},"qd":{},"qs":{}})";
    game::GameDataController::SaveData(kept, game::EGameMode::Default);
    const std::string before = game::GameDataController::GetSaveString(game::EGameMode::Default);
    ASSERT_FALSE(before.empty());
    // Runs from empty and cut-off text through 5 MiB of braces to valid JSON of the wrong shape:
    // no "f", an array at the top, and an "f" that is a number.
    const std::vector<std::string> bad = {
        "",
        R"({"f":{"o":[)",
        "garbage \x01\x02 text",
        std::string(5u << 20, '{'),
        R"({"players": [1, 2, 3]})",
        R"([{"f": {}}])",
        R"({"f": 12})",
    };
    for (const auto& text : bad) {
        // Only the first 40 characters go into the message, which keeps the 5 MiB case readable.
        EXPECT_FALSE(game::DataDevMethodsDevGUI::ApplyProgress(text)) << text.substr(0, 40);
        EXPECT_EQ(game::GameDataController::GetSaveString(game::EGameMode::Default), before) << text.substr(0, 40);
    }
    EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Warning, "the clipboard holds no save document (empty)"));
    EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Warning, "(too large)"));
    EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Warning, "(no field)"));
}

}  // namespace
#endif
