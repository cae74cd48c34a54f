#pragma once
// Base of a plain single object made on first access under a per-type lock; safe from any thread.
// The slot pointer is atomic (tested before and inside the lock), and lives in the runtime.
#include <string>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "game/core/SingletonSlot.h"

namespace game {

template <class T>
class CreatedSingleton {
public:
    static T* Instance() {
        if (!engine::Runtime::HasCurrent()) return nullptr;
        auto& slot = Slot();
        if (void* cur = slot.instance.load(std::memory_order_acquire)) return FromSlot(cur);
        std::lock_guard lock(slot.padlock);
        if (void* cur = slot.instance.load(std::memory_order_acquire)) return FromSlot(cur);
        auto made = std::make_unique<T>();  // its constructor registers it; a throw passes on, lock released
        T* raw = made.get();
        if (slot.owned) slot.retired.push_back(std::move(slot.owned));
        slot.owned = std::move(made);
        slot.instance.store(ToSlot(raw), std::memory_order_release);
        return raw;
    }
    static bool HasInstance() {
        return engine::Runtime::HasCurrent() && Slot().instance.load(std::memory_order_acquire) != nullptr;
    }
    static void CreateInstance() {
        T* inst = Instance();
        engine::Log::Info("{0} -> CreateInstance -> Instance = {1}", engine::ShortTypeName<T>(), Describe(inst));
    }
    // Empties the slot whoever holds it; the next access makes a fresh object.
    static void DeleteInstance() {
        auto& slot = Slot();
        std::lock_guard lock(slot.padlock);
        slot.instance.store(nullptr, std::memory_order_release);
        if (slot.owned) slot.retired.push_back(std::move(slot.owned));
    }

    bool IsInstance() { return CheckInstance(); }

    virtual bool CheckInstance() {
        auto& slot = Slot();
        void* self = static_cast<void*>(this);
        void* expected = nullptr;
        if (slot.instance.compare_exchange_strong(expected, self, std::memory_order_acq_rel)) return true;
        return expected == self;
    }

    CreatedSingleton(const CreatedSingleton&) = delete;
    CreatedSingleton& operator=(const CreatedSingleton&) = delete;

protected:
    CreatedSingleton() {
        if (!engine::Runtime::HasCurrent()) return;
        if (!CheckInstance())
            engine::Log::Warning("{0} -> CreateInstance -> Instance = {1}", engine::ShortTypeName<T>(),
                                 engine::ShortTypeName<T>());
    }
    virtual ~CreatedSingleton() {
        if (!engine::Runtime::HasCurrent()) return;
        // The slot may already be gone while the runtime tears down.
        if (auto* slot = engine::Runtime::Current().Singletons().Find<PlainSingletonSlot<T>>()) {
            void* self = static_cast<void*>(this);
            slot->instance.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
        }
    }

private:
    static T* FromSlot(void* p) { return static_cast<T*>(static_cast<CreatedSingleton*>(p)); }
    static void* ToSlot(T* p) { return static_cast<void*>(static_cast<CreatedSingleton*>(p)); }
    static PlainSingletonSlot<T>& Slot() { return engine::Runtime::Current().Singletons().Get<PlainSingletonSlot<T>>(); }
    static std::string Describe(T* inst) { return inst ? engine::ShortTypeName<T>() : std::string("null"); }
};

}  // namespace game
