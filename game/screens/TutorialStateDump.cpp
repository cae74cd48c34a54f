/*
 * Registers a "tutorial" section with the runtime's state dump. The callback reads the tutorial
 * controller and the field overlay each time a dump is taken, so nothing is cached between dumps.
 * Both members are written even with no step or no overlay, as null and an empty list.
 */
#include "game/screens/TutorialStateDump.h"

#include <nlohmann/json.hpp>

#include "engine/app/StateDump.h"
#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/rewards/TutorialController.h"
#include "game/screens/UIMergeTutorFinger.h"
#include "game/screens/UITutorFinger.h"
#include "game/screens/UITutorial.h"

namespace game {

namespace {

// Checks the finger object's own active flag, so a finger under an inactive parent still counts as
// on.
bool On(const UIBaseTutorFinger* finger) { return finger && finger->gameObject() && finger->gameObject()->activeSelf(); }

// Each cell becomes a [column, row] pair: cells (2,3) and (2,4) of a merge give {"kind": "merge",
// "cells": [[2,3],[2,4]]}.
nlohmann::json Finger(const char* kind, const UITutorial::Cells& cells) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [column, row] : cells) list.push_back({column, row});
    return {{"kind", kind}, {"cells", std::move(list)}};
}

}  // namespace

void TutorialStateDump::Register(engine::Runtime& runtime) {
    engine::StateDump::Of(runtime).Register("tutorial", [](engine::Runtime&, nlohmann::json& out) {
        const ETutorialStep step = TutorialController::Step();
        out["tutorialStep"] = step == ETutorialStep::None ? nlohmann::json() : nlohmann::json(engine::EnumToString(step));
        nlohmann::json fingers = nlohmann::json::array();
        if (UITutorial* overlay = UITutorial::Instance()) {
            if (On(overlay->_mergeFinger.get())) fingers.push_back(Finger("merge", overlay->MergeCells()));
            if (On(overlay->_clickFinger.get())) fingers.push_back(Finger("cell", overlay->ClickCells()));
            if (On(overlay->_clickUIFinger.get())) fingers.push_back(Finger("ui", overlay->ClickUICells()));
            // The swipe finger is reported with an empty cell list, which keeps the entry's shape
            // the same as the others.
            if (On(overlay->_swipeFinger.get())) fingers.push_back(Finger("swipe", {}));
        }
        out["tutorialFingers"] = std::move(fingers);
    });
}

}  // namespace game
