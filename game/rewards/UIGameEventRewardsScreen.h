#pragma once
// The timed event's rewards popup: the objects collected in the event's bag. Closing it after the
// event's end claims them into the default game (and leaves the event's field); while the event
// runs it only shows what was collected so far.
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/IResourcesPopupScreen.h"

namespace engine {
class GameObject;
}

namespace game {

template <class T>
class PoolManager;
class UIObjectCellWithCount;

class UIGameEventRewardsScreen : public IResourcesPopupScreen<UIGameEventRewardsScreen> {
public:
    static constexpr ResourceScreenInfo RESOURCE{"Screens/UIGameEventRewardsScreen", "GameEventRewardsScreen", 128};

    // What the event buttons call: the popup of the loaded scenes, with or without close buttons.
    static void Open(bool canClose, bool animated, bool force);
    // (canClose, animated, force): raised by every Open.
    static engine::Event<bool, bool, bool>& OnShowRequested() { return Statics().OnShowRequested; }

    UIGameEventRewardsScreen();
    ~UIGameEventRewardsScreen() override;

    // Set by the builder.
    engine::Ref<engine::GameObject> _emptyCellsPanel;
    engine::Ref<engine::RectTransform> _objectsCellsParent;
    engine::Ref<UIObjectCellWithCount> _objectCellTemplate;
    engine::Ref<engine::Button> _greenButton;
    std::vector<engine::Ref<engine::GameObject>> _notFinishedObjects;
    std::vector<engine::Ref<engine::GameObject>> _finishedObjects;
    std::vector<engine::Ref<engine::GameObject>> _notStartedObjects;
    std::vector<engine::Ref<engine::GameObject>> _startedNotFinishedObjects;

    using IResourcesPopupScreen::Show;
    virtual void Show(bool canClose, bool animated, bool force);
    void OnStarted() override;
    void OnBeforeShow() override;
    void OnBeforeHide() override;
    void OnAfterHide() override;

    // Read back by tests.
    std::vector<UIObjectCellWithCount*> Cells() const;
    void WriteDumpEntry(nlohmann::json& entry) override;

    static engine::GameObject* BuildTemplate(engine::GameObject* parent);

private:
    struct StaticState {
        engine::Event<bool, bool, bool> OnShowRequested;
    };
    static StaticState& Statics() { return engine::Runtime::Current().Singletons().Get<StaticState>(); }
    // The claim: the bag into the default game's queue, the event closed, both stored together.
    static void ClaimRewards();

    std::unique_ptr<PoolManager<UIObjectCellWithCount>> _objectsCellPool;
    bool _shown = false;
};

}  // namespace game
