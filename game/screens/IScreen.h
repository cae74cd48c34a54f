#pragma once
// Base of every full screen and popup: a state, a fixed order of show and hide hooks, the object
// shown while open, and the screen's panel in the developer overlay.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/dev/EDevGroup.h"
#include "game/screens/EScreenState.h"

namespace game {

class IScreen : public engine::Component {
public:
    using Action = std::function<void()>;

    IScreen();

    virtual EScreenState ScreenState() const { return _screenState; }
    virtual void set_ScreenState(EScreenState value);
    virtual const std::string& Name();
    virtual void OnCreated();
    virtual void SetDefaultState();
    virtual void OnScreenStateChange(EScreenState state, EScreenState oldState);
    virtual void Show(bool animated, bool force);
    virtual void Hide(bool animated, bool force);
    virtual void OnEnabled();
    virtual void OnDisabled();
    virtual void OnBeforeShow();
    virtual void OnAfterShow() {}
    virtual void OnBeforeHide() {}
    virtual void OnAfterHide();
    virtual void SetScreenState(bool state);
    virtual void OnDestroyed();
    virtual void DrawDevGUIContent() {}

    // One callback for the next OPEN / CLOSE; each call replaces the one before.
    void OnShow(Action callback);
    void OnHide(Action callback);
    void RegisterDevGUI();
    void UnregisterDevGUI();
    void DrawDevGUI();

    engine::Event<EScreenState> onScreenStateChange;
    engine::Event<> onShow;
    engine::Event<> onHide;

    // Set by the builder.
    engine::Ref<engine::GameObject> _mainSceneObject;
    bool _drawDevUI = false;

    bool ShowEvent() const { return _showEvent; }
    bool IsDevGUISubscribed() const { return _isDevGUISubscribed; }
    bool IsShowDevGUI() const { return _isShowDevGUI; }
    EDevGroup DevGroup() const { return _devGroup; }
    const std::string& DevMark() const { return _devMark; }

    // A fresh GUID in its usual text form.
    static std::string NewGuidText();

    void Awake() override { OnCreated(); }
    void OnEnable() override { OnEnabled(); }
    void OnDisable() override { OnDisabled(); }
    void OnDestroy() override { OnDestroyed(); }

protected:
    std::string _name;
    EScreenState _screenState = EScreenState::NONE;
    bool _showEvent = false;
    bool _isDevGUISubscribed = false;
    EDevGroup _devGroup = EDevGroup::UI;
    bool _isShowDevGUI = true;
    std::string _devMark;
};

}  // namespace game
