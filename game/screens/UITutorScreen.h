#pragma once
// The spotlight: darkens the screen, shows a copy of one interface control above the dark layer
// with an optional text, and waits for a tap on the copy; then it fades away and runs the finish
// callback. Shown only from CLOSE. Nothing opens it yet.
#include <functional>
#include <string>

#include "engine/anim/Sequence.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/screens/IResourcesScreen.h"

namespace engine {
class Button;
class Canvas;
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class UITutorInfoPanel;

class UITutorScreen : public IResourcesScreen<UITutorScreen> {
public:
    using Action = std::function<void()>;
    using InitAction = std::function<void(engine::RectTransform*)>;
    static constexpr ResourceScreenInfo RESOURCE{"Screens/UITutorScreen", "TutorScreen", 900};
    static constexpr float FadeTime = 0.8f;

    // Set by the builder.
    engine::Ref<engine::Canvas> _mainCanvas;
    engine::Ref<engine::Image> _fadeImage;
    float _fadeValue = 0.8f;
    engine::Ref<engine::RectTransform> _rootTargetItems;
    engine::Ref<engine::Button> _baseButton;
    engine::Ref<UITutorInfoPanel> _infoPanel;

    void OnBeforeShow() override;
    void OnAfterShow() override;
    void OnBeforeHide() override;
    void OnAfterHide() override;
    // A copy of `target` over the dark layer, `text` in the panel; `initCallback` gets the copy,
    // `finishCallback` runs after the tap on it.
    virtual void Show(engine::RectTransform* target, const std::string& text, InitAction initCallback,
                      Action finishCallback);
    using IResourcesScreen::Show;
    virtual engine::RectTransform* CreateTargetItem(engine::RectTransform* target);
    virtual engine::Vector3 GetPositionForTargetTransform(engine::RectTransform* positionTransform,
                                                          engine::RectTransform* targetTransform);
    virtual engine::Vector3 GetScaleForTargetTransform(engine::RectTransform* positionTransform,
                                                       engine::RectTransform* targetTransform);
    virtual void OnButtonClick();
    virtual void ShowScreen();
    virtual void HideScreen();

    engine::RectTransform* CreatedTarget() const { return _createdRectTransform.get(); }

    static engine::GameObject* BuildTemplate(engine::GameObject* parent);

private:
    engine::Ref<engine::RectTransform> _createdRectTransform;
    engine::Ref<engine::Button> _createdButton;
    Action _finishCallback;
    engine::Sequence _screenSequence;
};

}  // namespace game
