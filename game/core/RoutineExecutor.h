#pragma once
// Runs routines for objects that cannot run their own: global routines, scene-local routines
// (stopped when their scene unloads), delayed actions, and a queue of actions handed over from other
// threads and run on the main thread.
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "game/core/CreatedComponentSingleton.h"

namespace game {

class RoutineExecutor : public CreatedComponentSingleton<RoutineExecutor> {
public:
    using Action = std::function<void()>;

    static engine::RoutineHandle GlobalExecute(engine::Routine routine);
    static engine::RoutineHandle LocalExecute(engine::Routine routine, engine::GameObject* targetObject);
    static void Stop(const engine::RoutineHandle& handle);
    // Waits `delay` seconds (greater than 0), otherwise one frame, then runs the action.
    static void Perform(Action action, float delay, engine::GameObject* targetObject = nullptr);
    // Waits for `waiter` (none: the next frame), then runs the action; with a target, only if it still exists.
    static void Perform(Action action, std::optional<engine::WaitAwaiterBase> waiter,
                        engine::GameObject* targetObject = nullptr);
    // Callable from any thread: the action runs on the main thread in the next frame.
    static void RunOnMainThread(Action action);

    static engine::Routine PerformRoutine(Action action, std::optional<engine::WaitAwaiterBase> waiter);

    void OnWake() override;
    void OnDestroyed() override;
    void Update() override;

private:
    struct Queue {
        std::mutex lock;
        bool _queued = false;
        std::vector<Action> _backlog;
        std::vector<Action> _actions;
        Queue() {
            _backlog.reserve(8);
            _actions.reserve(8);
        }
    };
    static Queue& MainQueue() { return engine::Runtime::Current().Singletons().Get<Queue>(); }
    engine::RoutineHandle StartLocalRoutine(engine::Routine routine, engine::GameObject* targetObject);
    void OnSceneUnloaded(engine::Scene& scene, engine::LoadSceneMode mode);

    std::map<int, std::vector<engine::RoutineHandle>> _localRoutines;
};

// Stops the referenced routine when set and always clears the reference.
struct ComponentExtensions {
    static void StopRoutineSafely(engine::Component& component, engine::RoutineHandle& routine) {
        if (routine) component.StopCoroutine(routine);
        routine = {};
    }
};

}  // namespace game
