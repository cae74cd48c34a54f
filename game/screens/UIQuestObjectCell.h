#pragma once
// An object a quest asks for, marked as present on the field or not.
#include <tuple>

#include "game/screens/UIBaseObjectCellOnScreen.h"

namespace game {

class UIQuestObjectCell : public engine::ClonableComponent<UIQuestObjectCell, UIBaseObjectCellOnScreen> {
public:
    engine::Ref<engine::GameObject> _existMark;
    engine::Ref<engine::GameObject> _nonExistMark;

    using UIBaseObjectCellOnScreen::Initialize;
    void Initialize(const ObjectItemModel& model, OnButtonClicked onButtonClicked, bool existInGame);

    // The handles a copy remaps into the copied hierarchy.
    static constexpr auto CloneRefs() {
        using T = UIQuestObjectCell;
        return std::tuple_cat(UIBaseObjectCellOnScreen::CloneRefs(), std::tuple{&T::_existMark, &T::_nonExistMark});
    }
    static UIQuestObjectCell* Build(engine::GameObject* parent, engine::Vector2 cellSize = kCellSize);
};

}  // namespace game
