#pragma once
// One button of the message dialog; a click goes to the dialog it sits in.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/screens/EMessageDialogButton.h"

namespace game {

class MessageDialogButtonUI : public engine::Component {
public:
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Text> _text;
    EMessageDialogButton _type = EMessageDialogButton::OK;

    void Awake() override;
    void OnClick();
};

}  // namespace game
