#pragma once
// A pool of interface items copied from a template under a parent: items given back wait in a
// queue and are handed out again, reset to local position zero, scale one and no rotation.
// T is a component type; its object is copied with GameObject::Instantiate, so every component on
// the template that should come along implements Clone (engine::ClonableComponent).
#include <algorithm>
#include <deque>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace game {

template <class T>
class PoolManager {
public:
    PoolManager(T* baseItem, engine::Transform* parentRoot) : _parentRoot(parentRoot), _baseItem(baseItem) {}
    virtual ~PoolManager() = default;

    // Items handed out and not yet given back, in the order they were handed out.
    const std::vector<engine::Ref<T>>& UsedItems() const { return _usedObjects; }

    virtual void CreateObjects(int count) {
        if (count <= 0) return;
        std::vector<T*> made;
        made.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            if (T* item = GetObject(_baseItem.get(), _parentRoot.get(), false)) made.push_back(item);
        for (T* item : made) {
            item->gameObject()->SetActive(false);
            EnqueueCreatedObject(item, false, false);
        }
    }

    virtual T* GetObject(bool enable) { return GetObject(_baseItem.get(), _parentRoot.get(), enable); }
    virtual T* GetObject(engine::Transform* parentRoot, bool enable) {
        return GetObject(_baseItem.get(), parentRoot, enable);
    }

    // A queued item, else a new copy of `baseItem`; nothing when there is neither.
    virtual T* GetObject(T* baseItem, engine::Transform* parentRoot, bool enable) {
        T* item = nullptr;
        // Items destroyed while they waited are passed over, so a live template still serves.
        while (!item && !_createdObjects.empty()) {
            item = Alive(_createdObjects.front().get());
            _createdObjects.pop_front();
        }
        if (item) {
            engine::Transform* t = item->transform();
            t->SetParent(parentRoot, false);
            t->set_localPosition(engine::Vector3::zero());
            t->set_localScale(engine::Vector3::one());
            t->set_localRotation(0);
        } else if (Alive(baseItem)) {
            item = Copy(*baseItem, parentRoot);
        }
        if (!item) return nullptr;
        if (enable) item->gameObject()->SetActive(true);
        _usedObjects.emplace_back(item);
        return item;
    }

    virtual void ClearUsedObjects(bool disable, bool resetParents) {
        for (auto& ref : _usedObjects) {
            T* item = Alive(ref.get());
            if (!item) continue;  // destroyed while handed out
            if (disable) item->gameObject()->SetActive(false);
            if (resetParents) item->transform()->SetParent(_parentRoot.get(), true);
            _createdObjects.push_back(ref);
        }
        _usedObjects.clear();
    }

    virtual void EnqueueCreatedObject(T* item, bool disable, bool resetParent) {
        auto used = std::find_if(_usedObjects.begin(), _usedObjects.end(),
                                 [item](const engine::Ref<T>& r) { return r.get() == item; });
        if (used != _usedObjects.end()) _usedObjects.erase(used);
        if (!Alive(item)) return;
        if (disable) item->gameObject()->SetActive(false);
        if (resetParent) item->transform()->SetParent(_parentRoot.get(), true);
        bool queued = std::any_of(_createdObjects.begin(), _createdObjects.end(),
                                  [item](const engine::Ref<T>& r) { return r.get() == item; });
        if (!queued) _createdObjects.emplace_back(item);
    }

    virtual void DisableCreatedObjects() {
        for (auto& ref : _createdObjects)
            if (T* item = Alive(ref.get())) item->gameObject()->SetActive(false);
    }

protected:
    std::vector<engine::Ref<T>> _usedObjects;
    std::deque<engine::Ref<T>> _createdObjects;
    engine::Ref<engine::Transform> _parentRoot;
    engine::Ref<T> _baseItem;

private:
    // The item, or nothing once it (or its object) is destroyed or about to be.
    static T* Alive(T* item) {
        if (!item || item->IsDestroyed() || !item->gameObject() || item->gameObject()->IsDestroyed()) return nullptr;
        return item;
    }

    // The copy's component that matches `baseItem` (the same place among its object's T components).
    static T* Copy(const T& baseItem, engine::Transform* parentRoot) {
        const engine::GameObject& original = *baseItem.gameObject();
        auto* copy = engine::GameObject::Instantiate(original, parentRoot ? parentRoot->gameObject() : nullptr, false);
        if (!copy) return nullptr;
        auto originals = original.GetComponents<T>();
        auto copies = copy->GetComponents<T>();
        for (size_t i = 0; i < originals.size() && i < copies.size(); ++i)
            if (originals[i] == &baseItem) return copies[i];
        return nullptr;
    }
};

}  // namespace game
