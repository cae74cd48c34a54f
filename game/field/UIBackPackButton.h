#pragma once
// The backpack strip of the field screen: a button that opens the backpack popup, a row of the
// stored objects, and the drop target for objects dragged off the field. Objects in the row are
// dragged back onto the field or tapped onto the first free slot.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "game/core/PoolManager.h"

namespace engine {
class Button;
class ContentSizeFitter;
class GameObject;
class HorizontalLayoutGroup;
}  // namespace engine

namespace game {

class BackpackDataController;
class FieldObjectCell;
class UIBackPackButtonObjectCell;
class UIBaseObjectCell;

class UIBackPackButton : public engine::Component {
public:
    UIBackPackButton();
    ~UIBackPackButton() override;

    // Scene references (set by Build or the screen's scene).
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::RectTransform> _buttonRect;
    engine::Ref<engine::RectTransform> _fieldRect;
    engine::Ref<engine::RectTransform> _contentRectTransform;
    engine::Ref<engine::ContentSizeFitter> _contetFitter;
    engine::Ref<engine::HorizontalLayoutGroup> _contetLayout;
    engine::Ref<engine::RectTransform> _parentForDragCell;
    engine::Ref<engine::RectTransform> _objectCellsParent;
    engine::Ref<UIBackPackButtonObjectCell> _templateCell;

    void Start() override;
    void OnDestroy() override;

    // Called by the field view: the pool and a view for every stored object.
    void Init();
    engine::RectTransform* ButtonRect() const { return _buttonRect.get(); }

    void BackpackDataControllerOnAddObject(FieldObjectCell* obj);
    void OnBeginDrag(UIBaseObjectCell* view);
    void OnCellDragEnd(UIBaseObjectCell* view);
    void OnObjectClicked(UIBaseObjectCell* view);
    void PutUICellToPool(UIBaseObjectCell* view);

    // Views in the row (handed out by the pool and not given back), in the order they were made.
    std::vector<UIBackPackButtonObjectCell*> ActiveCells() const;

    // The strip under `fieldRect`'s bottom edge, inside `parent`, with its bag button.
    static UIBackPackButton* Build(engine::GameObject* parent, engine::RectTransform* fieldRect);

private:
    void ReturnToRow(UIBaseObjectCell* view);

    std::unique_ptr<PoolManager<UIBackPackButtonObjectCell>> _objectCellsPool;
    // The backpack followed since start; null without game data.
    BackpackDataController* _backpack = nullptr;
};

}  // namespace game
