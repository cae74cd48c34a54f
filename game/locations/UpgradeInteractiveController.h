#pragma once
// The small tap animation of an upgraded look: a bool parameter for the direction and a trigger
// that plays it, on the look's own animator.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
}

namespace game {

class UpgradeInteractiveController : public engine::Component {
public:
    // Set by the builder.
    engine::Ref<engine::Animator> _animator;
    bool _playOnClick = true;
    std::string _playKey = "play";
    std::string _interactiveKey = "interactive";

    void Enable();
    void Disable();
    // False without an animator or when taps do not play it.
    bool Play(bool forward);
};

}  // namespace game
