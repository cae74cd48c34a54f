#pragma once
// Per-type singleton state kept in the current runtime's registry, so a new runtime starts empty.
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace game {

// Slot of a component singleton (main thread only).
template <class T>
struct ComponentSingletonSlot {
    engine::Ref<T> instance;
    bool IsQuit = false;
    bool IsDontDestroy = false;
};

template <class T>
ComponentSingletonSlot<T>& ComponentSlot() {
    return engine::Runtime::Current().Singletons().Get<ComponentSingletonSlot<T>>();
}

// Slot of a plain singleton: the pointer is atomic and creation takes the per-type lock.
template <class T>
struct PlainSingletonSlot {
    std::mutex padlock;
    // Holds the base subobject's address (as void*), so it can be set and cleared while T is being
    // constructed or destroyed without casting to a T that does not exist yet.
    std::atomic<void*> instance{nullptr};
    std::unique_ptr<T> owned;                 // made by Instance
    std::vector<std::unique_ptr<T>> retired;  // deleted from the slot but maybe still held by callers
    ~PlainSingletonSlot() {
        instance.store(nullptr);
        owned.reset();
        retired.clear();
    }
};

}  // namespace game
