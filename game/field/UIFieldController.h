#pragma once
// The field view of the field screen: a cell anchor per field slot (slot order), one pooled object view per
// field object, taps into selection and activation, drags into calls of the field rules, hover of equal
// objects during a drag, drops into the backpack, and the player's idle time. It keeps no game state:
// every change goes through the rules object and the views follow the objects' notifications.
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {
class RectTransform;
}

namespace game {

class FieldController;
class FieldObjectCell;
class GameFieldDataController;
class PassiveHintController;
class UIBackPackButton;
class UIBaseObjectCell;
class UIObjectCell;
class UIObjectInfoPanel;
template <class T>
class PoolManager;

class UIFieldController : public engine::Component {
public:
    static constexpr float DefaultSameObjectAnimDistance = 0.1f;
    static constexpr int InitialActiveRoom = 100;
    static constexpr int InitialSameObjectsRoom = 20;

    UIFieldController();
    ~UIFieldController() override;

    // The field view created last (empty once it is destroyed).
    static UIFieldController* Instance();

    void Initialize(FieldController* rules);
    FieldController* Rules() const { return _fieldController; }
    // The owner lets go of the rules object: no more subscriptions, no more rule calls.
    void Detach();

    void AddObjectCell(FieldObjectCell* obj);
    void PutUICellToPool(UIBaseObjectCell* view);
    engine::Vector3 GetPosFromIndex(int column, int row);
    std::pair<int, int> FindNearestCells(engine::Vector3 position);
    UIObjectCell* FindCell(int column, int row);
    UIObjectCell* FindUICellByData(FieldObjectCell* obj);

    void OnClickedObject(UIBaseObjectCell* view);
    void SelectObject(UIBaseObjectCell* view);
    void SelectObject(FieldObjectCell* obj);
    void PutSelectionInObject(UIBaseObjectCell* view);
    void HideSelection();

    void OnCellDragBegin(UIBaseObjectCell* view);
    void OnDrag(UIBaseObjectCell* view);
    void OnCellDragEnd(UIBaseObjectCell* view);

    void ResetIdleState() { _currentIdleTimeSec = 0; }
    float IdleTimeSec() const { return _currentIdleTimeSec; }
    // The idle seconds stored at the last pause, -1 when there are none.
    float GetLastIdleTime();
    void TimeControllerOnUpdate(float minutes);
    void AnimateDropObject(FieldObjectCell* newObject, FieldObjectCell* sourceObject);
    void SetActiveBackpack(bool active);
    // The field screen owns the idle hint; the view stops it at drag start and reports field drops.
    void SetPassiveHintController(PassiveHintController* hint) { _passiveHint = hint; }

    engine::RectTransform* CanvasRect() const;
    UIBaseObjectCell* SelectedObject() const;
    const std::vector<UIObjectCell*>& ActiveObjectCells() const { return _activeObjectCells; }
    UIObjectCell* CurrentHoveredObject() const { return _currentHoveredObject; }
    const std::vector<UIObjectCell*>& SameObjects() const { return _sameObjects; }

    engine::Event<UIObjectCell*> OnSelectObject;
    engine::Event<UIObjectCell*> OnAddObject;
    engine::Event<float> OnIdleState;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // Scene references (layout data), set by the field screen's builder.
    engine::Ref<engine::RectTransform> _canvasRect;
    engine::Ref<engine::RectTransform> _cellsGridParent;
    std::vector<engine::Ref<engine::RectTransform>> _emptyCells;
    engine::Ref<engine::RectTransform> _objectCellsParent;
    engine::Ref<UIObjectCell> _uiObjectCellTemplate;
    engine::Ref<engine::RectTransform> _dragParent;
    engine::Ref<UIBackPackButton> _backPackButton;
    engine::Ref<engine::RectTransform> _selectionRect;
    engine::Ref<UIObjectInfoPanel> _objectInfoPanel;
    float _sameObjectAnimDistance = DefaultSameObjectAnimDistance;

private:
    void Unsubscribe();
    void CollectSameObjects(UIBaseObjectCell* dragged);
    void SwitchHover(UIObjectCell* view, bool on);

    FieldController* _fieldController = nullptr;
    std::shared_ptr<PoolManager<UIObjectCell>> _objectCellsPool;
    std::vector<UIObjectCell*> _activeObjectCells;
    engine::Ref<UIBaseObjectCell> _selectedObject;
    float _currentIdleTimeSec = 0;
    std::vector<UIObjectCell*> _sameObjects;
    UIObjectCell* _currentHoveredObject = nullptr;
    PassiveHintController* _passiveHint = nullptr;
    GameFieldDataController* _subscribedStore = nullptr;
    std::vector<UIObjectCell*> _tickViews;
    bool _subscribed = false;
};

}  // namespace game
