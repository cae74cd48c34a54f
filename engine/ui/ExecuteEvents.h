#pragma once
// Sends an event to the handler components of an object, or of the nearest object up the tree that
// has such handlers. Only active and enabled components receive events; a handler that throws is
// logged and the others still run.
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

class ExecuteEvents {
public:
    template <class H>
    static bool CanHandle(const GameObject* go) {
        if (!go || go->IsDestroyed() || !go->activeInHierarchy()) return false;
        for (auto& c : go->components())
            if (c && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
        return false;
    }

    // Calls f(handler) on every H of `target`; true when there was at least one.
    template <class H, class F>
    static bool Execute(GameObject* target, F&& f) {
        if (!CanHandle<H>(target)) return false;
        Ref<GameObject> keep(target);
        bool any = false;
        for (size_t i = 0; keep && i < target->components().size(); ++i) {
            Component* c = target->components()[i].get();
            if (!c || !c->isActiveAndEnabled()) continue;
            H* h = dynamic_cast<H*>(c);
            if (!h) continue;
            any = true;
            try {
                f(*h);
            } catch (const std::exception& e) {
                Log::Exception(e, "ExecuteEvents -> Execute");
            } catch (...) {
                Log::Exception("unknown exception", "ExecuteEvents -> Execute");
            }
        }
        return any;
    }

    // The nearest object from `root` up with an H.
    template <class H>
    static GameObject* GetEventHandler(GameObject* root) {
        for (GameObject* g = root; g; g = g->parent())
            if (CanHandle<H>(g)) return g;
        return nullptr;
    }

    // Execute on GetEventHandler<H>(root); answers the object that handled it (null when none did,
    // or when a handler destroyed it on the spot).
    template <class H, class F>
    static GameObject* ExecuteHierarchy(GameObject* root, F&& f) {
        GameObject* target = GetEventHandler<H>(root);
        if (!target) return nullptr;
        Ref<GameObject> keep(target);
        bool handled = Execute<H>(target, std::forward<F>(f));
        return handled ? keep.get() : nullptr;
    }
};

}  // namespace engine
