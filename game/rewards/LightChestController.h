#pragma once
// A chest whose animator keeps its triggers, bools and a pending switch-off across requests.
#include "game/rewards/ChestController.h"

namespace game {

class LightChestController : public engine::ClonableComponent<LightChestController, ChestController> {
public:
    void ResetChestAnimator() override {}
};

}  // namespace game
