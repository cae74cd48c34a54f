/*
 * Owns one running engine instance and drives its frames: time, component starts and updates,
 * routines, scenes, resources and queued destroys. Runtimes nest through g_current: a new one
 * takes over and its destructor hands back to the one before. Callbacks may add or remove
 * components during a pass, so the component list is walked by index up to a size fixed
 * beforehand. Removed entries are nulled, and Frame compacts the list after its last pass.
 */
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

}  // namespace

// 0 stands for no runtime; the counter is incremented before use, so the first runtime gets 1.
uint64_t CurrentRuntimeGeneration() { return g_current ? g_current->Generation() : 0; }

Runtime::Runtime(RuntimeOptions options)
    : _options(std::move(options)),
      _generation(++g_generations),
      _previous(g_current),
      _clock(std::make_unique<RealClock>()),
      _random(_options.seed),
      _resources(_options.assetsDir) {
    // Set before the scene manager is made, so Current() already answers this runtime during its
    // construction.
    g_current = this;
    _scenes = std::make_unique<SceneManager>();
    _startMono = _clock->Monotonic();
}

Runtime::~Runtime() {
    // Another runtime may have become current since, and callbacks during teardown must find this
    // one.
    g_current = this;
    _quitting = true;
    // Teardown is not a scene change: listeners hear no scene events from it.
    _scenes->sceneLoaded.Clear();
    _scenes->sceneUnloaded.Clear();
    _scenes->activeSceneChanged.Clear();
    // Scenes go and queued destroys are flushed while routines, registry and prefs still exist, so
    // OnDestroy code can use them.
    _scenes->UnloadAll();
    FlushDestroys();
    _routines.StopAll();
    _registry.Clear();
    _scenes.reset();
    _prefs.reset();
    // Relies on nested runtimes ending in reverse order of creation, so that _previous is still
    // alive.
    g_current = _previous;
}

// Call only when HasCurrent() is true; there is no null check here.
Runtime& Runtime::Current() { return *g_current; }
bool Runtime::HasCurrent() { return g_current != nullptr; }

void Runtime::SetClock(std::unique_ptr<IClock> clock) {
    if (clock) _clock = std::move(clock);
}

IPrefsStore& Runtime::Prefs() {
    // An in-memory store is made on first use if none was set. SetPrefs(nullptr) therefore leads
    // to a new, empty one on the next call.
    if (!_prefs) _prefs = std::make_unique<MemoryPrefsStore>();
    return *_prefs;
}

void Runtime::SetPrefs(std::unique_ptr<IPrefsStore> prefs) { _prefs = std::move(prefs); }

int Runtime::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
    int id = _nextHook++;
    // Each hook has its own allocation, so one that is running stays put when another is added and
    // the vector grows.
    _hooks.push_back(std::make_unique<Hook>(Hook{id, phase, std::move(hook)}));
    return id;
}

void Runtime::RemovePhaseHook(int id) {
    for (auto& h : _hooks)
        if (h->id == id) h->alive = false;
    // A hook may remove itself while it runs: its function is dropped once the pass is over.
    if (_hookDepth == 0) std::erase_if(_hooks, [](const std::unique_ptr<Hook>& h) { return !h->alive; });
}

void Runtime::RunHooks(FramePhase phase) {
    ++_hookDepth;
    // Hooks added during this pass first run in a later one.
    const size_t n = _hooks.size();
    for (size_t i = 0; i < n; ++i) {
        Hook* h = _hooks[i].get();
        if (h->phase != phase || !h->alive || !h->fn) continue;
        Guarded("Runtime -> phase hook", h->fn);
    }
    --_hookDepth;
    // Passes can nest, and only the outermost may erase, since an inner erase would shift the
    // indices of the outer loop.
    if (_hookDepth == 0) std::erase_if(_hooks, [](const std::unique_ptr<Hook>& h) { return !h->alive; });
}

void Runtime::RegisterComponent(Component* c) {
    if (c->_registered) return;
    c->_registered = true;
    _components.push_back(c);
}

void Runtime::UnregisterComponent(Component* c) {
    if (!c->_registered) return;
    c->_registered = false;
    // The slot is nulled, not erased, so a loop now walking the list by index keeps its place.
    auto it = std::find(_components.rbegin(), _components.rend(), c);
    if (it != _components.rend()) {
        *it = nullptr;
        ++_componentNulls;
    }
    // Both start lists hold raw pointers, so a component that goes away must be blanked in them
    // too.
    std::replace(_pendingStart.begin(), _pendingStart.end(), c, static_cast<Component*>(nullptr));
    std::replace(_starting.begin(), _starting.end(), c, static_cast<Component*>(nullptr));
}

size_t Runtime::ComponentCount() const { return _components.size() - _componentNulls; }

void Runtime::QueueStart(Component* c) { _pendingStart.push_back(c); }

void Runtime::QueueDestroy(GameObject* go) { _destroyObjects.emplace_back(go); }
void Runtime::QueueDestroy(Component* c) { _destroyComponents.emplace_back(c); }

void Runtime::RunStarts() {
    if (_pendingStart.empty()) return;
    // Components queued by a Start wait for the next frame; destroyed ones are nulled out of
    // _starting by UnregisterComponent.
    _starting.swap(_pendingStart);
    for (size_t i = 0; i < _starting.size(); ++i) {
        Component* c = _starting[i];
        // The _started test also covers a component queued twice.
        if (!c || c->_started || !c->isActiveAndEnabled()) continue;
        // Set before the call, so Start is not repeated even if it throws or queues the component
        // again.
        c->_started = true;
        Guarded("Component -> Start", [&] { c->Start(); });
    }
    _starting.clear();
}

void Runtime::RunUpdates(bool late) {
    const size_t n = _components.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = _components[i];
        // Components get no update before their Start has been called, nor once they are marked
        // destroyed.
        if (!c || !c->_started || !c->_enabled || c->_destroyed || !c->_gameObject->activeInHierarchy()) continue;
        // Caught per component, so one that throws does not keep the rest from updating.
        try {
            if (late) c->LateUpdate();
            else c->Update();
        } catch (const std::exception& e) {
            Log::Exception(e, late ? "Component -> LateUpdate" : "Component -> Update");
        } catch (...) {
            Log::Exception("unknown exception", late ? "Component -> LateUpdate" : "Component -> Update");
        }
    }
}

void Runtime::FlushDestroys() {
    // OnDestroy may queue more destroys: they are flushed in the next round.
    while (!_destroyComponents.empty() || !_destroyObjects.empty()) {
        // Swapping leaves the live queues empty, so destroys queued during this round do not grow
        // the vectors being walked.
        _flushComponents.swap(_destroyComponents);
        _flushObjects.swap(_destroyObjects);
        for (auto& r : _flushComponents)
            if (auto* c = r.get()) GameObject::DestroyImmediate(c);
        for (auto& r : _flushObjects)
            if (auto* g = r.get()) GameObject::DestroyImmediate(g);
        _flushComponents.clear();
        _flushObjects.clear();
    }
}

void Runtime::Frame(float dt) {
    // With several runtimes, the one being stepped becomes the current one.
    g_current = this;
    RunHooks(FramePhase::Input);
    // Input hooks above still see the previous frame's time. A negative step counts as zero, so
    // time does not run backwards.
    if (dt < 0) dt = 0;
    _time.unscaledDeltaTime = dt;
    // The cap applies before the scale: dt = 0.5 with a maximum of 0.1 and a scale of 2 gives
    // deltaTime 0.2, while unscaledDeltaTime stays 0.5.
    _time.deltaTime = std::min(dt, _time.maximumDeltaTime) * _time.timeScale;
    _time.time += _time.deltaTime;
    _time.unscaledTime += dt;
    ++_time.frameCount;
    _routines.SetTime(_time.frameCount, _time.time, _time.unscaledTime);

    RunStarts();
    RunUpdates(false);
    _routines.Tick(_time.frameCount, _time.time, _time.unscaledTime);
    _dispatcher.Drain();
    // Late updates come after routines and dispatched work, so they see the results of both.
    RunUpdates(true);
    RunHooks(FramePhase::Animation);
    _scenes->Tick();
    _resources.Tick();
    RunHooks(FramePhase::Render);
    // Runs after the render hooks, so objects queued for destruction this frame are still there
    // for them. A destroy queued by an end-of-frame hook waits for the next frame.
    FlushDestroys();
    _scenes->CollectGarbage();
    RunHooks(FramePhase::EndOfFrame);
    // Compacts only when more than 64 slots and over half the list are null: 65 nulls among 129
    // slots qualify, among 130 they do not. No pass is walking the list here, so entries may
    // shift.
    if (_componentNulls > 64 && _componentNulls * 2 > _components.size()) {
        std::erase(_components, nullptr);
        _componentNulls = 0;
    }
}

void Runtime::Pause(bool paused) {
    // Only a change of state is reported. Pausing notifies components but does not hold back
    // Frame, which does not read _paused.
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
    // Set first, so a Quit called from OnApplicationQuit returns at once.
    _quitting = true;
    const size_t n = _components.size();
    for (size_t i = 0; i < n; ++i)
        if (auto* c = _components[i]; c && !c->_destroyed)
            Guarded("Component -> OnApplicationQuit", [&] { c->OnApplicationQuit(); });
    // Raised only after the components have been told. Teardown itself is left to the destructor.
    _quitRequested = true;
}

}  // namespace engine
