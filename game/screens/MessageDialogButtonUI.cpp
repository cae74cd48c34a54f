/*
 * Passes a click on its button, with the button's type, to the nearest dialog above it in the
 * object tree; with no dialog there, the click is dropped.
 */
#include "game/screens/MessageDialogButtonUI.h"

#include "engine/core/GameObject.h"
#include "game/screens/MessageDialogUI.h"

namespace game {

void MessageDialogButtonUI::Awake() {
    if (auto* button = _button.get()) button->onClick.AddListener(this, [this] { OnClick(); });
}

void MessageDialogButtonUI::OnClick() {
    if (auto* dialog = gameObject()->GetComponentInParent<MessageDialogUI>()) dialog->OnButtonClick(_type);
}

}  // namespace game
