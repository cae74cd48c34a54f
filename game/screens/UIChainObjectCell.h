#pragma once
// One step of an object chain in the chain popup and album: discovered, undiscovered or the asked one.
#include <tuple>

#include "game/screens/UIBaseObjectCellOnScreen.h"

namespace game {

class UIChainObjectCell : public engine::ClonableComponent<UIChainObjectCell, UIBaseObjectCellOnScreen> {
public:
    engine::Ref<engine::GameObject> _arrowToNextObjectGO;

    using UIBaseObjectCellOnScreen::Initialize;
    void Initialize(const ObjectItemModel& model, OnButtonClicked onButtonClicked, bool opened, bool selected,
                    bool showArrowToNextObject);

    // The handles a copy remaps into the copied hierarchy.
    static constexpr auto CloneRefs() {
        using T = UIChainObjectCell;
        return std::tuple_cat(UIBaseObjectCellOnScreen::CloneRefs(), std::tuple{&T::_arrowToNextObjectGO});
    }
    static UIChainObjectCell* Build(engine::GameObject* parent, engine::Vector2 cellSize = kCellSize);
};

}  // namespace game
