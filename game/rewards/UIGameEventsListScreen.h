#pragma once
// The timed events' list, opened from the location's top bar: one card per event, in the events'
// order, made at the first show and refreshed at every show. Starting an event from its card closes
// the list. The first opening ever shows the story's events line.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/IResourcesPopupScreen.h"

namespace engine {
class GameObject;
}

namespace game {

struct GameEventData;
class UIEventPanel;

class UIGameEventsListScreen : public IResourcesPopupScreen<UIGameEventsListScreen> {
public:
    static constexpr ResourceScreenInfo RESOURCE{"Screens/UIGameEventsListScreen", "GameEventsListScreen", 124};

    // Raised by every close of the list.
    static engine::Event<>& OnScreenClosed() { return Statics().OnScreenClosed; }
    // (animated, force): raised by every Open.
    static engine::Event<bool, bool>& OnShowRequested() { return Statics().OnShowRequested; }
    // What the location's top bar calls: shows the list of the loaded scenes.
    static void Open(bool animated, bool force);

    // Set by the builder.
    engine::Ref<UIEventPanel> _eventPanelTemplate;
    std::vector<engine::Ref<engine::Transform>> _panelsPositionsList;
    engine::Ref<engine::RectTransform> _Content;

    bool IsActualActive() const { return _isActualActive; }

    void OnCreated() override;
    void OnBeforeShow() override;
    void OnAfterShow() override;
    void OnAfterHide() override;
    void OnCloseClick() override;
    void OnDestroyed() override;
    void OnStartButtonClick();

    // Read back by tests and the dump.
    const std::vector<engine::Ref<UIEventPanel>>& Panels() const { return _eventPanelList; }
    void WriteDumpEntry(nlohmann::json& entry) override;

    static engine::GameObject* BuildTemplate(engine::GameObject* parent);

private:
    struct StaticState {
        engine::Event<> OnScreenClosed;
        engine::Event<bool, bool> OnShowRequested;
    };
    static StaticState& Statics() { return engine::Runtime::Current().Singletons().Get<StaticState>(); }

    std::vector<GameEventData*> _gameEventData;
    std::vector<engine::Ref<UIEventPanel>> _eventPanelList;
    engine::Ref<UIEventPanel> _panel;
    bool _isActualActive = false;
    bool _shown = false;
};

}  // namespace game
