#pragma once
// The shipped game configuration, folded once per process into each mode's bundle, so targets that
// read a save document do not parse the balances again for every input. Ask before making the
// input's FuzzWorld: the bundles are built in a world of their own.
#include <memory>

#include "game/config/GameConfigModel.h"
#include "game/core/EGameMode.h"

namespace fuzz {

class ShippedConfig {
public:
    // The bundle the game plays `mode` with; the event modes without an event get the default one.
    static std::shared_ptr<const game::GameConfigModel> Bundle(game::EGameMode mode);
};

}  // namespace fuzz
