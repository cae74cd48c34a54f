#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

SceneManager::SceneManager() {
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
    _ops.push_back(Op{op, name, false, mode, nullptr, 0});
    return op;
}

Scene* SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    if (!HasScene(name)) {
        Log::Error("SceneManager -> LoadScene -> scene = '{0}' is not registered", name);
        return nullptr;
    }
    return Activate(name, mode);
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(const std::string& name) { return UnloadSceneAsync(GetSceneByName(name)); }

AsyncOperationPtr SceneManager::UnloadSceneAsync(Scene* scene) {
    auto op = std::make_shared<AsyncOperation>();
    bool known = scene && std::any_of(_loaded.begin(), _loaded.end(), [&](auto& s) { return s.get() == scene; });
    if (!known) {
        Log::Error("SceneManager -> UnloadSceneAsync -> scene is not loaded");
        op->Fail("scene not loaded");
        return op;
    }
    _ops.push_back(Op{op, scene->name(), true, LoadSceneMode::Additive, scene, 0});
    return op;
}

bool SceneManager::SetActiveScene(Scene* scene) {
    if (!scene || !scene->isLoaded() || scene == _dontDestroy.get()) return false;
    if (scene == _active) return true;
    Scene* prev = _active;
    _active = scene;
    activeSceneChanged.Invoke(prev, scene);
    return true;
}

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
    for (size_t i = 0; i < scene->_roots.size(); ++i) {
        scene->_roots[i]->MarkDestroyTree();
        scene->_roots[i]->RunDestroyTree();
    }
    auto owned = std::move(*it);
    _loaded.erase(it);
    owned->_loaded = false;
    Scene* raw = owned.get();
    _graveyard.push_back(std::move(owned));
    if (_active == raw) {
        _active = _loaded.empty() ? nullptr : _loaded.front().get();
        activeSceneChanged.Invoke(raw, _active);
    }
    sceneUnloaded.Invoke(*raw);
}

Scene* SceneManager::Activate(const std::string& name, LoadSceneMode mode) {
    auto& reg = _registry[name];
    Scene* previous = _active;
    if (mode == LoadSceneMode::Single) {
        while (!_loaded.empty()) Unload(_loaded.back().get());
    }
    auto scene = std::make_unique<Scene>(name, reg.buildIndex, _nextHandle++);
    Scene* raw = scene.get();
    raw->_mode = mode;
    raw->_building = true;
    _loaded.push_back(std::move(scene));
    try {
        if (reg.builder) reg.builder(*raw);
    } catch (const std::exception& e) {
        Log::Exception(e, "SceneManager -> build scene '" + name + "'");
    }
    raw->_building = false;
    raw->_loaded = true;
    // A root may leave the scene while it wakes (kept across loads), so walk a snapshot.
    std::vector<Ref<GameObject>> roots;
    roots.reserve(raw->_roots.size());
    for (auto& r : raw->_roots) roots.emplace_back(r.get());
    for (auto& r : roots)
        if (GameObject* go = r.get()) go->AwakeTree();
    if (mode == LoadSceneMode::Single || !_active) {
        _active = raw;
        activeSceneChanged.Invoke(mode == LoadSceneMode::Single ? nullptr : previous, raw);
    }
    sceneLoaded.Invoke(*raw, mode);
    return raw;
}

void SceneManager::Tick() {
    if (_ops.empty()) return;
    // One operation at a time, in request order, as the platform does.
    auto& o = _ops.front();
    if (o.unload) {
        auto op = o.op;
        Scene* target = o.target;
        _ops.erase(_ops.begin());
        bool still = std::any_of(_loaded.begin(), _loaded.end(), [&](auto& s) { return s.get() == target; });
        if (still) Unload(target);
        op->Complete();
        return;
    }
    if (o.op->progress() < 0.9f) {
        o.op->SetProgress(std::min(0.9f, o.op->progress() + 0.3f));
        return;
    }
    if (!o.op->allowSceneActivation) return;
    auto op = o.op;
    std::string name = o.name;
    LoadSceneMode mode = o.mode;
    _ops.erase(_ops.begin());
    Activate(name, mode);
    op->Complete();
}

void SceneManager::CollectGarbage() { _graveyard.clear(); }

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
