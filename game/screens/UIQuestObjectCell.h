#pragma once
// An object a quest asks for, marked as present on the field or not.
#include "game/screens/UIBaseObjectCellOnScreen.h"

namespace game {

class UIQuestObjectCell : public engine::ClonableComponent<UIQuestObjectCell, UIBaseObjectCellOnScreen> {
public:
    engine::Ref<engine::GameObject> _existMark;
    engine::Ref<engine::GameObject> _nonExistMark;

    using UIBaseObjectCellOnScreen::Initialize;
    void Initialize(const ObjectItemModel& model, OnButtonClicked onButtonClicked, bool existInGame);

    void RemapRefs(const engine::CloneMap& map) override;
    static UIQuestObjectCell* Build(engine::GameObject* parent, engine::Vector2 cellSize = kCellSize);
};

}  // namespace game
