#pragma once
// A popup that may be a placeholder: with a resource path it stands in for the real popup, which
// is built from the template at that path on the first Show.
#include <string>

#include "game/screens/PopupScreenSingleton.h"
#include "game/screens/ResourcesScreenLoader.h"

namespace game {

template <class T>
class IResourcesPopupScreen : public PopupScreenSingleton<T> {
public:
    std::string _resourcesPath;

    bool IsResourcesWrapper() const { return !_resourcesPath.empty(); }

    void OnCreated() override {
        PopupScreenSingleton<T>::OnCreated();
        // A placeholder takes no further lifecycle calls, so its close buttons are never bound.
        if (IsResourcesWrapper()) this->set_enabled(false);
    }

    void SetDefaultState() override {
        if (!IsResourcesWrapper()) PopupScreenSingleton<T>::SetDefaultState();
    }

    void Show(bool animated, bool force) override {
        if (!IsResourcesWrapper()) {
            PopupScreenSingleton<T>::Show(animated, force);
            return;
        }
        T* registered = ScreenSingletonSlot<T>::Registered();
        if (!registered || registered == Self() || registered->IsResourcesWrapper()) Load();
        T* target = T::Instance();
        if (!target || target->IsResourcesWrapper()) return;  // the load failed and said so
        target->Show(animated, force);
    }

    void Hide(bool animated, bool force) override {
        if (!IsResourcesWrapper()) {
            PopupScreenSingleton<T>::Hide(animated, force);
            return;
        }
        T* registered = ScreenSingletonSlot<T>::Registered();
        if (!registered || registered == Self() || registered->IsResourcesWrapper()) return;
        registered->Hide(animated, force);
    }

    void OnDisabled() override {
        if (!IsResourcesWrapper()) PopupScreenSingleton<T>::OnDisabled();
    }

    T* Load() {
        T* registered = ScreenSingletonSlot<T>::Registered();
        if (registered && registered != Self() && !registered->IsResourcesWrapper()) return registered;
        return LoadScreenTemplate<T>(this->gameObject(), _resourcesPath, "IResourcesPopupScreen");
    }

private:
    T* Self() { return static_cast<T*>(this); }
};

}  // namespace game
