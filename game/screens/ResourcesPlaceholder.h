#pragma once
// What a screen and a popup that may be placeholders share: with a resource path the object stands
// in for the real screen, which is built from the template at that path on the first Show, and
// Show and Hide are handed on to it. It also places such screens: T declares its RESOURCE
// (ResourceScreenInfo) and BuildTemplate, and gets RegisterTemplate, PlaceInScene and PlaceUnder.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/screens/ResourceScreenInfo.h"
#include "game/screens/ResourcesScreenLoader.h"
#include "game/screens/ScreenBuild.h"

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

    // Registers T's template at its path, once per runtime.
    static void RegisterTemplate(engine::Runtime& runtime) {
        auto& assets = runtime.Assets();
        if (!assets.HasPrefab(T::RESOURCE.path)) assets.RegisterPrefab(T::RESOURCE.path, &T::BuildTemplate);
    }
    // Places T's placeholder (registering the template) as a canvas of its own in `scene`...
    static T* PlaceInScene(engine::Scene& scene) {
        return PlaceOn(ScreenBuild::CanvasRoot(T::RESOURCE.name, scene, T::RESOURCE.sortOrder));
    }
    // ... or stretched under `parent` (a popups canvas).
    static T* PlaceUnder(engine::GameObject* parent) {
        return PlaceOn(ScreenBuild::Stretch(T::RESOURCE.name, parent)->gameObject());
    }

protected:
    T* Self() { return static_cast<T*>(this); }

private:
    // `root` is made inactive while the placeholder is added, so it wakes knowing its path.
    static T* PlaceOn(engine::GameObject* root) {
        RegisterTemplate(engine::Runtime::Current());
        root->SetActive(false);
        auto* placeholder = root->AddComponent<T>();
        placeholder->_resourcesPath = T::RESOURCE.path;
        root->SetActive(true);
        return placeholder;
    }
};

}  // namespace game
