/*
 * Opens the real field screen over the store and lets tests act on it through simulated pointer
 * input or the script commands. Tests fill the store first, call Open, and then use the helpers,
 * which read the screen pointer that Open sets. Frames advance only through the driver, so taps
 * and cell drags get a step callback that runs one frame at a time.
 */
#pragma once
// The field screen over the field tests' table, driven by pointer input through the event system.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/field/UIFieldController.h"
#include "game/field/UIObjectCell.h"
#include "game/screens/FieldScreen.h"
#include "game/screens/FieldScriptCommands.h"
#include "support/UiDriver.h"
#include "tests/game/field/FieldControllerFixture.h"

namespace field_test {

class FieldViewTest : public FieldControllerTest {
protected:
    void SetUp() override {
        FieldControllerTest::SetUp();
        // Text and sprite sizes have to be available before a scene is built and laid out.
        engine::InstallTextMeasurer(rt->runtime());
        engine::InstallSpriteSizes(rt->runtime());
        ui = std::make_unique<testing_support::UiDriver>(*rt);
    }
    void TearDown() override {
        // The driver was built over the runtime, so it goes before the base class tears that down.
        ui.reset();
        FieldControllerTest::TearDown();
    }
    // Opens the field screen over what the store holds now.
    game::FieldScreen& Open() {
        rt->runtime().Scenes().RegisterScene("Field", &game::FieldScreen::BuildScene);
        EXPECT_NE(rt->runtime().Scenes().LoadScene("Field"), nullptr);
        // Gives the loaded scene two frames before the screen instance is read.
        ui->Frames(2);
        screen = game::FieldScreen::Instance();
        EXPECT_NE(screen, nullptr);
        return *screen;
    }
    // Like the other helpers that go through screen, valid only after Open.
    game::UIFieldController& View() { return *screen->FieldView(); }
    game::FieldController& ScreenRules() { return *screen->Rules(); }
    game::FieldScriptCommands::FrameStep Step() {
        // Captures the fixture, so the callback must not outlive the test.
        return [this] {
            ui->Frames(1);
            return true;
        };
    }
    engine::Vector2 At(int c, int r) {
        engine::Vector2 p;
        // A cell without a screen point fails the test but does not stop it; the caller still gets
        // p.
        EXPECT_TRUE(screen->CellScreenPoint(c, r, p));
        return p;
    }
    std::string Tap(int c, int r) {
        // Filled by the command and returned, so that tests can check its text.
        std::string what;
        game::FieldScriptCommands::TapCell(*screen, c, r, Step(), what);
        return what;
    }
    std::string DragCells(int c1, int r1, int c2, int r2) {
        std::string what;
        game::FieldScriptCommands::Drag(*screen, c1, r1, c2, r2, Step(), what);
        return what;
    }
    // A finger's press, a move just past the drag threshold (the drag starts there), then `steps`
    // moves to `to`; released there unless `hold`.
    void Swipe(engine::Vector2 from, engine::Vector2 to, int steps, bool hold = false) {
        ui->Press(from);
        const engine::Vector2 span = to - from;
        const float length = std::sqrt(span.x * span.x + span.y * span.y);
        // Moves at most 12 units: a 100-unit span starts with 0.12 of the way, and a 5-unit span
        // goes straight to its end. The length check keeps a zero span from dividing by zero.
        if (length > 0) ui->Move(from + span * (std::min(12.f, length) / length));
        // The cast avoids integer division, which would leave each move but the last at the start
        // point. With steps at 0 there are no moves here, only the release.
        for (int i = 1; i <= steps; ++i) ui->Move(from + span * (static_cast<float>(i) / steps));
        // A test that holds must release the pointer itself, as the drag screenshot does.
        if (!hold) ui->Release(to);
    }
    game::UIObjectCell* ViewAt(int c, int r) { return View().FindCell(c, r); }
    game::FieldObjectCell* Selected() { return screen->SelectedObject(); }
    // A missing selection rectangle counts as not shown.
    bool SelectionShown() { return View()._selectionRect && View()._selectionRect->gameObject()->activeInHierarchy(); }

    std::unique_ptr<testing_support::UiDriver> ui;
    game::FieldScreen* screen = nullptr;
};

}  // namespace field_test
