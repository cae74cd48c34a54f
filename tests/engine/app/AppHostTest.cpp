/*
 * Runs the whole application loop against a fake window and checks exit codes, printed errors and
 * the order of calls. The fixture fills an AppSetup with lambdas in place of the real window,
 * environment and output; a test adjusts the options or a fixture field, then calls Run or Main.
 * FakeWindow and the Recorder in the start scene append to one shared Calls list, so window calls
 * and component calls can be compared as a single sequence. The lambdas read windowFrames and
 * registerMore through the fixture, so these must be set before Run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Recorder.h"
#include "engine/app/AppHost.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/script/ScriptCommands.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

// Stands in for the window: records what the loop asks of it and closes after `openFrames` pumps.
class FakeWindow : public IFrameHost {
public:
    FakeWindow(std::shared_ptr<app_tests::Calls> calls, int openFrames) : _calls(std::move(calls)), _open(openFrames) {}
    bool PumpEvents(Runtime&) override {
        _calls->list.push_back("pump");
        // The comparison uses the value before the decrement: with 3 open frames the first three
        // pumps return true and the fourth false, so the list ends up with one more pump than
        // frames.
        return _open-- > 0;
    }
    void Present(Runtime&) override { _calls->list.push_back("present"); }
    void Pace(Runtime&) override { _calls->list.push_back("pace"); }

private:
    std::shared_ptr<app_tests::Calls> _calls;
    int _open;
};

class AppHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Only the presence of the variable counts, so even an empty value turns the console logs
        // on.
        Log::SetConsoleEnabled(std::getenv("BRINDLEMOOR_TEST_LOGS") != nullptr);
        dir = testing_support::MakeTempDir("brindlemoor-host");
        calls = std::make_shared<app_tests::Calls>();
        setup.startScene = "Start";
        // The Calls pointer is captured by value, so the scene's Recorder shares ownership of it;
        // `this` lets registerMore be read when the game registers, after the test body has set
        // it.
        setup.registerGame = [c = calls, this](Runtime& runtime) {
            runtime.Scenes().RegisterScene("Start", [c](Scene&) {
                GameObject::Create("Recorder")->AddComponent<app_tests::Recorder>(c);
            });
            if (registerMore) registerMore(runtime);
        };
        setup.createWindowHost = [this](const HostOptions&) -> std::unique_ptr<IFrameHost> {
            // A negative count stands for a window that cannot be opened.
            if (windowFrames < 0) return nullptr;
            return std::make_unique<FakeWindow>(calls, windowFrames);
        };
        setup.printError = [this](const std::string& line) { errors += line + "\n"; };
        setup.printOut = [this](const std::string& line) { out += line + "\n"; };
        // Every variable reads as unset, so the HOME of whoever runs the tests cannot steer the
        // data folder.
        setup.env = [](const char*) -> const char* { return nullptr; };
        setup.executableDir = dir;
        // Only named here, not created, so that a test can check that Run makes it.
        options.dataDir = dir + "/data";
    }
    void TearDown() override {
        // RequestStop is called without an AppHost object, so a request can outlast the run that
        // it ended; left set, it could stop the next test's run early.
        AppHost::ClearStopRequest();
        testing_support::RemoveDir(dir);
    }
    // Each call overwrites the same file. The temporary stream closes at the end of its statement,
    // so the text is written before the path is returned.
    std::string WriteScript(const std::string& text) {
        std::string path = dir + "/play.txt";
        std::ofstream(path) << text;
        return path;
    }

    std::string dir, errors, out;
    std::shared_ptr<app_tests::Calls> calls;
    std::function<void(Runtime&)> registerMore;
    int windowFrames = 3;
    AppSetup setup;
    AppOptions options;
};

TEST_F(AppHostTest, WindowLoopRunsEachFrameThroughTheHostAndSavesOnClose) {
    EXPECT_EQ(AppHost::Run(options, setup), kExitSuccess) << errors;
    std::vector<std::string> frame = {"pump", "update", "present", "pace"};
    std::vector<std::string> expected;
    for (int i = 0; i < 3; ++i) expected.insert(expected.end(), frame.begin(), frame.end());
    // After the twelve entries of three frames comes the pump that reports the close; no update or
    // present follows it, only pause and quit.
    expected.insert(expected.end(), {"pump", "pause", "quit"});
    EXPECT_EQ(calls->list, expected);
    EXPECT_TRUE(std::filesystem::is_directory(options.dataDir)) << "the data folder is made";
}

TEST_F(AppHostTest, NoWindowIsARuntimeError) {
    windowFrames = -1;
    EXPECT_EQ(AppHost::Run(options, setup), kExitFailure);
    EXPECT_NE(errors.find("cannot open a window"), std::string::npos) << errors;
    EXPECT_EQ(calls->updates, 0);
}

TEST_F(AppHostTest, ScriptsRunInTheWindowToo) {
    // Far more frames than the script's two, so the end of the script and not the window must stop
    // the run.
    windowFrames = 100;
    options.script = WriteScript("frames 2\nexpect-scene Start\n");
    EXPECT_EQ(AppHost::Run(options, setup), kExitSuccess) << errors;
    EXPECT_EQ(calls->updates, 2);
    EXPECT_EQ(calls->AppCalls(), (std::vector<std::string>{"pause", "quit"}));
}

TEST_F(AppHostTest, HeadlessScriptUsesTheFixedFrameTimeAndGameCommands) {
    options.headless = true;
    options.dt = 0.25f;
    double seenTime = -1;
    // The command has to be registered before the script is parsed, or its name would be refused
    // as unknown. Capturing seenTime by reference works because Run returns while it is still in
    // scope.
    registerMore = [&](Runtime& runtime) {
        ScriptCommands::Of(runtime).RegisterSimple("note-time", [&](ScriptContext& c) {
            seenTime = c.runtime().TimeData().time;
            return ScriptResult::Next();
        });
    };
    options.script = WriteScript("wait 1\nnote-time\n");
    EXPECT_EQ(AppHost::Run(options, setup), kExitSuccess) << errors;
    // One second at 0.25 a frame is 4 updates, and 0.25 is exact in binary, so the summed time can
    // be compared with 1.0.
    EXPECT_EQ(calls->updates, 4);
    EXPECT_DOUBLE_EQ(seenTime, 1.0);
    EXPECT_EQ(std::count(calls->list.begin(), calls->list.end(), "pump"), 0) << "headless opens no window";
}

TEST_F(AppHostTest, ScriptErrorsEndBeforeAnythingPlays) {
    options.headless = true;
    options.script = WriteScript("frames 1\nexpect-scene\n");
    EXPECT_EQ(AppHost::Run(options, setup), kExitBadArguments);
    EXPECT_NE(errors.find(options.script + ":2: expect-scene: needs 1 argument"), std::string::npos) << errors;
    EXPECT_TRUE(calls->list.empty()) << "the start scene is not even loaded";

    options.script = dir + "/missing.txt";
    EXPECT_EQ(AppHost::Run(options, setup), kExitBadArguments);
    EXPECT_NE(errors.find("missing.txt: cannot read the script"), std::string::npos) << errors;
}

// A well-formed script that fails while playing gives kExitFailure; one that cannot be read or
// parsed gives kExitBadArguments, as above.
TEST_F(AppHostTest, FailedExpectationExitsOne) {
    options.headless = true;
    options.script = WriteScript("expect-scene L1_Menu\n");
    EXPECT_EQ(AppHost::Run(options, setup), kExitFailure);
    EXPECT_NE(errors.find("expect-scene: 'L1_Menu' is not loaded (loaded: Start)"), std::string::npos) << errors;
}

// No script is set, so the request made inside the fifth update has to end the run. That update is
// the last, and pause and quit still follow.
TEST_F(AppHostTest, StopRequestEndsAHeadlessRunCleanly) {
    options.headless = true;
    calls->onUpdate = [](int update) {
        if (update == 5) AppHost::RequestStop();
    };
    EXPECT_EQ(AppHost::Run(options, setup), kExitSuccess) << errors;
    EXPECT_EQ(calls->updates, 5);
    EXPECT_EQ(calls->AppCalls(), (std::vector<std::string>{"pause", "quit"}));
}

TEST_F(AppHostTest, UnusableFolders) {
    std::ofstream(dir + "/file") << "x";
    options.dataDir = dir + "/file";
    EXPECT_EQ(AppHost::Run(options, setup), kExitBadArguments);
    EXPECT_NE(errors.find("cannot use the data folder"), std::string::npos) << errors;

    // A usable data folder is put back, so the assets folder is what gets refused this time.
    options.dataDir = dir + "/data";
    options.assetsDir = dir + "/no-assets";
    EXPECT_EQ(AppHost::Run(options, setup), kExitBadArguments);
    EXPECT_NE(errors.find("--assets: '" + dir + "/no-assets' is not a folder"), std::string::npos) << errors;

    // With both options empty and no environment there is nothing to derive a data folder from,
    // which counts as a failure and not as a bad argument.
    options.assetsDir.clear();
    options.dataDir.clear();
    EXPECT_EQ(AppHost::Run(options, setup), kExitFailure) << "no HOME and no XDG_DATA_HOME";
    EXPECT_NE(errors.find("no data folder"), std::string::npos) << errors;
}

TEST_F(AppHostTest, MainPrintsHelpAndRefusesBadArguments) {
    // argv is an array of char*, so the words are writable arrays and not string literals.
    char prog[] = "brindlemoor", help[] = "--help", bogus[] = "--bogus";
    char* helpArgs[] = {prog, help};
    // The game's commands are listed beside the engine's.
    setup.registerScriptCommands = [](ScriptCommands& commands) {
        commands.RegisterSimple("poke", [](ScriptContext&) { return ScriptResult::Next(); });
    };
    EXPECT_EQ(AppHost::Main(2, helpArgs, setup), kExitSuccess);
    EXPECT_NE(out.find("Usage: brindlemoor"), std::string::npos);
    EXPECT_NE(out.find("  poke\n"), std::string::npos) << out;
    EXPECT_NE(out.find("  wait SECONDS\n"), std::string::npos) << out;
    char* badArgs[] = {prog, bogus};
    EXPECT_EQ(AppHost::Main(2, badArgs, setup), kExitBadArguments);
    EXPECT_NE(errors.find("brindlemoor: unknown option '--bogus'"), std::string::npos) << errors;
    EXPECT_TRUE(calls->list.empty());
}

}  // namespace
