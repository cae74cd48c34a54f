#pragma once
// Base of everything the runtime owns and that may be destroyed while others hold handles.
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine {

class Object {
public:
    Object();
    // A copy is a new object: new identity, new handle block.
    Object(const Object&);
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    uint64_t GetInstanceID() const { return _id; }
    // The shared block every Ref<> holds; it reads empty once the object is destroyed.
    const std::shared_ptr<Object*>& LifeHandle() const { return _life; }

protected:
    // Called by the runtime when destruction starts, so handles read empty from then on.
    void MarkDead() { *_life = nullptr; }
    friend class GameObject;
    friend class Runtime;
    friend struct Lifecycle;

private:
    std::shared_ptr<Object*> _life;
    uint64_t _id;
};

// Original -> copy, for remapping handles inside a cloned hierarchy.
using CloneMap = std::unordered_map<const Object*, Object*>;

// A weak handle: reads as empty once the object is destroyed (as the game's rules expect).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : _life(p ? static_cast<const Object*>(p)->LifeHandle() : nullptr) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& o) : Ref(o.get()) {}

    T* get() const {
        if (!_life || !*_life) return nullptr;
        return static_cast<T*>(*_life);
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    void reset() { _life.reset(); }
    // Points at the copy of its object when `map` holds one. The copy has the original's type, so
    // this works on the object's handle block and needs no complete T.
    void Remap(const CloneMap& map) {
        if (!_life || !*_life) return;
        auto it = map.find(*_life);
        if (it != map.end()) _life = it->second->LifeHandle();
    }

private:
    std::shared_ptr<Object*> _life;
};

}  // namespace engine
