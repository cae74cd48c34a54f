#include "engine/core/Runtime.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticValue.h"
#include "engine/prefs/MemoryPrefsStore.h"

namespace engine {
namespace {
Runtime* g_current = nullptr;
std::atomic<uint64_t> g_generations{0};

template <class F>
void Guarded(const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Exception(e, what);
    } catch (...) {
        Log::Exception("unknown exception", what);
    }
}
}  // namespace

uint64_t CurrentRuntimeGeneration() { return g_current ? g_current->Generation() : 0; }

Runtime::Runtime(RuntimeOptions options)
    : _options(std::move(options)),
      _generation(++g_generations),
      _previous(g_current),
      _clock(std::make_unique<RealClock>()),
      _random(_options.seed),
      _resources(_options.assetsDir) {
    g_current = this;
    _scenes = std::make_unique<SceneManager>();
    _startMono = _clock->Monotonic();
}

Runtime::~Runtime() {
    g_current = this;
    _quitting = true;
    // Teardown is not a scene change: listeners hear no scene events from it.
    _scenes->sceneLoaded.Clear();
    _scenes->sceneUnloaded.Clear();
    _scenes->activeSceneChanged.Clear();
    _scenes->UnloadAll();
    FlushDestroys();
    _routines.StopAll();
    _registry.Clear();
    _scenes.reset();
    _prefs.reset();
    g_current = _previous;
}

Runtime& Runtime::Current() { return *g_current; }
bool Runtime::HasCurrent() { return g_current != nullptr; }

void Runtime::SetClock(std::unique_ptr<IClock> clock) {
    if (clock) _clock = std::move(clock);
}

IPrefsStore& Runtime::Prefs() {
    if (!_prefs) _prefs = std::make_unique<MemoryPrefsStore>();
    return *_prefs;
}

void Runtime::SetPrefs(std::unique_ptr<IPrefsStore> prefs) { _prefs = std::move(prefs); }

int Runtime::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
    int id = _nextHook++;
    _hooks.push_back(Hook{id, phase, std::move(hook)});
    return id;
}

void Runtime::RemovePhaseHook(int id) {
    for (auto& h : _hooks)
        if (h.id == id) h.fn = nullptr;
}

void Runtime::RunHooks(FramePhase phase) {
    const size_t n = _hooks.size();
    for (size_t i = 0; i < n; ++i) {
        if (_hooks[i].phase != phase || !_hooks[i].fn) continue;
        auto fn = _hooks[i].fn;  // the hook may remove itself
        Guarded("Runtime -> phase hook", fn);
    }
    std::erase_if(_hooks, [](const Hook& h) { return !h.fn; });
}

void Runtime::RegisterComponent(Component* c) {
    if (c->_registered) return;
    c->_registered = true;
    _components.push_back(c);
}

void Runtime::UnregisterComponent(Component* c) {
    if (!c->_registered) return;
    c->_registered = false;
    auto it = std::find(_components.rbegin(), _components.rend(), c);
    if (it != _components.rend()) {
        *it = nullptr;
        ++_componentNulls;
    }
    std::replace(_pendingStart.begin(), _pendingStart.end(), c, static_cast<Component*>(nullptr));
}

size_t Runtime::ComponentCount() const { return _components.size() - _componentNulls; }

void Runtime::QueueStart(Component* c) { _pendingStart.push_back(c); }

void Runtime::QueueDestroy(GameObject* go) { _destroyObjects.emplace_back(go); }
void Runtime::QueueDestroy(Component* c) { _destroyComponents.emplace_back(c); }

void Runtime::RunStarts() {
    if (_pendingStart.empty()) return;
    std::vector<Component*> pending;
    pending.swap(_pendingStart);
    for (size_t i = 0; i < pending.size(); ++i) {
        Component* c = pending[i];
        if (!c || c->_started || !c->isActiveAndEnabled()) continue;
        c->_started = true;
        Guarded("Component -> Start", [&] { c->Start(); });
        // Start may destroy components still in `pending`: they unregister from _pendingStart only.
        for (size_t j = i + 1; j < pending.size(); ++j)
            if (pending[j] && !pending[j]->_registered) pending[j] = nullptr;
    }
}

void Runtime::RunUpdates(bool late) {
    const size_t n = _components.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = _components[i];
        if (!c || !c->_started || !c->_enabled || c->_destroyed || !c->_gameObject->activeInHierarchy()) continue;
        try {
            if (late) c->LateUpdate();
            else c->Update();
        } catch (const std::exception& e) {
            Log::Exception(e, late ? "Component -> LateUpdate" : "Component -> Update");
        } catch (...) {
            Log::Exception("unknown exception", "Component -> Update");
        }
    }
}

void Runtime::FlushDestroys() {
    // Queued objects already freed read empty through their life handles.
    while (!_destroyComponents.empty() || !_destroyObjects.empty()) {
        std::vector<Ref<Component>> comps = std::move(_destroyComponents);
        std::vector<Ref<GameObject>> objs = std::move(_destroyObjects);
        _destroyComponents.clear();
        _destroyObjects.clear();
        for (auto& r : comps)
            if (auto* c = r.get()) GameObject::DestroyImmediate(c);
        for (auto& r : objs)
            if (auto* g = r.get()) GameObject::DestroyImmediate(g);
    }
}

void Runtime::Frame(float dt) {
    g_current = this;
    RunHooks(FramePhase::Input);
    if (dt < 0) dt = 0;
    _time.unscaledDeltaTime = dt;
    _time.deltaTime = std::min(dt, _time.maximumDeltaTime) * _time.timeScale;
    _time.time += _time.deltaTime;
    _time.unscaledTime += dt;
    ++_time.frameCount;

    RunStarts();
    RunUpdates(false);
    _routines.Tick(_time.frameCount, _time.time, _time.unscaledTime);
    _dispatcher.Drain();
    RunUpdates(true);
    RunHooks(FramePhase::Animation);
    _scenes->Tick();
    _resources.Tick();
    RunHooks(FramePhase::Render);
    FlushDestroys();
    _scenes->CollectGarbage();
    RunHooks(FramePhase::EndOfFrame);
    if (_componentNulls > 64 && _componentNulls * 2 > _components.size()) {
        std::erase(_components, nullptr);
        _componentNulls = 0;
    }
}

void Runtime::Pause(bool paused) {
    if (_paused == paused) return;
    _paused = paused;
    const size_t n = _components.size();
    for (size_t i = 0; i < n; ++i)
        if (auto* c = _components[i]; c && !c->_destroyed)
            Guarded("Component -> OnApplicationPause", [&] { c->OnApplicationPause(paused); });
}

void Runtime::Focus(bool hasFocus) {
    if (_focused == hasFocus) return;
    _focused = hasFocus;
    const size_t n = _components.size();
    for (size_t i = 0; i < n; ++i)
        if (auto* c = _components[i]; c && !c->_destroyed)
            Guarded("Component -> OnApplicationFocus", [&] { c->OnApplicationFocus(hasFocus); });
}

void Runtime::Quit() {
    if (_quitting) return;
    _quitting = true;
    const size_t n = _components.size();
    for (size_t i = 0; i < n; ++i)
        if (auto* c = _components[i]; c && !c->_destroyed)
            Guarded("Component -> OnApplicationQuit", [&] { c->OnApplicationQuit(); });
    _quitRequested = true;
}

}  // namespace engine
