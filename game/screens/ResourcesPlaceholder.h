#pragma once
// What a screen and a popup that may be placeholders share: with a resource path the object stands
// in for the real screen, which is built from the template at that path on the first Show, and
// Show and Hide are handed on to it.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

#include "game/screens/ResourcesScreenLoader.h"

namespace game {

template <class T, class Base>
class ResourcesPlaceholder : public Base {
public:
    std::string _resourcesPath;

    bool IsResourcesWrapper() const { return !_resourcesPath.empty(); }

    void OnCreated() override {
        Base::OnCreated();
        // A placeholder takes no further lifecycle calls (its close buttons are never bound).
        if (IsResourcesWrapper()) this->set_enabled(false);
    }

    void Show(bool animated, bool force) override {
        if (!IsResourcesWrapper()) {
            Base::Show(animated, force);
            return;
        }
        T* registered = ScreenSingletonSlot<T>::Registered();
        if (!registered || registered == Self() || registered->IsResourcesWrapper()) static_cast<T*>(this)->Load();
        T* target = T::Instance();
        if (!target || target->IsResourcesWrapper()) return;  // the load failed and said so
        target->Show(animated, force);
    }

    void Hide(bool animated, bool force) override {
        if (!IsResourcesWrapper()) {
            Base::Hide(animated, force);
            return;
        }
        T* registered = ScreenSingletonSlot<T>::Registered();
        if (!registered || registered == Self() || registered->IsResourcesWrapper()) return;
        registered->Hide(animated, force);
    }

    void OnDisabled() override {
        if (!IsResourcesWrapper()) Base::OnDisabled();
    }

protected:
    T* Self() { return static_cast<T*>(this); }
};

// Puts the placeholder of screen T (template at T::RESOURCES_PATH, registered by T::RegisterTemplate)
// on `root`, which starts inactive so the placeholder wakes knowing its path.
template <class T>
T* PlaceResourcesPlaceholder(engine::GameObject* root) {
    T::RegisterTemplate(engine::Runtime::Current());
    root->SetActive(false);
    auto* placeholder = root->AddComponent<T>();
    placeholder->_resourcesPath = T::RESOURCES_PATH;
    root->SetActive(true);
    return placeholder;
}

}  // namespace game
