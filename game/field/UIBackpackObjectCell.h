#pragma once
// An object view of the backpack popup: icon, quest mark and an info button that opens the
// object's chain.
#include <tuple>

#include "engine/core/Math.h"
#include "game/field/UIBaseObjectCell.h"

namespace engine {
class Button;
}

namespace game {

class UIBackpackObjectCell : public engine::ClonableComponent<UIBackpackObjectCell, UIBaseObjectCell> {
public:
    UIBackpackObjectCell() = default;
    UIBackpackObjectCell(const UIBackpackObjectCell&) = default;

    engine::Ref<engine::Button> _infoButton;

    // The handles a copy remaps into the copied hierarchy.
    static constexpr auto CloneRefs() {
        using T = UIBackpackObjectCell;
        return std::tuple_cat(UIBaseObjectCell::CloneRefs(), std::tuple{&T::_infoButton});
    }

    using UIBaseObjectCell::Initialize;
    void Initialize(bool mark, GetSpriteDelegate getSprite, FieldObjectCell* obj, OnClickDelegate click,
                    ReleaseObjectDelegate release);
    void SetPosition(engine::Vector3 position);

    // The inactive view template with its info button.
    static UIBackpackObjectCell* BuildTemplate(engine::GameObject* parent, engine::Vector2 cellSize);
};

}  // namespace game
