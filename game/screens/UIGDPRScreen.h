#pragma once
// The data-protection consent popup: a short text, links to the privacy policy and the terms of
// use, and an accept button. The title menu shows it before the first game when the advertising
// SDK asks for consent and the player has not accepted; the settings popup reopens it.
#include <functional>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/screens/IResourcesPopupScreen.h"

namespace engine {
class GameObject;
}

namespace game {

class UIGDPRScreen : public IResourcesPopupScreen<UIGDPRScreen> {
public:
    static constexpr ResourceScreenInfo RESOURCE{"Screens/UIGDPRScreen", "GDPRScreen", 140};
    using Callback = std::function<void(bool accepted)>;

    // Consent stored, or taken as given once the player started the tutorial.
    static bool CheckGdprAccept();
    // Not accepted yet and the mediation SDK asks for a consent dialog.
    static bool NeedGdprAccept();
    // The menu's entry: opens the popup of the loaded scenes; `callback` runs once as it closes
    // (at once with false when no popup can open, so the menu goes on).
    static void Show(Callback callback);
    // The settings popup's privacy button: a plain show, with no callback on close.
    static void ShowFromSettings();
    // As the accept button (true) or the close button (false) of the open popup.
    static void Close(bool accepted);
    static bool IsShown();

    // Set by the builder.
    engine::Ref<engine::Button> _termsButton;
    engine::Ref<engine::Button> _privacyButton;
    engine::Ref<engine::Button> _acceptButton;

    using IResourcesPopupScreen::Show;
    virtual void ShowWithCallback(Callback callback);
    virtual void OnAcceptClick();
    static void OnPrivacyClick();
    static void OnTermsClick();

    void OnStarted() override;
    void OnBeforeShow() override;
    void OnBeforeHide() override;
    void OnAfterHide() override;

    static engine::GameObject* BuildTemplate(engine::GameObject* parent);

private:
    bool _result = false;
    Callback _closeCallback;
};

}  // namespace game
