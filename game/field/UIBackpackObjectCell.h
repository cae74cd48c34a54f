#pragma once
// An object view of the backpack popup: icon, quest mark and an info button that opens the
// object's chain.
#include "engine/core/Math.h"
#include "game/field/UIBaseObjectCell.h"

namespace engine {
class Button;
}

namespace game {

class UIBackpackObjectCell : public UIBaseObjectCell {
public:
    UIBackpackObjectCell() = default;
    UIBackpackObjectCell(const UIBackpackObjectCell&) = default;

    engine::Ref<engine::Button> _infoButton;

    std::unique_ptr<engine::Component> Clone() const override;
    void RemapRefs(const engine::CloneMap& map) override;

    using UIBaseObjectCell::Initialize;
    void Initialize(bool mark, GetSpriteDelegate getSprite, FieldObjectCell* obj, OnClickDelegate click,
                    ReleaseObjectDelegate release);
    void SetPosition(engine::Vector3 position);

    // The inactive view template with its info button.
    static UIBackpackObjectCell* BuildTemplate(engine::GameObject* parent, engine::Vector2 cellSize);
};

}  // namespace game
