#pragma once
// Base of a component placed in a scene by the authors, one instance per type: the first instance
// asked wins the slot, a later copy destroys its own object on wake. The accessor finds, never makes.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectFinder.h"
#include "game/core/SingletonSlot.h"

namespace game {

template <class T>
class SceneComponentSingleton : public engine::Component {
public:
    static T* Instance() {
        if (!engine::Runtime::HasCurrent()) return nullptr;
        auto& slot = ComponentSlot<T>();
        if (!slot.instance) slot.instance = engine::Ref<T>(engine::FindObjectOfType<T>());
        return slot.instance.get();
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
        if (slot.IsDontDestroy) slot.IsQuit = true;
    }
    virtual void OnAppQuit() { ComponentSlot<T>().IsQuit = true; }

    void Awake() override { OnWake(); }
    void OnDestroy() override { OnDestroyed(); }
    void OnApplicationQuit() override { OnAppQuit(); }
};

}  // namespace game
