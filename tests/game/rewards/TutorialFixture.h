#pragma once
// The field screen over a table that holds the objects the tutorial's steps name, with helpers to
// set the step flags, reach a step, and read the tutorial's reports and lines.
#include <string>
#include <vector>

#include "game/locations/NarrativeController.h"
#include "game/rewards/TutorialController.h"
#include "game/rewards/TutorialData.h"
#include "game/screens/UITutorial.h"
#include "tests/game/field/FieldViewFixture.h"
#include "tests/game/rewards/TutorialRows.h"

namespace tutorial_test {

using field_test::ObjectItemModel;
using game::EInventoryItem;
using game::ETutorialStep;
using game::TutorialController;
using game::TutorialData;

class TutorialTest : public field_test::FieldViewTest {
protected:
    std::vector<ObjectItemModel> TableRows() override { return TutorialRows(field_test::ControllerRows()); }
    void SetUp() override {
        FieldViewTest::SetUp();
        game::NarrativeController::OnShowRequested().Add(this, [this](const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override {
        game::NarrativeController::OnShowRequested().Remove(this);
        FieldViewTest::TearDown();
    }
    static TutorialController& Tutorial() { return *TutorialController::Instance(); }
    // Every step of the enumeration from S1_Anna's start up to (not including) `step` done, in chain order.
    static void DoneUpTo(ETutorialStep step) {
        TutorialData::FinishTutorialStep(ETutorialStep::S1_Anna);
        TutorialData::FinishTutorialStep(ETutorialStep::S1_Dog);
        for (const auto& row : TutorialController::Chain()) {
            if (row.step == step) return;
            TutorialData::FinishTutorialStep(row.step);
        }
    }
    game::UITutorial& Overlay() { return *screen->Tutorial(); }
    // The tutorial reports' step names, in order.
    std::vector<std::string> Reports() const {
        std::vector<std::string> out;
        for (const auto& c : journal->calls)
            if (c.name == "tutorial" && c.params) out.push_back(c.params->at("step_name").get<std::string>());
        return out;
    }
    // Idle time passes without input: each frame the view reports the idle seconds.
    void Idle(double seconds) { rt->RunFor(seconds, 0.05f); }

    std::vector<std::string> lines;
};

}  // namespace tutorial_test
