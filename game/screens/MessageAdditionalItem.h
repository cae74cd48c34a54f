#pragma once
// Marks the chest picture of an achievement banner, the one its copy flies from.
#include "engine/core/Component.h"

namespace game {

class MessageAdditionalItem : public engine::Component {};

}  // namespace game
