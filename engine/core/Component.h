#pragma once
// Components and their lifecycle. The runtime calls, in this order for each component:
//   Awake      once, when added to an active object or when its scene activates (or when its object
//              first becomes active);
//   OnEnable   after Awake and whenever it becomes active and enabled again;
//   Start      once, before its first Update (in the next frame's start pass);
//   Update, LateUpdate   every frame while active and enabled;
//   OnDisable  when it stops being active and enabled (also before destruction);
//   OnDestroy  once, at the end of the frame in which it was destroyed (only if it was awake).
// Application calls: OnApplicationPause(bool), OnApplicationFocus(bool), OnApplicationQuit().
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/CloneRefs.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& o);
    ~Component() override;

    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const;
    const std::string& name() const;

    bool enabled() const { return _enabled; }
    void set_enabled(bool value);
    bool isActiveAndEnabled() const;
    bool IsAwake() const { return _awoken; }
    bool IsDestroyed() const { return _destroyed; }

    template <class T>
    T* GetComponent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationQuit() {}

    // Routines owned by this component: stopped when it is destroyed.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    // Copy support for templates and pools: components that can be copied derive from
    // ClonableComponent, which copies them and fixes up the handles their class lists in
    // CloneRefs() (see CloneRefs.h) once the whole hierarchy is copied.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    virtual void RemapRefs(const CloneMap& /*map*/) {}
    // A component holds no handles a copy must remap.
    static constexpr std::tuple<> CloneRefs() { return {}; }

    // Transforms replace the object's existing transform instead of being added beside it.
    virtual bool IsTransform() const { return false; }

private:
    friend class GameObject;
    friend class Runtime;
    friend struct Lifecycle;
    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enableCalled = false;  // OnEnable ran and OnDisable has not since
    bool _destroyed = false;
    bool _registered = false;
    std::vector<RoutineHandle> _routines;
};

// Implements Clone through the copy constructor of Derived, and RemapRefs over the handles
// Derived lists in CloneRefs() (its own and its bases').
template <class Derived, class Base = Component>
class ClonableComponent : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    void RemapRefs(const CloneMap& map) override {
        static_assert(ExtendsBaseCloneRefs<Derived, Base>(),
                      "CloneRefs() must start with the base's list: std::tuple_cat(Base::CloneRefs(), ...)");
        RemapCloneRefs(static_cast<Derived&>(*this), map);
    }
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return _gameObject ? _gameObject->GetComponent<T>() : nullptr;
}
}  // namespace engine
