#pragma once
// The one registered screen of a type, kept in the current runtime: the registered instance, or
// (while the game runs) the first loaded active object of the type, which is then registered.
#include "engine/core/Application.h"
#include "engine/core/ObjectFinder.h"
#include "game/core/SingletonSlot.h"

namespace game {

template <class T>
struct ScreenSingletonSlot {
    static T* Instance() {
        if (!engine::Runtime::HasCurrent()) return nullptr;
        auto& slot = ComponentSlot<T>();
        if (!slot.instance && engine::Application::isPlaying())
            slot.instance = engine::Ref<T>(engine::FindObjectOfType<T>());
        return slot.instance.get();
    }
    static T* Registered() { return engine::Runtime::HasCurrent() ? ComponentSlot<T>().instance.get() : nullptr; }
    static void Register(T* value) { ComponentSlot<T>().instance = engine::Ref<T>(value); }
    static void Clear(T* self) {
        if (!engine::Runtime::HasCurrent()) return;
        auto& slot = ComponentSlot<T>();
        if (slot.instance.get() == self) slot.instance.reset();
    }
};

}  // namespace game
