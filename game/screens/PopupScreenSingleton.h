#pragma once
// A popup with one registered instance per type; the first one created keeps the slot.
#include "game/screens/IPopupScreen.h"
#include "game/screens/ScreenSingletonSlot.h"

namespace game {

template <class T>
class PopupScreenSingleton : public IPopupScreen {
public:
    static T* Instance() { return ScreenSingletonSlot<T>::Instance(); }

    void OnCreated() override {
        if (!ScreenSingletonSlot<T>::Registered()) ScreenSingletonSlot<T>::Register(static_cast<T*>(this));
        IPopupScreen::OnCreated();
    }
    // Replaces the base destroy hook: the disable hook already took the developer panel away.
    void OnDestroyed() override { ScreenSingletonSlot<T>::Clear(static_cast<T*>(this)); }
};

}  // namespace game
