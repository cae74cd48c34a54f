#pragma once
// Stand-in: the consent popup, as far as the menu needs it: whether it must be shown now, and a show
// that calls back when it closes. Its window and buttons come with the settings screens.
#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Runtime.h"

namespace game {

class UIGDPRScreen {
public:
    using Callback = std::function<void(bool accepted)>;

    // Consent stored, or taken as given once the player started the tutorial.
    static bool CheckGdprAccept();
    // Not accepted yet and the mediation SDK asks for a consent dialog.
    static bool NeedGdprAccept();
    // Asks for consent; `callback` runs once when the popup closes.
    static void Show(Callback callback);
    // Closes the open request as the popup's accept button does (stores consent) or its close
    // button does (stores nothing).
    static void Close(bool accepted);
    static bool IsShown() { return static_cast<bool>(S().pending) || S().shown; }

    static engine::Event<>& OnShowRequested() { return S().OnShowRequested; }

private:
    struct State {
        Callback pending;
        bool shown = false;
        engine::Event<> OnShowRequested;
    };
    static State& S() { return engine::Runtime::Current().Singletons().Get<State>(); }
};

}  // namespace game
