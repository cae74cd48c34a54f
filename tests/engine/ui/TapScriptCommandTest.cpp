/*
 * Runs small text scripts with the tap and tap-button commands against a real UI scene and counts
 * the clicks that reach the buttons. SetUp registers the commands and a scene builder, loads the
 * scene and runs one frame before a test starts. Run parses a script against those commands and
 * executes it, running frames whenever the script needs them. The failure tests change the scene
 * first, then check that the outcome names the reason and that no click got through. Because those
 * changes would pile up, such tests rebuild the whole fixture for each case.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/script/ScriptRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TapScriptCommand.h"
#include "support/TestRuntime.h"

namespace {

using namespace engine;

// "Canvas" with a button "Panel/Play" and, over its left half, an image "Cover" (off at first).
class TapScriptCommandTest : public testing_support::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // Reset here and not just at declaration, because some tests call SetUp again for each of
        // their cases.
        clicks = 0;
        // Has to come before any parsing, since Parse looks commands up in this registry.
        TapScriptCommand::Register(ScriptCommands::Of(rt->runtime()));
        // The builder runs when the scene is loaded, so button is assigned anew each time, and a
        // pointer kept from an earlier load must not be used.
        rt->runtime().Scenes().RegisterScene("Ui", [this](Scene& scene) {
            auto* canvas = GameObject::CreateInScene("Canvas", scene);
            canvas->AddComponent<RectTransform>();
            canvas->AddComponent<Canvas>();
            canvas->AddComponent<CanvasScaler>();
            auto* panel = RectTransform::Create("Panel", canvas);
            panel->SetLayout({0, 0}, {1, 1}, {0, 0}, {0, 0});
            auto* play = RectTransform::Create("Play", panel->gameObject());
            play->SetLayout({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
            play->gameObject()->AddComponent<Image>();
            button = play->gameObject()->AddComponent<Button>();
            button->onClick.AddListener(this, [this] { ++clicks; });
            // Stretched over the whole canvas and created after Panel, so once switched on it lies
            // in front of Play.
            auto* cover = RectTransform::Create("Cover", canvas);
            cover->SetLayout({0, 0}, {1, 1}, {0, 0}, {0, 0});
            cover->gameObject()->AddComponent<Image>();
            cover->gameObject()->SetActive(false);
        });
        ASSERT_TRUE(rt->runtime().Scenes().LoadScene("Ui"));
        // One frame lets the canvas lay out its rectangles before a test taps by position.
        rt->Frames(1);
    }
    ScriptOutcome Run(const std::string& text) {
        ScriptError error;
        auto script = ScriptRunner::Parse(text, "play.txt", ScriptCommands::Of(rt->runtime()), error);
        EXPECT_TRUE(script) << error.ToString();
        // The expectation above has already marked the test as failed. Returning an empty outcome
        // avoids dereferencing a script that does not exist.
        if (!script) return {};
        // The runner calls this when a script has to let time pass, and one call advances the game
        // by one frame.
        ScriptContext context(rt->runtime(), [this](std::string&) {
            rt->Frames(1);
            return true;
        });
        return ScriptRunner::Run(*script, context);
    }
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(TapScriptCommandTest, TapsAButtonByItsPathThroughTheEventSystem) {
    // Two taps in a row must count as two clicks, so the first has to finish its press and release
    // before the second begins.
    const ScriptOutcome outcome = Run("tap Canvas/Panel/Play\ntap Canvas/Panel/Play\n");
    EXPECT_FALSE(outcome.failed) << outcome.message;
    EXPECT_EQ(clicks, 2);
}

TEST_F(TapScriptCommandTest, AnObjectThatCannotBeTappedFailsTheScriptWithTheReason) {
    enum class Prep { None, HideButton, ShowCover };
    struct Case {
        const char* script;
        Prep prep;
        const char* reason;
    };
    const Case cases[] = {
        {"tap Canvas/Panel/Nope", Prep::None, "no object"},
        {"tap Canvas/Panel/Play", Prep::HideButton, "inactive"},
        {"tap Canvas/Panel/Play", Prep::ShowCover, "covered by 'Cover'"},
    };
    for (const Case& c : cases) {
        // Undoes what the previous case did to the scene. It also renews button, so the steps
        // below must come after it.
        TearDown();
        SetUp();
        if (c.prep == Prep::HideButton) button->gameObject()->SetActive(false);
        // Cover is switched off at this point, so Find has to return inactive objects too.
        if (c.prep == Prep::ShowCover) TapScriptCommand::Find(rt->runtime(), "Canvas/Cover")->SetActive(true);
        const ScriptOutcome outcome = Run(c.script);
        EXPECT_TRUE(outcome.failed) << c.script;
        // Reasons are matched as part of the message, so the wording around them may change
        // freely.
        EXPECT_NE(outcome.message.find(c.reason), std::string::npos) << outcome.message;
        // A refused tap must not reach the button anyway, not even when the button is hidden or
        // covered.
        EXPECT_EQ(clicks, 0);
    }
}

TEST_F(TapScriptCommandTest, TapButtonFindsTheButtonByNameWherever) {
    // A second canvas drawn above the first, with a button in a nested panel.
    auto* popup = RectTransform::Create("Popup")->gameObject();
    // The higher sorting order puts this canvas in front of the scene's own. It has no image of
    // its own, and Close sits at a tenth of the height, away from Play in the middle, so Play
    // stays free to be tapped.
    popup->AddComponent<Canvas>()->sortingOrder = 5;
    auto* inner = RectTransform::Create("Close", popup);
    inner->SetLayout({0.5f, 0.1f}, {0.5f, 0.1f}, {0, 0}, {200, 100});
    inner->gameObject()->AddComponent<Image>();
    int closes = 0;
    inner->gameObject()->AddComponent<Button>()->onClick.AddListener(this, [&] { ++closes; });
    // The popup was added after SetUp's frame and needs one of its own to be laid out.
    rt->Frames(1);
    // Only names are given, no paths, and the two buttons live on different canvases and at
    // different depths.
    const ScriptOutcome outcome = Run("tap-button Play\ntap-button Close\n");
    EXPECT_FALSE(outcome.failed) << outcome.message;
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(closes, 1);
}

TEST_F(TapScriptCommandTest, TapButtonSaysWhyItCannotTap) {
    enum class Prep { None, Twin, InactiveTwin, Hidden, Faded, NotInteractable, GroupNotInteractable, Cover };
    struct Case {
        const char* name;
        Prep prep;
        const char* reason;
    };
    const Case cases[] = {
        {"Nope", Prep::None, "no button of that name"},
        {"Panel", Prep::None, "no button of that name"},  // an object of that name without a button
        {"Play", Prep::Twin, "several buttons of that name are on screen: 'Canvas/Panel/Play', 'Canvas/Play'"},
        {"Play", Prep::Hidden, "inactive (hidden: 'Canvas/Panel/Play')"},
        {"Play", Prep::Faded, "inactive (hidden"},
        {"Play", Prep::NotInteractable, "inactive (not interactable"},
        {"Play", Prep::GroupNotInteractable, "inactive (not interactable"},
        {"Play", Prep::Cover, "covered by 'Cover'"},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        GameObject* panel = TapScriptCommand::Find(rt->runtime(), "Canvas/Panel");
        if (c.prep == Prep::Twin) {
            // Placed directly under Canvas, so it shares the name but not the path. That is why
            // the message lists both full paths, which tell the user what to choose from.
            auto* twin = RectTransform::Create("Play", TapScriptCommand::Find(rt->runtime(), "Canvas"));
            twin->SetLayout({0.5f, 0.1f}, {0.5f, 0.1f}, {0, 0}, {200, 100});
            twin->gameObject()->AddComponent<Image>();
            twin->gameObject()->AddComponent<Button>();
        }
        if (c.prep == Prep::Hidden) panel->SetActive(false);
        // The group sits on Panel, the button's parent. An alpha of 0 there counts as hidden
        // although the object is still active.
        if (c.prep == Prep::Faded) panel->AddComponent<CanvasGroup>()->alpha = 0;
        if (c.prep == Prep::NotInteractable) button->set_interactable(false);
        // Here the button's own flag stays on and the parent's group blocks it, which has to be
        // reported just like a button switched off directly.
        if (c.prep == Prep::GroupNotInteractable) panel->AddComponent<CanvasGroup>()->interactable = false;
        if (c.prep == Prep::Cover) TapScriptCommand::Find(rt->runtime(), "Canvas/Cover")->SetActive(true);
        // Lets the canvas take in the changed scene before the script looks at it.
        rt->Frames(1);
        const ScriptOutcome outcome = Run(std::string("tap-button ") + c.name);
        EXPECT_TRUE(outcome.failed) << c.name;
        EXPECT_NE(outcome.message.find(c.reason), std::string::npos) << outcome.message;
        EXPECT_EQ(clicks, 0);
    }
}

// Two visible buttons of one name are an error, but an inactive one is not counted as a candidate.
// The single click shows that the tap went to the original button, as the twin has no listener.
TEST_F(TapScriptCommandTest, AnInactiveTwinDoesNotMakeTheButtonAmbiguous) {
    auto* twin = RectTransform::Create("Play", TapScriptCommand::Find(rt->runtime(), "Canvas"));
    twin->gameObject()->AddComponent<Image>();
    twin->gameObject()->AddComponent<Button>();
    twin->gameObject()->SetActive(false);
    rt->Frames(1);
    const ScriptOutcome outcome = Run("tap-button Play\n");
    EXPECT_FALSE(outcome.failed) << outcome.message;
    EXPECT_EQ(clicks, 1);
}

TEST_F(TapScriptCommandTest, APathIsRequired) {
    ScriptError error;
    // Wrong argument counts are refused while parsing, before anything runs. tap takes exactly one
    // path, so none and two both fail, and tap-button needs a name.
    EXPECT_FALSE(ScriptRunner::Parse("tap\n", "play.txt", ScriptCommands::Of(rt->runtime()), error));
    EXPECT_FALSE(ScriptRunner::Parse("tap a b\n", "play.txt", ScriptCommands::Of(rt->runtime()), error));
    EXPECT_FALSE(ScriptRunner::Parse("tap-button\n", "play.txt", ScriptCommands::Of(rt->runtime()), error));
}

}  // namespace
