/*
 * Walks the scenes of the current runtime, root by root, and asks each root for components of type
 * T in its hierarchy. Without a runtime both searches come back empty.
 */
#pragma once
// Finds the first loaded component of a type among the open scenes (active objects only).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

// A hit already marked destroyed is passed over and the search moves on to the next root. The
// caller does not own the result.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    if (!Runtime::HasCurrent()) return nullptr;
    for (Scene* s : Runtime::Current().Scenes().AllScenes())
        for (GameObject* root : s->GetRootGameObjects())
            if (auto* c = root->GetComponentInChildren<T>(includeInactive); c && !c->IsDestroyed()) return c;
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    if (!Runtime::HasCurrent()) return out;
    for (Scene* s : Runtime::Current().Scenes().AllScenes())
        for (GameObject* root : s->GetRootGameObjects()) root->GetComponentsInChildren<T>(out, includeInactive);
    return out;
}

}  // namespace engine
