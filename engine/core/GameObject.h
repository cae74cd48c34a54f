/*
 * Declares the node of the scene tree, which owns its children and components and holds plain
 * pointers back to its parent and scene. Objects come from the static factories, because the lists
 * that own them hold unique_ptrs. The component lookups are templates that search by dynamic_cast
 * on this object, downwards through children or upwards through parents. Friends reach the private
 * lifecycle steps and flags, which the public calls keep in step with each other.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class Transform;
class Scene;

class GameObject final : public Object {
public:
    // Made through Create: the object is placed under `parent`, or as a root of the active scene.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    static GameObject* CreateInScene(std::string name, Scene& scene);
    // A deep copy of `original` with every clonable component; handles inside the copy are remapped.
    static GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr,
                                   bool worldPositionStays = false);

    // Destroy is deferred to the end of the frame; the handles read empty from then on.
    static void Destroy(Object* object);
    static void DestroyImmediate(Object* object);
    static void DontDestroyOnLoad(GameObject* object);

    ~GameObject() override;

    const std::string& name() const { return _name; }
    void set_name(std::string n) { _name = std::move(n); }
    const std::string& tag() const { return _tag; }
    void set_tag(std::string t) { _tag = std::move(t); }
    // 0..31: cameras draw and 2D queries find objects by layer masks (bit `layer`).
    int layer() const { return _layer; }
    // Out of range falls back to 0 and is not clamped: 31 stays 31, while 32 and -1 both become 0.
    void set_layer(int l) { _layer = l < 0 || l > 31 ? 0 : l; }
    // This object and every object below it.
    void SetLayerRecursively(int l);

    bool activeSelf() const { return _activeSelf; }
    // Combines activeSelf with the parent's state, so a child of an inactive parent can have
    // activeSelf true and this false.
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool value);

    // Attaching another transform replaces this one, so a stored pointer is not valid beyond such
    // a change.
    Transform* transform() const { return _transform; }
    Scene* scene() const { return _scene; }
    GameObject* parent() const { return _parent; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return _children; }
    int childCount() const { return static_cast<int>(_children.size()); }
    GameObject* GetChild(int index) const;
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    // "a/b/c" below this object.
    GameObject* Find(std::string_view path) const;
    // Path from the scene root, "Root/Child/Leaf".
    std::string Path() const;
    // Turns true for an object as soon as Destroy is called on it, before OnDisable and OnDestroy
    // have run.
    bool IsDestroyed() const { return _destroyPending || _dead; }

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        // On an active object in a ready scene Awake and OnEnable can run inside this call, so
        // fields set through the returned pointer come too late for them. The object keeps
        // ownership.
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        // The cast also matches classes derived from T; with several matches the earliest in the
        // list wins.
        for (auto& c : _components)
            if (auto* p = dynamic_cast<T*>(c.get()); p && !IsComponentDead(c.get())) return p;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (auto* p = dynamic_cast<T*>(c.get()); p && !IsComponentDead(c.get())) out.push_back(p);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        // An inactive object hides its whole subtree, its own components included, unless
        // includeInactive is set. The search is depth first and starts with this object.
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (auto* p = GetComponent<T>()) return p;
        for (auto& ch : _children)
            if (auto* p = ch->GetComponentInChildren<T>(includeInactive)) return p;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return;
        // Appends to out without clearing it, so results from several trees can be gathered.
        for (auto* p : GetComponents<T>()) out.push_back(p);
        for (auto& ch : _children) ch->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        // Starts at this object itself and pays no regard to activity.
        for (const GameObject* g = this; g; g = g->_parent)
            if (auto* p = g->GetComponent<T>()) return p;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

private:
    friend class Component;
    friend struct Lifecycle;
    friend class Scene;
    friend class SceneManager;
    friend class Runtime;
    explicit GameObject(std::string name);

    void Attach(std::unique_ptr<Component> c);
    static bool IsComponentDead(const Component* c);
    void UpdateActiveInHierarchy(bool parentActive);
    void SetActiveFlags(bool parentActive);
    void RunActiveCallbacks(bool now);
    void AwakeTree();  // when the scene activates
    void MarkDestroyTree();
    void RunDestroyTree();
    std::unique_ptr<GameObject> DetachFromParent();
    void SetSceneTree(Scene* scene);
    void CloneChildren(const GameObject& original, CloneMap& map);
    void RemapTree(const CloneMap& map);

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyPending = false;
    // Set once RunDestroyTree starts, whereas _destroyPending is set at the request.
    bool _dead = false;
    Scene* _scene = nullptr;
    GameObject* _parent = nullptr;
    Transform* _transform = nullptr;
    // The order here is the sibling index.
    std::vector<std::unique_ptr<GameObject>> _children;
    // Slot 0 holds the transform, the one _transform points to.
    std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace engine
