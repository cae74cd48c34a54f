/*
 * Keeps the tree of game objects and takes components through their lifecycle. Ownership runs
 * downwards: a scene owns its roots, an object its children and components, so a move takes the
 * pointer out of one list and pushes it into another. Activity changes set the flags of the
 * subtree first and then run callbacks through Lifecycle, whose flags on the component stop a step
 * from repeating. Callbacks wait while a scene is being built, and AwakeTree delivers them later.
 * Destruction marks the subtree, runs its callbacks and then drops the owning pointer.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {


}  // namespace

bool SceneReady(const Scene* s);

// Lifecycle steps shared by Attach, SetActive and scene activation.
struct Lifecycle {
    // Awake runs even on a disabled component, but OnEnable needs an active object and an enabled
    // component. A second call on a component already enabled changes nothing.
    static void AwakeAndEnable(Component* c) {
        GameObject* go = c->_gameObject;
        if (!c->_awoken) {
            // Set before the callback, so an Awake that toggles its own object cannot be entered
            // twice.
            c->_awoken = true;
            Runtime::Current().RegisterComponent(c);
            Guarded("Component -> Awake", [&] { c->Awake(); });
        }
        // Read after Awake, which may itself have destroyed the component, disabled it or switched
        // its object off.
        if (c->_destroyed || !go->activeInHierarchy() || !c->_enabled || c->_enableCalled) return;
        c->_enableCalled = true;
        Guarded("Component -> OnEnable", [&] { c->OnEnable(); });
        // Start is queued with the runtime, not run here; a component that has started is not
        // queued again when it is re-enabled.
        if (!c->_started) Runtime::Current().QueueStart(c);
    }
    static void Disable(Component* c) {
        if (!c->_enableCalled) return;
        c->_enableCalled = false;
        Guarded("Component -> OnDisable", [&] { c->OnDisable(); });
    }
    static void Destroy(Component* c) {
        if (c->_destroyed) return;
        Disable(c);
        c->_destroyed = true;
        c->StopAllCoroutines();
        if (c->_awoken) Guarded("Component -> OnDestroy", [&] { c->OnDestroy(); });
        if (c->_registered) Runtime::Current().UnregisterComponent(c);
        c->MarkDead();
    }
};

bool SceneReady(const Scene* s) { return s && !s->IsBuilding(); }

GameObject::GameObject(std::string name) : _name(std::move(name)) {
    auto t = std::make_unique<Transform>();
    t->_gameObject = this;
    _transform = t.get();
    // The transform takes slot 0, and Attach and CloneChildren rely on that when they replace it.
    _components.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Children first, then components (normally already destroyed through RunDestroyTree).
    _children.clear();
    // Components that skipped Lifecycle::Destroy may still be registered, so the runtime must drop
    // them before their memory goes. At shutdown there may be no runtime left to tell.
    for (auto& c : _components)
        if (c && !c->_destroyed && c->_registered && Runtime::HasCurrent()) Runtime::Current().UnregisterComponent(c.get());
    _components.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    if (parent) {
        auto go = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
        GameObject* raw = go.get();
        raw->_parent = parent;
        raw->_scene = parent->_scene;
        raw->_activeInHierarchy = parent->_activeInHierarchy;
        parent->_children.push_back(std::move(go));
        return raw;
    }
    return CreateInScene(std::move(name), *Runtime::Current().Scenes().SceneForNewObjects());
}

GameObject* GameObject::CreateInScene(std::string name, Scene& scene) {
    auto go = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = go.get();
    raw->_scene = &scene;
    scene._roots.push_back(std::move(go));
    return raw;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->_gameObject = this;
    if (raw->IsTransform()) {
        auto* t = static_cast<Transform*>(raw);
        // Must precede the assignment to slot 0, which frees the transform that _transform still
        // points to.
        t->CopyFrom(*_transform);
        _components[0] = std::move(c);
        _transform = t;
        t->MarkDirty();  // children re-read their parent now that the new transform is in place
        return;
    }
    _components.push_back(std::move(c));
    // Otherwise the component stays asleep until its object is activated or AwakeTree reaches it.
    if (_activeInHierarchy && SceneReady(_scene)) Lifecycle::AwakeAndEnable(raw);
}

bool GameObject::IsComponentDead(const Component* c) { return c->_destroyed; }

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return _children[static_cast<size_t>(index)].get();
}

void GameObject::SetActive(bool value) {
    if (_activeSelf == value) return;
    _activeSelf = value;
    UpdateActiveInHierarchy(_parent ? _parent->_activeInHierarchy : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && _activeSelf;
    if (now == _activeInHierarchy) return;
    // The whole tree changes first, so a component woken here already sees its children active.
    SetActiveFlags(parentActive);
    RunActiveCallbacks(now);
}

void GameObject::SetActiveFlags(bool parentActive) {
    bool now = parentActive && _activeSelf;
    // An unchanged object ends the descent, since its descendants depend on its state and so have
    // not changed either.
    if (now == _activeInHierarchy) return;
    _activeInHierarchy = now;
    for (auto& ch : _children) ch->SetActiveFlags(now);
}

void GameObject::RunActiveCallbacks(bool now) {
    // Lifecycle steps are idempotent, so walking objects whose state did not change is harmless.
    if (_activeInHierarchy != now) return;
    if (SceneReady(_scene) && !_dead) {
        // Indexed, because a callback may add components and make the vector reallocate under an
        // iterator.
        for (size_t i = 0; i < _components.size(); ++i) {
            Component* c = _components[i].get();
            if (!c || c->IsTransform() || c->_destroyed) continue;
            if (now) Lifecycle::AwakeAndEnable(c);
            else Lifecycle::Disable(c);
            if (_activeInHierarchy != now) return;  // a callback changed it again
        }
    }
    for (size_t i = 0; i < _children.size(); ++i) _children[i]->RunActiveCallbacks(now);
}

void GameObject::AwakeTree() {
    // An inactive subtree is skipped here and wakes through RunActiveCallbacks when it is
    // activated.
    if (!_activeInHierarchy || _dead) return;
    for (size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i].get();
        if (c && !c->IsTransform() && !c->_destroyed) Lifecycle::AwakeAndEnable(c);
    }
    // A child may be moved elsewhere while it wakes, so walk a snapshot.
    std::vector<Ref<GameObject>> children;
    children.reserve(_children.size());
    // Handles, not raw pointers: an entry destroyed by an earlier sibling's Awake reads null below
    // and is skipped.
    for (auto& ch : _children) children.emplace_back(ch.get());
    for (auto& ch : children)
        if (GameObject* go = ch.get()) go->AwakeTree();
}

// Hands ownership to the caller, and dropping the result deletes the object. _parent and _scene
// keep their old values, so the caller must set them when it puts the object elsewhere. Null means
// the owning list did not hold it.
std::unique_ptr<GameObject> GameObject::DetachFromParent() {
    auto& list = _parent ? _parent->_children : _scene->_roots;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == this) {
            auto owned = std::move(*it);
            list.erase(it);
            return owned;
        }
    }
    return nullptr;
}

void GameObject::SetSceneTree(Scene* scene) {
    _scene = scene;
    for (auto& ch : _children) ch->SetSceneTree(scene);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == _parent) return;
    // Climbs from the new parent to its root. Meeting this object on the way, or at the first step
    // when newParent is this object, would make it own itself.
    for (auto* p = newParent; p; p = p->_parent)
        if (p == this) {
            Log::Error("GameObject -> SetParent -> '{0}' cannot be its own ancestor", _name);
            return;
        }
    const bool wasReady = SceneReady(_scene);
    // Captured before the detach, while the old parent still determines the world pose.
    Transform::WorldPose before{_transform->position(), _transform->lossyScale(), _transform->rotation()};
    auto owned = DetachFromParent();
    if (!owned) return;
    _parent = newParent;
    if (newParent) {
        SetSceneTree(newParent->_scene);
        newParent->_children.push_back(std::move(owned));
    } else {
        Scene* s = _scene ? _scene : Runtime::Current().Scenes().GetActiveScene();
        if (!s) s = &Runtime::Current().Scenes().DontDestroyScene();
        SetSceneTree(s);
        s->_roots.push_back(std::move(owned));
    }
    _transform->OnParentChanged(before, worldPositionStays);
    UpdateActiveInHierarchy(_parent ? _parent->_activeInHierarchy : true);
    // Moved out of a scene still being built: it would otherwise wait for a wake that never comes.
    if (!wasReady && SceneReady(_scene)) AwakeTree();
}

int GameObject::GetSiblingIndex() const {
    const auto& list = _parent ? _parent->_children : _scene->_roots;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = _parent ? _parent->_children : _scene->_roots;
    int cur = GetSiblingIndex();
    int n = static_cast<int>(list.size());
    // With five siblings, moving index 1 to 9 clamps to 4; after the erase four remain, so the
    // insert lands at the end.
    index = std::clamp(index, 0, n - 1);
    if (cur == index) return;
    auto owned = std::move(list[static_cast<size_t>(cur)]);
    list.erase(list.begin() + cur);
    list.insert(list.begin() + index, std::move(owned));
    if (_parent) _parent->_transform->MarkDirty();
}

// Each segment picks the first living direct child of that name, with no backtracking if a later
// segment fails under it. An empty path gives this object itself. A child merely queued for
// destruction is still found, as only _dead is tested.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        // For "a/b" the part is "a" and "b" remains. The npos case needs its own branch: npos + 1
        // wraps to 0, which would keep the last segment in the path and search it again.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const GameObject* next = nullptr;
        for (auto& ch : cur->_children)
            if (ch->_name == part && !ch->_dead) {
                next = ch.get();
                break;
            }
        cur = next;
    }
    return const_cast<GameObject*>(cur);
}

std::string GameObject::Path() const {
    std::string p = _name;
    for (auto* g = _parent; g; g = g->_parent) p = g->_name + "/" + p;
    return p;
}

// Only flags change here, so IsDestroyed is true for the whole subtree before any OnDestroy runs.
void GameObject::MarkDestroyTree() {
    _destroyPending = true;
    for (auto& ch : _children) ch->MarkDestroyTree();
}

void GameObject::RunDestroyTree() {
    if (_dead) return;
    // Set first, so a destroy requested from a callback returns at once instead of running the
    // tree again.
    _dead = true;
    for (size_t i = 0; i < _components.size(); ++i)
        if (auto* c = _components[i].get()) Lifecycle::Destroy(c);
    for (size_t i = 0; i < _children.size(); ++i) _children[i]->RunDestroyTree();
    MarkDead();
}

void GameObject::Destroy(Object* object) {
    if (!object || !Runtime::HasCurrent()) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        // A repeated request, or one for a child of a tree already marked, is dropped, so the
        // object is queued once.
        if (go->_destroyPending || go->_dead) return;
        go->MarkDestroyTree();
        Runtime::Current().QueueDestroy(go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (c->IsTransform()) {
            Log::Error("GameObject -> Destroy -> a transform cannot be destroyed on its own");
            return;
        }
        Runtime::Current().QueueDestroy(c);
    }
}

void GameObject::DestroyImmediate(Object* object) {
    if (!object) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->_dead) return;
        go->MarkDestroyTree();
        go->RunDestroyTree();
        auto owned = go->DetachFromParent();  // freed here
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (c->IsTransform() || c->_destroyed) return;
        GameObject* owner = c->_gameObject;
        Lifecycle::Destroy(c);
        if (owner)
            std::erase_if(owner->_components, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object || object->_dead) return;
    // The whole tree moves, because only roots sit in a scene's list and children share their
    // root's scene.
    GameObject* root = object;
    while (root->_parent) root = root->_parent;
    auto& keep = Runtime::Current().Scenes().DontDestroyScene();
    if (root->_scene == &keep) return;
    const bool wasReady = SceneReady(root->_scene);
    auto owned = root->DetachFromParent();
    if (!owned) return;
    root->SetSceneTree(&keep);
    keep._roots.push_back(std::move(owned));
    if (!wasReady) root->AwakeTree();  // kept from a scene builder: wakes now, as its scene will not
}

void GameObject::SetLayerRecursively(int l) {
    set_layer(l);
    for (auto& child : _children) child->SetLayerRecursively(l);
}

// Fills this freshly built object from the original and records the copied pairs in the map.
// References may still point at the originals until RemapTree runs.
void GameObject::CloneChildren(const GameObject& original, CloneMap& map) {
    map[&original] = this;
    _activeSelf = original._activeSelf;
    _tag = original._tag;
    _layer = original._layer;
    for (auto& c : original._components) {
        if (!c || c->_destroyed) continue;
        if (c->IsTransform()) {
            auto copy = c->Clone();
            if (copy) {
                copy->_gameObject = this;
                static_cast<Transform*>(copy.get())->CopyFrom(*static_cast<Transform*>(c.get()));
                _transform = static_cast<Transform*>(copy.get());
                _components[0] = std::move(copy);
            }
            map[c.get()] = _transform;
            continue;
        }
        auto copy = c->Clone();
        if (!copy) {
            Log::Warning("GameObject -> Instantiate -> component of '{0}' cannot be copied", original._name);
            continue;
        }
        copy->_gameObject = this;
        // Clone may carry over the original's progress; with _awoken still true the copy would
        // never get its Awake.
        copy->_awoken = copy->_started = copy->_enableCalled = copy->_destroyed = copy->_registered = false;
        map[c.get()] = copy.get();
        _components.push_back(std::move(copy));
    }
    for (auto& ch : original._children) {
        if (ch->_dead) continue;
        auto child = std::unique_ptr<GameObject>(new GameObject(ch->_name));
        child->_parent = this;
        child->_scene = _scene;
        GameObject* raw = child.get();
        _children.push_back(std::move(child));
        raw->CloneChildren(*ch, map);
    }
}

void GameObject::RemapTree(const CloneMap& map) {
    // A second pass over the finished copy, because a reference may point to an object cloned
    // later than the component holding it.
    for (auto& c : _components) c->RemapRefs(map);
    for (auto& ch : _children) ch->RemapTree(map);
}

GameObject* GameObject::Instantiate(const GameObject& original, GameObject* parent, bool worldPositionStays) {
    Scene* scene = parent ? parent->_scene : Runtime::Current().Scenes().SceneForNewObjects();
    auto copy = std::unique_ptr<GameObject>(new GameObject(original._name));
    GameObject* raw = copy.get();
    raw->_scene = scene;
    // Build the copy detached (inactive for lifecycle purposes) and attach it when complete.
    bool building = scene->_building;
    // Makes SceneReady false, so nothing attached during the copy wakes before its references are
    // remapped. The old value is put back afterwards, as the scene may already have been building.
    scene->_building = true;
    CloneMap map;
    raw->CloneChildren(original, map);
    raw->RemapTree(map);
    scene->_building = building;
    if (parent) {
        raw->_parent = parent;
        parent->_children.push_back(std::move(copy));
    } else {
        scene->_roots.push_back(std::move(copy));
    }
    if (worldPositionStays && parent) raw->_transform->set_position(original._transform->position());
    // The copy was built as active; mark it all inactive, then activate it as a whole.
    std::vector<GameObject*> stack{raw};
    while (!stack.empty()) {
        auto* g = stack.back();
        stack.pop_back();
        // Without this, UpdateActiveInHierarchy would compare true with true and return, and the
        // copy would not wake.
        g->_activeInHierarchy = false;
        for (auto& ch : g->_children) stack.push_back(ch.get());
    }
    // Below an inactive parent the copy stays inactive and no callback runs. In a scene still
    // being built the flags are set, but Awake waits for AwakeTree.
    raw->UpdateActiveInHierarchy(parent ? parent->_activeInHierarchy : true);
    raw->_transform->MarkDirty();
    return raw;
}

}  // namespace engine
