/*
 * Creates, activates and unloads scenes, either at once or through a queue that Tick works off.
 * Both ways of loading end in Activate, which builds the scene, wakes its roots and raises the
 * events. Unloads end in Unload, which destroys the roots and parks the scene in the graveyard, so
 * that event handlers can still read it. A pointer to an unloaded scene is good only until
 * CollectGarbage runs.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

SceneManager::SceneManager() {
    // Kept outside _loaded, so lookups, sceneCount and unload requests do not see it and a Single
    // load leaves it alone.
    _dontDestroy = std::make_unique<Scene>("DontDestroyOnLoad", -1, -1);
    _dontDestroy->_loaded = true;
    // Like a fresh process: one empty scene is active until the first load.
    auto untitled = std::make_unique<Scene>("Untitled", -1, _nextHandle++);
    untitled->_loaded = true;
    _active = untitled.get();
    _loaded.push_back(std::move(untitled));
}

SceneManager::~SceneManager() { UnloadAll(); }

void SceneManager::RegisterScene(const std::string& name, Builder builder, int buildIndex) {
    int index = buildIndex >= 0 ? buildIndex : _nextBuildIndex;
    // Later automatic indices continue above the highest index used: after 0 and an explicit 5 the
    // next one is 6, and an explicit 2 after that does not move the counter back.
    _nextBuildIndex = std::max(_nextBuildIndex, index + 1);
    _registry[name] = Registered{std::move(builder), index};
}

bool SceneManager::HasScene(const std::string& name) const { return _registry.count(name) > 0; }

AsyncOperationPtr SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    if (!HasScene(name)) {
        Log::Error("SceneManager -> LoadSceneAsync -> scene = '{0}' is not registered", name);
        op->Fail("unknown scene '" + name + "'");
        return op;
    }
    _ops.push_back(Op{op, name, false, mode, 0, 0});
    return op;
}

// Bypasses the queue: operations already waiting in _ops stay there and run in later ticks.
Scene* SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    if (!HasScene(name)) {
        Log::Error("SceneManager -> LoadScene -> scene = '{0}' is not registered", name);
        return nullptr;
    }
    return Activate(name, mode);
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(const std::string& name) { return RequestUnload(GetSceneByName(name), name); }

AsyncOperationPtr SceneManager::UnloadSceneAsync(Scene* scene) {
    return RequestUnload(scene, scene ? scene->name() : std::string());
}

AsyncOperationPtr SceneManager::RequestUnload(Scene* scene, const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    // Only membership in _loaded counts, so the keep-alive scene and scenes already in the
    // graveyard are refused here.
    bool known = scene && std::any_of(_loaded.begin(), _loaded.end(), [&](auto& s) { return s.get() == scene; });
    if (!known) {
        Log::Error("SceneManager -> UnloadSceneAsync -> scene = '{0}' is not loaded", name);
        op->Fail("scene not loaded");
        return op;
    }
    _ops.push_back(Op{op, scene->name(), true, LoadSceneMode::Additive, scene->handle(), 0});
    return op;
}

// _active is null once a Single load has unloaded the last old scene; an object made by a
// sceneUnloaded handler at that moment goes to the keep-alive scene.
Scene* SceneManager::SceneForNewObjects() const {
    if (_building) return _building;
    return _active ? _active : _dontDestroy.get();
}

bool SceneManager::SetActiveScene(Scene* scene) {
    // A scene still being built has isLoaded() false and is refused; Activate sets _active
    // directly instead.
    if (!scene || !scene->isLoaded() || scene == _dontDestroy.get()) return false;
    if (scene == _active) return true;
    Scene* prev = _active;
    _active = scene;
    activeSceneChanged.Invoke(prev, scene);
    return true;
}

// Names need not be unique, as the same scene can be loaded additively twice; the one loaded first
// wins, also for an unload by name.
Scene* SceneManager::GetSceneByName(const std::string& name) const {
    for (auto& s : _loaded)
        if (s->name() == name) return s.get();
    return nullptr;
}

Scene* SceneManager::GetSceneByBuildIndex(int index) const {
    for (auto& s : _loaded)
        if (s->buildIndex() == index) return s.get();
    return nullptr;
}

Scene* SceneManager::GetSceneAt(int index) const {
    if (index < 0 || index >= sceneCount()) return nullptr;
    return _loaded[static_cast<size_t>(index)].get();
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : _loaded) out.push_back(s.get());
    return out;
}

std::vector<Scene*> SceneManager::AllScenes() const {
    auto out = LoadedScenes();
    out.push_back(_dontDestroy.get());
    return out;
}

void SceneManager::Unload(Scene* scene) {
    auto it = std::find_if(_loaded.begin(), _loaded.end(), [&](auto& s) { return s.get() == scene; });
    if (it == _loaded.end()) return;
    // Walked by index with the size read again each time, so a root appended by a destroy callback
    // is destroyed too and growth of the vector does not break the loop.
    for (size_t i = 0; i < scene->_roots.size(); ++i) {
        scene->_roots[i]->MarkDestroyTree();
        scene->_roots[i]->RunDestroyTree();
    }
    // The scene leaves _loaded before any event is raised, so handlers no longer find it by
    // lookup, while the graveyard keeps the reference they receive alive.
    auto owned = std::move(*it);
    _loaded.erase(it);
    owned->_loaded = false;
    Scene* raw = owned.get();
    _graveyard.push_back(std::move(owned));
    if (_active == raw) {
        // The oldest scene still loaded takes over; null is possible only when none is left, as
        // during a Single load or UnloadAll.
        _active = _loaded.empty() ? nullptr : _loaded.front().get();
        // A Single load announces the change once its new scene is up.
        if (_active && !_replacing) activeSceneChanged.Invoke(raw, _active);
    }
    sceneUnloaded.Invoke(*raw);
}

Scene* SceneManager::Activate(const std::string& name, LoadSceneMode mode) {
    // Callers check HasScene first, since this lookup would insert an empty entry for an unknown
    // name. The reference stays good if the builder registers more scenes, because map entries do
    // not move.
    auto& reg = _registry[name];
    Scene* previous = _active;  // stays readable (in the graveyard) until the frame ends
    if (mode == LoadSceneMode::Single) {
        _replacing = true;
        while (!_loaded.empty()) Unload(_loaded.back().get());
        _replacing = false;
    }
    auto scene = std::make_unique<Scene>(name, reg.buildIndex, _nextHandle++);
    Scene* raw = scene.get();
    raw->_mode = mode;
    raw->_building = true;
    // Listed before it is built, so lookups by name or index already find it, although isLoaded()
    // stays false until the builder returns.
    _loaded.push_back(std::move(scene));
    // Made active before its objects wake, so what they create belongs to it.
    const bool becomesActive = mode == LoadSceneMode::Single || !_active;
    if (becomesActive) _active = raw;
    // A builder may itself load a scene; restoring the outer value lets the rest of the outer
    // builder put its objects in its own scene again.
    Scene* outer = _building;
    _building = raw;
    try {
        if (reg.builder) reg.builder(*raw);
    } catch (const std::exception& e) {
        Log::Exception(e, "SceneManager -> build scene '" + name + "'");
    }
    _building = outer;
    raw->_building = false;
    raw->_loaded = true;
    // A root may leave the scene while it wakes (kept across loads), so walk a snapshot.
    std::vector<Ref<GameObject>> roots;
    roots.reserve(raw->_roots.size());
    for (auto& r : raw->_roots) roots.emplace_back(r.get());
    for (auto& r : roots)
        if (GameObject* go = r.get()) go->AwakeTree();
    if (becomesActive && previous != raw) activeSceneChanged.Invoke(previous, raw);
    sceneLoaded.Invoke(*raw, mode);
    return raw;
}

// Does at most one step per call, and only for the front operation, so a load held back by
// allowSceneActivation also holds up everything queued behind it.
void SceneManager::Tick() {
    if (_ops.empty()) return;
    // One operation at a time, in request order, as the platform does.
    auto& o = _ops.front();
    if (o.unload) {
        auto op = o.op;
        const int target = o.targetHandle;
        const std::string name = o.name;
        // Copies are taken and the entry removed first: handlers run by Unload may queue
        // operations, which can reallocate _ops and leave o dangling.
        _ops.erase(_ops.begin());
        auto it = std::find_if(_loaded.begin(), _loaded.end(), [&](auto& s) { return s->handle() == target; });
        // Checked now rather than at the request, since operations ahead in the queue may have
        // changed how many scenes are loaded.
        if (it != _loaded.end() && _loaded.size() == 1) {
            Log::Error("SceneManager -> UnloadSceneAsync -> scene = '{0}' is the last loaded scene", name);
            op->Fail("the last loaded scene cannot be unloaded");
            return;
        }
        // If the scene has already gone by other means, the operation still completes as a
        // success.
        if (it != _loaded.end()) Unload(it->get());
        op->Complete();
        return;
    }
    if (o.op->progress() < 0.9f) {
        // From 0, progress goes 0.3, 0.6, 0.9 in three ticks, and the fourth is the earliest that
        // can activate. The cap keeps float rounding from passing 0.9.
        o.op->SetProgress(std::min(0.9f, o.op->progress() + 0.3f));
        return;
    }
    if (!o.op->allowSceneActivation) return;
    auto op = o.op;
    std::string name = o.name;
    LoadSceneMode mode = o.mode;
    // Removed before Activate, since the builder and the event handlers may queue further loads.
    _ops.erase(_ops.begin());
    Activate(name, mode);
    op->Complete();
}

void SceneManager::CollectGarbage() { _graveyard.clear(); }

// Clears the queue first, then unloads from the newest scene to the oldest. The keep-alive scene
// loses its objects last but stays usable itself.
void SceneManager::UnloadAll() {
    _ops.clear();
    while (!_loaded.empty()) Unload(_loaded.back().get());
    if (_dontDestroy) {
        for (size_t i = 0; i < _dontDestroy->_roots.size(); ++i) {
            _dontDestroy->_roots[i]->MarkDestroyTree();
            _dontDestroy->_roots[i]->RunDestroyTree();
        }
        _dontDestroy->_roots.clear();
    }
    _graveyard.clear();
}

}  // namespace engine
