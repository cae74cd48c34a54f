#pragma once
// One Runtime owns everything that lives for the process (or for one test): scenes, frame clock,
// wall clock, random source, prefs, resources, routines, the main-thread dispatcher and the
// registry of single instances. Other engine services (tweens, UI events, audio, rendering) live
// in the registry and join the frame through phase hooks.
//
// A frame, in order:
//   Input       input is polled and dispatched to the UI (hook)
//   time advances (deltaTime scaled by timeScale, unscaledDeltaTime)
//   pending Start calls, Update, routines resume, dispatcher drains, LateUpdate
//   Animation   tweens, animators and particles advance (hook)
//   scene operations and resource loads advance
//   Render      layout and drawing (hook)
//   deferred destroys
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {

class Component;
class GameObject;
class IPrefsStore;

enum class FramePhase { Input = 0, Animation = 1, Render = 2, EndOfFrame = 3 };

struct RuntimeOptions {
    std::string dataDir;
    std::string assetsDir;
    bool headless = true;
    uint64_t seed = 12345;
    std::string version = "0.1.0";
    std::string identifier = "brindlemoor.free";
};

class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool HasCurrent();
    uint64_t Generation() const { return _generation; }

    // Services.
    SceneManager& Scenes() { return *_scenes; }
    TimeState& TimeData() { return _time; }
    IClock& Clock() { return *_clock; }
    void SetClock(std::unique_ptr<IClock> clock);
    Random& Rand() { return _random; }
    IPrefsStore& Prefs();
    void SetPrefs(std::unique_ptr<IPrefsStore> prefs);
    Resources& Assets() { return _resources; }
    RoutineScheduler& Routines() { return _routines; }
    Dispatcher& MainThread() { return _dispatcher; }
    Registry& Singletons() { return _registry; }
    template <class T>
    T& Service() { return _registry.Get<T>(); }
    const RuntimeOptions& Options() const { return _options; }

    // Frame.
    void Frame(float dt);
    int AddPhaseHook(FramePhase phase, std::function<void()> hook);
    void RemovePhaseHook(int id);

    // Application callbacks, raised by the window or the harness.
    void Pause(bool paused);
    void Focus(bool hasFocus);
    void Quit();
    bool IsPaused() const { return _paused; }
    bool HasFocus() const { return _focused; }
    bool IsQuitting() const { return _quitting; }
    bool QuitRequested() const { return _quitRequested; }
    void RequestQuit() { _quitRequested = true; }

    // Application settings read through engine::Application.
    int targetFrameRate = -1;
    int qualityLevel = 1;
    bool screenNeverSleep = false;
    Event<const std::string&> urlOpened;

    // Component bookkeeping (for GameObject).
    void RegisterComponent(Component* c);
    void UnregisterComponent(Component* c);
    void QueueStart(Component* c);
    void QueueDestroy(GameObject* go);
    void QueueDestroy(Component* c);
    void FlushDestroys();
    size_t ComponentCount() const;

private:
    void RunStarts();
    void RunUpdates(bool late);
    void RunHooks(FramePhase phase);

    RuntimeOptions _options;
    uint64_t _generation;
    Runtime* _previous;
    TimeState _time;
    std::unique_ptr<IClock> _clock;
    Random _random;
    std::unique_ptr<IPrefsStore> _prefs;
    Resources _resources;
    Dispatcher _dispatcher;
    Registry _registry;
    RoutineScheduler _routines;
    std::unique_ptr<SceneManager> _scenes;

    std::vector<Component*> _components;
    size_t _componentNulls = 0;
    std::vector<Component*> _pendingStart;
    std::vector<Component*> _starting;  // the start pass works on this; kept to reuse its storage
    // Handles, not pointers: an object queued here may be freed by DestroyImmediate before the flush.
    std::vector<Ref<GameObject>> _destroyObjects, _flushObjects;
    std::vector<Ref<Component>> _destroyComponents, _flushComponents;
    struct Hook {
        int id;
        FramePhase phase;
        std::function<void()> fn;
        bool alive = true;
    };
    // Stable addresses, so a hook may add or remove hooks while it runs.
    std::vector<std::unique_ptr<Hook>> _hooks;
    int _hookDepth = 0;
    int _nextHook = 1;
    bool _paused = false;
    bool _focused = true;
    bool _quitting = false;
    bool _quitRequested = false;
    double _startMono = 0;
};

}  // namespace engine
