#pragma once
// The backpack popup: one slot per unit of the backpack's capacity with the stored objects laid
// over the first ones, a button that buys one more slot for coins, and a help text while slots are
// free. A tap on a stored object takes it out onto the field.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/screens/IResourcesPopupScreen.h"

namespace engine {
class GameObject;
}

namespace game {

class UIBackpackObjectCell;
class UIBaseObjectCell;
template <class T>
class PoolManager;

class UIBackpackScreen : public IResourcesPopupScreen<UIBackpackScreen> {
public:
    static constexpr ResourceScreenInfo RESOURCE{"Screens/UIBackpackScreen", "BackpackScreen", 122};
    // Slots are laid out first; the objects go over them this much later.
    static constexpr float FillDelay = 0.1f;

    // What the field's backpack button calls: shows the popup of the loaded scenes.
    static void Open(bool animated, bool force);
    // (animated, force): raised by every Open.
    static engine::Event<bool, bool>& OnShowRequested() { return Statics().OnShowRequested; }

    UIBackpackScreen();
    ~UIBackpackScreen() override;

    // Set by the builder.
    engine::Ref<engine::RectTransform> _cellsParent;
    engine::Ref<UIBackpackObjectCell> _backpackObjectCellTemplate;
    engine::Ref<engine::GameObject> _firstEmptyCell;
    engine::Ref<engine::GameObject> _helpTextGO;
    engine::Ref<engine::RectTransform> _realCellsParent;
    engine::Ref<engine::GameObject> _buyCellTransform;
    engine::Ref<engine::Button> _buyCellButton;
    engine::Ref<engine::Text> _buyCellPrice;

    void OnCreated() override;
    void OnBeforeShow() override;
    void OnBeforeHide() override;
    void OnAfterHide() override;
    void OnDestroyed() override;

    void OnBuyCell();
    void UpdateField();
    void UpdateBuyButton();
    void ClearObjects();
    void FillObjects();
    void OnObjectClicked(UIBaseObjectCell* cell);
    void PutUICellToPool(UIBaseObjectCell* cell);

    // Read back by tests.
    const std::vector<engine::Ref<UIBackpackObjectCell>>& ActiveCells() const { return _activeObjectCells; }
    int ActiveSlotCount() const;
    void WriteDumpEntry(nlohmann::json& entry) override;

    static engine::GameObject* BuildTemplate(engine::GameObject* parent);

private:
    struct StaticState {
        engine::Event<bool, bool> OnShowRequested;
    };
    static StaticState& Statics() { return engine::Runtime::Current().Singletons().Get<StaticState>(); }
    engine::Routine FillLater();
    void CancelFill();

    std::vector<engine::Ref<engine::GameObject>> _emptyCells;
    std::unique_ptr<PoolManager<UIBackpackObjectCell>> _objectCellsPool;
    std::vector<engine::Ref<UIBackpackObjectCell>> _activeObjectCells;
    engine::RoutineHandle _fillRoutine;
};

}  // namespace game
