#pragma once
// A scene with the dialogue overlay and the runner, the app events it posts recorded in order, and
// helpers to tap the backdrop and run a dialogue to its end.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Renderer.h"
#include "game/core/AppEventsController.h"
#include "game/locations/NarrativeController.h"
#include "game/locations/NarrativeUI.h"
#include "support/TestRuntime.h"
#include "support/UiDriver.h"

namespace narrative_test {

class NarrativeTest : public testing_support::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        engine::InstallTextMeasurer(rt->runtime());
        engine::InstallSpriteSizes(rt->runtime());
        rt->runtime().Scenes().RegisterScene("Game", [this](engine::Scene& scene) {
            if (withOverlay) game::NarrativeUI::PlaceInScene(scene);
        });
        ASSERT_NE(rt->runtime().Scenes().LoadScene("Game"), nullptr);
        ui = std::make_unique<testing_support::UiDriver>(*rt);
        game::AppEventsController::onHappenedGlobalAction().Add(this, [this](game::EAppEvent e, const std::any&) {
            if (e == game::EAppEvent::Narrative_Enable || e == game::EAppEvent::Narrative_Disable)
                order.push_back(engine::EnumToString(e));
        });
        game::NarrativeController::OnShowRequested().Add(this, [this](const std::string& m) { members.push_back(m); });
        ui->Frames(1);
    }
    void TearDown() override {
        ui.reset();
        RuntimeTest::TearDown();
    }

    game::NarrativeController& Runner() { return *game::NarrativeController::Instance(); }
    game::NarrativeUI* Overlay() { return game::NarrativeUI::Instance(); }
    // Long enough for the backdrop, the slide, the bubble and a page of typing.
    void Settle(double seconds = 8) { rt->RunFor(seconds); }
    bool TapBackdrop() { return ui->Tap("NarrativeUI/FadeButton"); }
    // Taps until nothing is open (two taps a page at most); false when it stays open.
    bool TapThrough(int maxTaps = 40) {
        for (int i = 0; i < maxTaps && Runner().IsBusy(); ++i) {
            Settle(3);
            if (!Runner().IsBusy()) break;
            if (Overlay() && Overlay()->IsQuestion()) return false;
            TapBackdrop();
        }
        Settle(3);
        return !Runner().IsBusy();
    }
    int Count(const std::string& what) const {
        int n = 0;
        for (const auto& o : order) n += o == what;
        return n;
    }

    bool withOverlay = true;
    std::unique_ptr<testing_support::UiDriver> ui;
    std::vector<std::string> order;    // Narrative_Enable / Narrative_Disable / the test's own marks
    std::vector<std::string> members;  // every member asked for
};

}  // namespace narrative_test
