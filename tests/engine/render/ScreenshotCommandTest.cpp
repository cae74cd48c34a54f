/*
 * Runs short scripts with the screenshot command and checks the PNG or the error that comes out.
 * The fixture registers the command with the runtime's script commands, which Parse needs to know
 * it. Run then parses the text and plays it, stepping the runtime through a callback.
 */
#include <gtest/gtest.h>

#include "ReferenceImage.h"
#include "engine/core/Input.h"
#include "engine/render/Screenshot.h"
#include "engine/render/ScreenshotCommand.h"
#include "engine/script/ScriptRunner.h"
#include "support/TestRuntime.h"

namespace {

using namespace engine;

class ScreenshotCommandTest : public testing_support::RuntimeTest {
protected:
    // The base SetUp goes first, because rt is used straight after it.
    void SetUp() override {
        RuntimeTest::SetUp();
        ScreenshotCommand::Register(ScriptCommands::Of(rt->runtime()));
    }
    std::optional<Script> Parse(const std::string& text, ScriptError& error) {
        return ScriptRunner::Parse(text, "play.txt", ScriptCommands::Of(rt->runtime()), error);
    }
    ScriptOutcome Run(const std::string& text) {
        ScriptError error;
        auto script = Parse(text, error);
        EXPECT_TRUE(script) << error.ToString();
        // The failed check above does not stop the function, so this return keeps an empty script
        // from being dereferenced.
        if (!script) return {};
        // Each call advances the runtime by one frame. The callback captures the fixture, so the
        // context must not outlive the test.
        ScriptContext context(rt->runtime(), [this](std::string&) {
            rt->Frames(1);
            return true;
        });
        return ScriptRunner::Run(*script, context);
    }
};

TEST_F(ScreenshotCommandTest, WritesTheFrameTheUiBuilt) {
    // The command draws the runtime's shared DrawList; the test fills it by hand in place of a UI.
    DrawList& list = rt->runtime().Service<DrawList>();
    list.screenSize = Vector2(120, 80);
    DrawCommand c;
    c.kind = DrawKind::Sprite;
    c.sprite = "button_green";
    c.rect = Rect(10, 10, 100, 50);
    list.commands.push_back(c);
    const std::string path = rt->dataDir() + "/shot.png";
    const ScriptOutcome outcome = Run("frames 1\nscreenshot " + path + "\n");
    EXPECT_FALSE(outcome.failed) << outcome.message;
    auto written = Bitmap::LoadFile(path);
    ASSERT_TRUE(written);
    auto expected = RenderToImage(list);
    // Tolerance 1 lets a channel differ by a single step between the file and a direct render.
    EXPECT_EQ(render_test::Compare(*written, *expected, 1).pixelsOver, 0);
}

TEST_F(ScreenshotCommandTest, NothingLaidOutIsTheBareScreen) {
    const std::string path = rt->dataDir() + "/bare.png";
    EXPECT_FALSE(Run("screenshot " + path).failed);
    auto written = Bitmap::LoadFile(path);
    ASSERT_TRUE(written);
    // With no list filled in, the picture takes its size from ScreenState.
    EXPECT_EQ(written->width(), rt->runtime().Service<ScreenState>().width);
    EXPECT_EQ(written->height(), rt->runtime().Service<ScreenState>().height);
}

TEST_F(ScreenshotCommandTest, BadArgumentsAndUnwritablePaths) {
    ScriptError error;
    // The command takes exactly one path: none and two are both refused while parsing, before
    // anything runs.
    EXPECT_FALSE(Parse("screenshot", error));
    EXPECT_EQ(error.line, 1);
    EXPECT_FALSE(Parse("screenshot a.png b.png", error));
    // A path that cannot be written parses well and fails only when the command runs.
    const ScriptOutcome outcome = Run("screenshot " + rt->dataDir() + "/no/such/folder/x.png");
    EXPECT_TRUE(outcome.failed);
    EXPECT_NE(outcome.message.find("screenshot: cannot write"), std::string::npos) << outcome.message;
}

}  // namespace
