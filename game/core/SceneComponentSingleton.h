#pragma once
// Base of a component placed in a scene by the authors, one instance per type: the first instance
// asked wins the slot, a later copy destroys its own object on wake. The accessor finds, never makes.
#include "game/core/ComponentSingletonBase.h"

namespace game {

template <class T>
class SceneComponentSingleton : public ComponentSingletonBase<T> {
public:
    static T* Instance() { return engine::Runtime::HasCurrent() ? ComponentSingletonBase<T>::FindInstance() : nullptr; }

    // Destroying a persistent one marks its type as quitting.
    void OnDestroyed() override {
        ComponentSingletonBase<T>::OnDestroyed();
        auto& slot = ComponentSlot<T>();
        if (slot.IsDontDestroy) slot.IsQuit = true;
    }
};

}  // namespace game
