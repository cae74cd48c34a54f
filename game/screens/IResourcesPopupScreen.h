#pragma once
// A popup that may be a placeholder: with a resource path it stands in for the real popup, which
// is built from the template at that path on the first Show.
#include <string>

#include "game/screens/PopupScreenSingleton.h"
#include "game/screens/ResourcesPlaceholder.h"

namespace game {

template <class T>
class IResourcesPopupScreen : public ResourcesPlaceholder<T, PopupScreenSingleton<T>> {
public:
    void SetDefaultState() override {
        if (!this->IsResourcesWrapper()) PopupScreenSingleton<T>::SetDefaultState();
    }

    // The real popup behind this one, loaded on first use; null when the load failed (it said why).
    T* RealPopup() {
        if (!this->IsResourcesWrapper()) return this->Self();
        T* registered = ScreenSingletonSlot<T>::Registered();
        if (!registered || registered == this->Self() || registered->IsResourcesWrapper()) Load();
        T* target = T::Instance();
        return target && !target->IsResourcesWrapper() ? target : nullptr;
    }

    T* Load() {
        T* registered = ScreenSingletonSlot<T>::Registered();
        if (registered && registered != this->Self() && !registered->IsResourcesWrapper()) return registered;
        return LoadScreenTemplate<T>(this->gameObject(), this->_resourcesPath, "IResourcesPopupScreen");
    }
};

}  // namespace game
