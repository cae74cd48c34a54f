// The developer overlay through the executable (developer builds): switched on, opened and used by
// script, its looks (the open button, the panel on two tabs, the log console), and the dump's
// "dev" and "log" members.
#if BRINDLEMOOR_DEV_TOOLS
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "e2e/ExecutableFixture.h"
#include "engine/render/Bitmap.h"
#include "tests/game/screens/ReferenceScreens.h"

namespace {

using e2e::ReadFile;

// Launches within one test share the data directory, so what one run stores is still there for the
// next; a new test starts with an empty one.
class DevOverlayE2E : public e2e::ExecutableTest {
protected:
    std::string Data() const { return dir + "/data"; }
    // Checks the exit code itself and prints the end of stderr when it differs: of 10000
    // characters only the last 4000, from offset 6000. The result goes back to the caller, who can
    // search stderr for a message.
    e2e::RunResult Play(const std::string& play, int expect = 0) {
        auto r = Exec({"--headless", "--data-dir", Data(), "--seed", "1", "--script", Script(play)});
        EXPECT_EQ(r.code, expect) << r.err.substr(r.err.size() > 4000 ? r.err.size() - 4000 : 0);
        return r;
    }
    ::testing::AssertionResult Looks(const std::string& shot, const std::string& reference) {
        auto bitmap = engine::Bitmap::LoadFile(shot);
        // A missing or unreadable picture becomes a failure that names the path, so the
        // dereference below only happens with a bitmap in hand.
        if (!bitmap) return ::testing::AssertionFailure() << "no screenshot " << shot;
        return screens_test::MatchesReferenceScreen(*bitmap, reference);
    }
};

// Both dumps come from a single run, one before the overlay is switched on and one after the
// press. The coins are compared as a difference, so the test doesn't depend on how many a new
// player starts with.
TEST_F(DevOverlayE2E, TheOverlayAddsCoinsByScriptAndTheDumpShowsIt) {
    const std::string before = dir + "/before.json", after = dir + "/after.json";
    Play("wait 4\ndump " + before + "\ndev overlay on\ndev overlay open\ndev tab GAME\ndev press Currencies\n"
         "dev press Add coins 50\ndump " + after + "\n");
    // With exceptions turned off, a missing or broken dump parses to a discarded value, which the
    // object check below turns into a plain test failure.
    const auto a = nlohmann::json::parse(ReadFile(before), nullptr, false);
    const auto b = nlohmann::json::parse(ReadFile(after), nullptr, false);
    ASSERT_TRUE(a.is_object() && b.is_object());
    EXPECT_EQ(b["wallet"]["coins"].get<int>(), a["wallet"]["coins"].get<int>() + 50);
    EXPECT_FALSE(a["dev"]["active"].get<bool>());
    EXPECT_TRUE(b["dev"]["active"].get<bool>());
    EXPECT_TRUE(b["dev"]["visible"].get<bool>());
    EXPECT_EQ(b["dev"]["group"], "GAME");
    EXPECT_TRUE(b["dev"]["devUser"].get<bool>());
    EXPECT_FALSE(b["dev"]["switches"]["UnlimCoins"].get<bool>());
    EXPECT_EQ(b["log"]["level"], "Error");
    EXPECT_EQ(b["log"]["stackTraceLogType"], "ScriptOnly");
    EXPECT_TRUE(b["log"]["writeLogFile"].get<bool>());
    // The log file must lie under this run's own data directory; only the folder is checked, not
    // the file's name.
    EXPECT_NE(b["log"]["file"].get<std::string>().find(Data() + "/Logs/"), std::string::npos);
}

TEST_F(DevOverlayE2E, PressingWhatIsNotThereOrDisabledFailsTheScriptSayingWhy) {
    struct Case {
        std::string play, fragment;
    };
    // Each play fails on its last line, so the steps before it have to succeed for the expected
    // message to appear.
    const Case cases[] = {
        {"wait 4\ndev press Close\n", "dev press: the overlay is off"},
        {"wait 4\ndev overlay on\ndev overlay open\ndev press No such button\n", "no control 'No such button' was drawn"},
        {"wait 4\ndev overlay on\ndev overlay open\ndev tab UI\ndev press Show starterPack\n", "'Show starterPack' is disabled"},
    };
    for (const auto& c : cases) {
        auto r = Play(c.play, 1);
        EXPECT_NE(r.err.find(c.fragment), std::string::npos) << c.fragment;
    }
    // An unknown tab name ends with code 2, unlike the cases above, which end with 1 when a step
    // fails during play. No wait is needed before it.
    auto bad = Exec({"--headless", "--data-dir", Data(), "--script", Script("dev tab NOPE\n")});
    EXPECT_EQ(bad.code, 2);
}

// One run takes all four pictures, so their order in the script matters: the open button has to be
// captured before the panel is opened, and the console is cleared before its message is written.
TEST_F(DevOverlayE2E, LooksOfTheOpenButtonThePanelAndTheConsole) {
    const std::string closed = dir + "/closed.png", dev = dir + "/dev.png", game = dir + "/game.png",
                      console = dir + "/console.png";
    // The first launch's line is tapped away first, as a player would.
    Play("wait 4\ndismiss-dialogues\nwait 1\ndev overlay on\nscreenshot " + closed + "\ndev overlay open\nscreenshot " + dev +
         "\ndev tab GAME\ndev press Currencies\nscreenshot " + game +
         "\ndev tab DEV\ndev press Log console\ndev press Clear\ndev press Message\nscreenshot " + console + "\n");
    // These are expectations and not assertions, so one differing picture doesn't hide the results
    // of the other three.
    EXPECT_TRUE(Looks(closed, "dev_open_button"));
    EXPECT_TRUE(Looks(dev, "dev_panel_dev"));
    EXPECT_TRUE(Looks(game, "dev_panel_game_currencies"));
    EXPECT_TRUE(Looks(console, "dev_log_console"));
}

}  // namespace
#endif
