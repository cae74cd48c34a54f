#pragma once
// A full screen that may be a placeholder: with a resource path it stands in for the real screen,
// which is built from the template at that path on the first Show.
#include <string>

#include "game/screens/ResourcesScreenLoader.h"
#include "game/screens/ScreenSingleton.h"

namespace game {

template <class T>
class IResourcesScreen : public ScreenSingleton<T> {
public:
    std::string _resourcesPath;

    bool IsResourcesWrapper() const { return !_resourcesPath.empty(); }

    void OnCreated() override {
        ScreenSingleton<T>::OnCreated();
        // A placeholder takes no further lifecycle calls.
        if (IsResourcesWrapper()) this->set_enabled(false);
    }

    void Show(bool animated, bool force) override {
        if (!IsResourcesWrapper()) {
            ScreenSingleton<T>::Show(animated, force);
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
            ScreenSingleton<T>::Hide(animated, force);
            return;
        }
        T* registered = ScreenSingletonSlot<T>::Registered();
        if (!registered || registered == Self() || registered->IsResourcesWrapper()) return;
        registered->Hide(animated, force);
    }

    void OnDisabled() override {
        if (!IsResourcesWrapper()) ScreenSingleton<T>::OnDisabled();
    }

    T* Load() { return LoadScreenTemplate<T>(this->gameObject(), _resourcesPath, "IResourcesScreen"); }

private:
    T* Self() { return static_cast<T*>(this); }
};

}  // namespace game
