#pragma once
// Base of a self-creating component: on first access (unless the application is quitting) a new
// scene object named after the type is made with the component.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectFinder.h"
#include "engine/core/TypeName.h"
#include "game/core/SingletonSlot.h"

namespace game {

template <class T>
class CreatedComponentSingleton : public engine::Component {
public:
    static T* Instance() {
        if (!engine::Runtime::HasCurrent()) return nullptr;
        auto& slot = ComponentSlot<T>();
        if (!slot.instance) slot.instance = engine::Ref<T>(engine::FindObjectOfType<T>());
        if (!slot.instance && !slot.IsQuit) {
            engine::GameObject* go = engine::GameObject::Create(engine::ShortTypeName<T>());
            T* made = go->AddComponent<T>();  // its wake registers it
            if (!slot.instance) slot.instance = engine::Ref<T>(made);
        }
        return slot.instance.get();
    }
    static void CreateInstance() {
        T* inst = Instance();
        ComponentSlot<T>().instance = engine::Ref<T>(inst);
        engine::Log::Info("{0} -> CreateInstance -> Instance = {1}", engine::ShortTypeName<T>(),
                          inst ? inst->name() + " (" + engine::ShortTypeName<T>() + ")" : std::string("null"));
    }
    static bool HasInstance() { return engine::Runtime::HasCurrent() && static_cast<bool>(ComponentSlot<T>().instance); }
    static bool IsQuit() { return ComponentSlot<T>().IsQuit; }
    static void SetIsQuit(bool v) { ComponentSlot<T>().IsQuit = v; }
    static bool IsDontDestroy() { return ComponentSlot<T>().IsDontDestroy; }
    static void SetIsDontDestroy(bool v) { ComponentSlot<T>().IsDontDestroy = v; }

    bool IsInstance() { return CheckInstance(); }

    virtual bool CheckInstance() {
        auto& slot = ComponentSlot<T>();
        T* self = static_cast<T*>(this);
        if (slot.instance) return slot.instance.get() == self;
        slot.instance = engine::Ref<T>(self);
        return true;
    }
    virtual void OnWake() {
        if (!IsInstance()) engine::GameObject::Destroy(gameObject());
    }
    virtual void SetDontDestroy() {
        engine::GameObject::DontDestroyOnLoad(gameObject());
        ComponentSlot<T>().IsDontDestroy = true;
    }
    virtual void OnDestroyed() {
        auto& slot = ComponentSlot<T>();
        if (slot.instance.get() == static_cast<T*>(this)) slot.instance.reset();
    }
    virtual void OnAppQuit() { ComponentSlot<T>().IsQuit = true; }

    void Awake() override { OnWake(); }
    void OnDestroy() override { OnDestroyed(); }
    void OnApplicationQuit() override { OnAppQuit(); }
};

}  // namespace game
