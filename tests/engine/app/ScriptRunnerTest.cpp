/*
 * Plays small scripts on a test runtime and checks what they do to frames, clocks, scenes and the
 * state dump. Play parses the text with the runtime's own command table, builds a ScriptContext
 * around a function that advances one frame, and hands both to ScriptRunner::Run. The outcome
 * tells whether the script failed, at which line and why. A Recorder in the start scene notes the
 * frames and application calls, which shows that the game is paused and quit at the end even after
 * a failure.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

#include "Recorder.h"
#include "engine/app/OffsetClock.h"
#include "engine/app/StateDump.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/script/ScriptRunner.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

class ScriptRunnerTest : public testing_support::RuntimeTest {
protected:
    void SetUp() override {
        // The base class has to be set up before the runtime is used below.
        RuntimeTest::SetUp();
        calls = std::make_shared<app_tests::Calls>();
        auto& scenes = rt->runtime().Scenes();
        scenes.RegisterScene("Start", [c = calls](Scene&) {
            GameObject::Create("Recorder")->AddComponent<app_tests::Recorder>(c);
        });
        // A scene with no builder, needed only for its name.
        scenes.RegisterScene("Extra", nullptr);
        scenes.LoadScene("Start");
    }

    // Plays a script to its end and returns the outcome. A test that sets `step` replaces the
    // default frame function, and dt then has no effect.
    ScriptOutcome Play(const std::string& text, float dt = 1.f / 60.f) {
        ScriptError error;
        auto script = ScriptRunner::Parse(text, "play.txt", ScriptCommands::Of(rt->runtime()), error);
        // A fatal ASSERT cannot be used in a function that returns a value, so a parse error is
        // reported here and returned as a failed outcome, which keeps the missing script from
        // being dereferenced.
        EXPECT_TRUE(script) << error.ToString();
        if (!script) return ScriptOutcome{true, error.line, error.message};
        // The frame function returns true to go on; false ends the script, with the string it
        // filled as the reason.
        ScriptContext context(rt->runtime(), step ? step : [this, dt](std::string&) {
            rt->Frames(1, dt);
            return true;
        });
        return ScriptRunner::Run(*script, context);
    }

    std::shared_ptr<app_tests::Calls> calls;
    ScriptContext::FrameStep step;
};

TEST_F(ScriptRunnerTest, WaitAndFramesRunFramesThenTheGameQuitsCleanly) {
    auto& time = rt->runtime().TimeData();
    auto outcome = Play("wait 0.5\nframes 7\n", 0.1f);
    EXPECT_FALSE(outcome.failed) << outcome.message;
    EXPECT_EQ(time.frameCount, 12u) << "five frames of 0.1 s, then seven";
    // The tolerance is needed because 0.1f is not exactly a tenth and the error adds up over
    // twelve frames.
    EXPECT_NEAR(time.time, 1.2, 1e-5);
    EXPECT_EQ(calls->AppCalls(), (std::vector<std::string>{"pause", "quit"}));
    EXPECT_TRUE(rt->runtime().IsQuitting());
}

TEST_F(ScriptRunnerTest, PauseAndResumeReachComponents) {
    auto outcome = Play("pause\nframes 1\nresume\npause\n");
    EXPECT_FALSE(outcome.failed);
    // Already paused at the end: the clean quit adds only the quit call.
    EXPECT_EQ(calls->AppCalls(), (std::vector<std::string>{"pause", "resume", "pause", "quit"}));
}

// The script has no frames, so the two commands alone move the clock: 90 + 0.5 = 90.5 minutes,
// which the monotonic clock, counted in seconds, shows as 5430.
TEST_F(ScriptRunnerTest, AdvanceClockMovesTheTestClock) {
    DateTime before = rt->clock().NowUtc();
    double monoBefore = rt->clock().Monotonic();
    EXPECT_FALSE(Play("advance-clock 90\nadvance-clock 0.5\n").failed);
    EXPECT_EQ((rt->clock().NowUtc() - before).ms, TimeSpan::FromMinutes(90.5).ms);
    EXPECT_DOUBLE_EQ(rt->clock().Monotonic() - monoBefore, 90.5 * 60);
}

TEST_F(ScriptRunnerTest, AdvanceClockPutsAnOffsetOverARealClock) {
    rt->runtime().SetClock(std::make_unique<RealClock>());
    double monoBefore = rt->runtime().Clock().Monotonic();
    EXPECT_FALSE(Play("advance-clock 120\nadvance-clock 60\n").failed);
    // The command has replaced the runtime's clock, so it is fetched again here. The pointer form
    // of dynamic_cast gives null, not an exception, if the clock is of another type.
    auto* offset = dynamic_cast<OffsetClock*>(&rt->runtime().Clock());
    ASSERT_NE(offset, nullptr);
    // The offset is taken against a running real clock: a millisecond may pass between readings.
    EXPECT_NEAR(static_cast<double>(offset->Offset().ms), static_cast<double>(TimeSpan::FromMinutes(180).ms), 5.0)
        << "the second advance adds to the first";
    double ahead = (rt->runtime().Clock().NowUtc() - RealClock().NowUtc()).TotalMinutes();
    EXPECT_NEAR(ahead, 180, 0.5);
    EXPECT_GE(rt->runtime().Clock().Monotonic() - monoBefore, 180 * 60.0) << "monotonic time never runs back";
}

// The player sets the device's clock back: the wall clock goes back, monotonic time goes on; on a
// real clock as on the test clock.
TEST_F(ScriptRunnerTest, ClockBackMovesOnlyTheWallClock) {
    for (const bool real : {false, true}) {
        SCOPED_TRACE(real ? "real clock" : "test clock");
        if (real) rt->runtime().SetClock(std::make_unique<RealClock>());
        // Read after the swap, so both readings come from the clock under test. 1440 minutes is
        // one day.
        const DateTime before = rt->runtime().Clock().NowUtc();
        const double monoBefore = rt->runtime().Clock().Monotonic();
        EXPECT_FALSE(Play("clock-back 1440\n").failed);
        EXPECT_NEAR((rt->runtime().Clock().NowUtc() - before).TotalMinutes(), -1440, 0.5);
        EXPECT_GE(rt->runtime().Clock().Monotonic(), monoBefore) << "monotonic time never runs back";
    }
}

TEST_F(ScriptRunnerTest, DumpHasScenesActiveFirstAndContributorMembers) {
    auto& scenes = rt->runtime().Scenes();
    scenes.LoadScene("Extra", LoadSceneMode::Additive);
    // Start was loaded first, so Extra can lead the list only because it is the active scene.
    scenes.SetActiveScene(scenes.GetSceneByName("Extra"));
    auto& dump = StateDump::Of(rt->runtime());
    // The double braces build an object with one member. The name given to Register identifies the
    // contributor in the log; the member it writes is its own choice.
    dump.Register("wallet", [](Runtime&, nlohmann::json& d) { d["wallet"] = {{"coins", 5}}; });
    // A later contributor adds to an object member an earlier one wrote.
    dump.Register("wallet view", [](Runtime&, nlohmann::json& d) { d["wallet"] = {{"shown", true}}; });
    dump.Register("broken", [](Runtime&, nlohmann::json& d) {
        // Written before the throw, to show that a half-finished contribution is dropped as a
        // whole.
        d["half"] = 1;
        throw std::runtime_error("no field yet");
    });

    std::string path = rt->dataDir() + "/state.json";
    // The path is not quoted, so this works only while the data folder has no space in its name.
    auto outcome = Play("dump " + path);
    ASSERT_FALSE(outcome.failed) << outcome.message;
    std::ifstream in(path);
    // With exceptions turned off, text that is not JSON gives a discarded value, which the next
    // check catches because it is no object.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(doc.is_object());
    EXPECT_EQ(doc["scenes"], nlohmann::json({"Extra", "Start"}));
    EXPECT_EQ(doc["wallet"]["coins"], 5);
    EXPECT_EQ(doc["wallet"]["shown"], true);
    EXPECT_FALSE(doc.contains("half")) << "a failing contributor leaves nothing behind";
    EXPECT_TRUE(rt->logs().Contains(LogLevel::Error, "StateDump -> Build -> contributor = 'broken'"));
}

TEST_F(ScriptRunnerTest, FailuresStopTheScriptWithAClearLine) {
    auto outcome = Play("frames 1\nexpect-scene Start\nexpect-scene L2_Game\nframes 5\n");
    EXPECT_TRUE(outcome.failed);
    EXPECT_EQ(outcome.line, 3);
    EXPECT_EQ(outcome.message, "expect-scene: 'L2_Game' is not loaded (loaded: Start)");
    EXPECT_EQ(rt->runtime().TimeData().frameCount, 1u) << "nothing after the failure runs";
    EXPECT_EQ(calls->AppCalls(), (std::vector<std::string>{"pause", "quit"})) << "and the game still saves";

    outcome = Play("dump " + rt->dataDir() + "/no/such/folder/state.json");
    EXPECT_TRUE(outcome.failed);
    EXPECT_NE(outcome.message.find("dump: cannot write '"), std::string::npos) << outcome.message;
}

TEST_F(ScriptRunnerTest, AThrowingCommandFailsWithItsLine) {
    // The return type is written out because a body that only throws would be deduced as void.
    ScriptCommands::Of(rt->runtime()).RegisterSimple("boom", [](ScriptContext&) -> ScriptResult {
        throw std::runtime_error("kaput");
    });
    auto outcome = Play("frames 1\nboom\n");
    EXPECT_TRUE(outcome.failed);
    // The exception does not leave Run: it becomes a failed outcome whose message already carries
    // the file and line.
    EXPECT_EQ(outcome.message, "play.txt:2: 'boom' failed: kaput");
}

TEST_F(ScriptRunnerTest, QuitAndStoppedRunsEndEarlyWithoutFailing) {
    auto outcome = Play("frames 2\nquit\nframes 5\n");
    EXPECT_FALSE(outcome.failed);
    // The outcome points to the line of the quit command, and the five frames after it are not
    // run.
    EXPECT_EQ(outcome.line, 2);
    EXPECT_EQ(rt->runtime().TimeData().frameCount, 2u);
}

TEST_F(ScriptRunnerTest, AClosedWindowEndsTheScript) {
    int frames = 0;
    // Three frames go through and the fourth request is refused, as when a window is closed in the
    // middle of a script.
    step = [&](std::string& reason) {
        if (frames == 3) {
            reason = "the window closed";
            return false;
        }
        ++frames;
        rt->Frames(1);
        return true;
    };
    auto outcome = Play("frames 10\nexpect-scene Nowhere\n");
    EXPECT_FALSE(outcome.failed);
    EXPECT_EQ(outcome.line, 1);
    EXPECT_EQ(outcome.message, "the window closed");
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(calls->AppCalls(), (std::vector<std::string>{"pause", "quit"}));
    EXPECT_TRUE(rt->logs().Contains(LogLevel::Warning, "ended the script early: the window closed"));
}

TEST_F(ScriptRunnerTest, TheGameQuittingEndsAWait) {
    // 100 seconds at 1/60 a frame would take about 6000 frames, so stopping after 4 updates can
    // only come from the quit request.
    calls->onUpdate = [this](int update) {
        if (update == 4) rt->runtime().RequestQuit();
    };
    auto outcome = Play("wait 100\n");
    EXPECT_FALSE(outcome.failed);
    EXPECT_EQ(outcome.message, "the game quit");
    EXPECT_EQ(calls->updates, 4);
}

TEST_F(ScriptRunnerTest, WaitGivesUpWhenGameTimeStandsStill) {
    // wait counts game time, which a time scale of 0 freezes; without giving up it would run
    // frames for ever.
    rt->runtime().TimeData().timeScale = 0;
    auto outcome = Play("wait 1\n", 0.25f);
    EXPECT_TRUE(outcome.failed);
    EXPECT_NE(outcome.message.find("wait: game time stood still"), std::string::npos) << outcome.message;
}

}  // namespace
