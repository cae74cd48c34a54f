#pragma once
// An answer button of a question panel: it reports its answer to the panel.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/ELocalizationItem.h"
#include "game/locations/ENarrativeAnswer.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class NarrativeQuestionButtonUI : public engine::Component {
public:
    using ClickCallback = std::function<void(ENarrativeAnswer, bool)>;

    ENarrativeAnswer _answer = ENarrativeAnswer::NO;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Text> _buttonText;
    bool _sendEvent = true;
    ClickCallback _clickCallback;

    ENarrativeAnswer Answer() const { return _answer; }

    virtual void SetCallback(ClickCallback callback) { _clickCallback = std::move(callback); }
    // `NONE` hides the button; otherwise its text in the Default group.
    virtual void SetText(ELocalizationItem key);
    // An empty text hides the button, another shows it.
    virtual void SetText(const std::string& text);

    void OnButtonClick();
    void Awake() override;

private:
    bool _bound = false;
};

}  // namespace game
