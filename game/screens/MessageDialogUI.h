#pragma once
// A generic modal dialog: a title, a message and up to four localised buttons, each with its own
// callback; the first click runs its callback and later clicks do nothing until the next Show.
#include <functional>
#include <map>
#include <utility>

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/core/ELocalizationItem.h"
#include "game/core/SceneComponentSingleton.h"
#include "game/screens/EMessageDialogButton.h"
#include "game/screens/MessageDialogButtonUI.h"

namespace engine {
class Scene;
}

namespace game {

class MessageDialogUI : public SceneComponentSingleton<MessageDialogUI> {
public:
    using Action = std::function<void()>;
    using Buttons = std::map<EMessageDialogButton, std::pair<ELocalizationItem, Action>>;

    // Set by the builder.
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::Text> _titleText;
    engine::Ref<engine::Text> _messageText;
    std::map<EMessageDialogButton, engine::Ref<MessageDialogButtonUI>> _buttons;

    void OnWake() override;

    void Show(ELocalizationItem messageKey);
    void Show(ELocalizationItem titleKey, ELocalizationItem messageKey);
    void Show(ELocalizationItem titleKey, ELocalizationItem messageKey, ELocalizationItem buttonKey);
    void Show(ELocalizationItem titleKey, ELocalizationItem messageKey, Action callback);
    void Show(ELocalizationItem messageKey, Action callback);
    void Show(ELocalizationItem titleKey, ELocalizationItem messageKey, ELocalizationItem okButtonKey, Action okCallback,
              ELocalizationItem cancelButtonKey, Action cancelCallback);
    void Show(ELocalizationItem titleKey, ELocalizationItem messageKey, const Buttons& buttons);
    void Hide();
    void OnButtonClick(EMessageDialogButton type);

    bool IsShown() const;
    size_t CurrentButtonCount() const { return _currentButtons.size(); }

    // Places the dialog (hidden) in `scene`, above the other screens.
    static MessageDialogUI* PlaceInScene(engine::Scene& scene);

private:
    std::map<EMessageDialogButton, Action> _currentButtons;
};

}  // namespace game
