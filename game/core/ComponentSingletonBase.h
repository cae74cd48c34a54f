#pragma once
// What the two component singleton bases share: the slot in the runtime, the flags, the first
// asked wins, a later copy destroys its own object on wake.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectFinder.h"
#include "game/core/SingletonSlot.h"

namespace game {

template <class T>
class ComponentSingletonBase : public engine::Component {
public:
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

protected:
    // The first loaded component of type T, cached in the slot.
    static T* FindInstance() {
        auto& slot = ComponentSlot<T>();
        if (!slot.instance) slot.instance = engine::Ref<T>(engine::FindObjectOfType<T>());
        return slot.instance.get();
    }
};

}  // namespace game
