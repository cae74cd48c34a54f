/*
 * Answers read-only queries over the root objects a scene owns, leaving out destroyed roots;
 * building and unloading are done by the scene manager.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex, int handle)
    : _name(std::move(name)), _buildIndex(buildIndex), _handle(handle) {}
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(_roots.size());
    for (auto& r : _roots)
        if (!r->IsDestroyed()) out.push_back(r.get());
    return out;
}

// When several roots share the name, each is tried in turn: for "A/B", a first A without a B is
// passed over and the next A is searched.
GameObject* Scene::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view root = path.substr(0, slash);
    for (auto& r : _roots) {
        if (r->name() != root || r->IsDestroyed()) continue;
        if (slash == std::string_view::npos) return r.get();
        if (auto* g = r->Find(path.substr(slash + 1))) return g;
    }
    return nullptr;
}

}  // namespace engine
