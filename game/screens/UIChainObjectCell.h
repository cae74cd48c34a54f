#pragma once
// One step of an object chain in the chain popup and album: discovered, undiscovered or the asked one.
#include "game/screens/UIBaseObjectCellOnScreen.h"

namespace game {

class UIChainObjectCell : public engine::ClonableComponent<UIChainObjectCell, UIBaseObjectCellOnScreen> {
public:
    engine::Ref<engine::GameObject> _arrowToNextObjectGO;

    using UIBaseObjectCellOnScreen::Initialize;
    void Initialize(const ObjectItemModel& model, OnButtonClicked onButtonClicked, bool opened, bool selected,
                    bool showArrowToNextObject);

    void RemapRefs(const engine::CloneMap& map) override;
    static UIChainObjectCell* Build(engine::GameObject* parent, engine::Vector2 cellSize = kCellSize);
};

}  // namespace game
