#pragma once
// A button whose visual state (pressed, highlighted, disabled) is shown by further selectables too,
// e.g. an icon and a label tinted with the button.
#include <tuple>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/screens/MultiButtonTarget.h"

namespace game {

class MultiButton : public engine::ClonableComponent<MultiButton, engine::Button> {
public:
    // Entries may be empty.
    std::vector<engine::Ref<MultiButtonTarget>> m_TargetGraphics;

    void DoStateTransition(SelectionState state, bool instant) override;
    // The handles a copy remaps into the copied hierarchy.
    static constexpr auto CloneRefs() {
        using T = MultiButton;
        return std::tuple_cat(engine::Button::CloneRefs(), std::tuple{&T::m_TargetGraphics});
    }
};

}  // namespace game
