/*
 * Starts routines on the single executor instance and keeps the handles of scene-local ones in a
 * map keyed by the scene's build index, which the scene-unloaded callback uses to stop them.
 * Delayed actions are wrapped in PerformRoutine and take the global or the local path depending on
 * their target. Actions from other threads go into a locked backlog that Update drains on the main
 * thread.
 */
#include "game/core/RoutineExecutor.h"

#include "engine/core/Log.h"
#include "game/core/AppCallbacksManager.h"

namespace game {

engine::RoutineHandle RoutineExecutor::GlobalExecute(engine::Routine routine) {
    auto* ex = Instance();
    if (!ex) return {};
    return ex->StartCoroutine(std::move(routine));
}

engine::RoutineHandle RoutineExecutor::StartLocalRoutine(engine::Routine routine, engine::GameObject* targetObject) {
    auto handle = StartCoroutine(std::move(routine));
    // A missing target, or one outside a scene, files the routine under -1.
    int index = targetObject && targetObject->scene() ? targetObject->scene()->buildIndex() : -1;
    auto& list = _localRoutines[index];
    // Finished handles are dropped on every insertion, so the list of a scene that stays loaded
    // does not keep growing.
    std::erase_if(list, [](const engine::RoutineHandle& h) { return !h.IsRunning(); });
    list.push_back(handle);
    return handle;
}

engine::RoutineHandle RoutineExecutor::LocalExecute(engine::Routine routine, engine::GameObject* targetObject) {
    auto* ex = Instance();
    if (!ex) return {};
    return ex->StartLocalRoutine(std::move(routine), targetObject);
}

void RoutineExecutor::Stop(const engine::RoutineHandle& handle) {
    if (!handle || !HasInstance()) return;
    Instance()->StopCoroutine(handle);
}

void RoutineExecutor::Perform(Action action, float delay, engine::GameObject* targetObject) {
    std::optional<engine::WaitAwaiterBase> waiter;
    // A delay of 0 or less leaves the waiter empty, which PerformRoutine turns into a wait of one
    // frame.
    if (delay > 0) waiter = engine::WaitForSeconds(delay);
    Perform(std::move(action), std::move(waiter), targetObject);
}

void RoutineExecutor::Perform(Action action, std::optional<engine::WaitAwaiterBase> waiter,
                              engine::GameObject* targetObject) {
    auto* ex = Instance();
    if (!ex) return;
    if (!targetObject || targetObject->IsDestroyed()) {
        ex->StartCoroutine(PerformRoutine(std::move(action), std::move(waiter)));
        return;
    }
    engine::Ref<engine::GameObject> target(targetObject);
    // The target can be destroyed during the wait, so the captured Ref is tested again just before
    // the action runs.
    Action guarded = [target, action = std::move(action)] {
        if (target && action) action();
    };
    ex->StartLocalRoutine(PerformRoutine(std::move(guarded), std::move(waiter)), targetObject);
}

engine::Routine RoutineExecutor::PerformRoutine(Action action, std::optional<engine::WaitAwaiterBase> waiter) {
    if (waiter) co_await std::move(*waiter);
    else co_await engine::NextFrame();
    if (action) action();
}

void RoutineExecutor::RunOnMainThread(Action action) {
    auto& q = MainQueue();
    std::lock_guard lock(q.lock);
    q._backlog.push_back(std::move(action));
    q._queued = true;
}

void RoutineExecutor::OnWake() {
    CreatedComponentSingleton::OnWake();
    if (!IsInstance()) return;
    SetDontDestroy();
    if (auto* cb = AppCallbacksManager::Instance()) {
        // Removing first keeps a single subscription even if this runs twice.
        cb->onSceneUnloaded.Remove(this, &RoutineExecutor::OnSceneUnloaded);
        cb->onSceneUnloaded.Add(this, &RoutineExecutor::OnSceneUnloaded);
    }
}

void RoutineExecutor::OnDestroyed() {
    CreatedComponentSingleton::OnDestroyed();
    if (AppCallbacksManager::HasInstance()) AppCallbacksManager::Instance()->onSceneUnloaded.RemoveAllOf(this);
}

void RoutineExecutor::OnSceneUnloaded(engine::Scene& scene, engine::LoadSceneMode) {
    auto it = _localRoutines.find(scene.buildIndex());
    if (it == _localRoutines.end()) return;
    // The handles are moved out first, so whatever stopping a routine sets off can add to the
    // map's list without disturbing the loop.
    auto list = std::move(it->second);
    it->second.clear();
    for (auto& h : list) StopCoroutine(h);
}

void RoutineExecutor::Update() {
    auto& q = MainQueue();
    {
        // The flag is read under the lock: a plain read would race with producers on other threads.
        std::lock_guard lock(q.lock);
        if (!q._queued) return;
        // The swap lets the actions run without the lock. An action may therefore call
        // RunOnMainThread itself: its new entry goes to the backlog and waits for the next Update.
        std::swap(q._actions, q._backlog);
        q._queued = false;
    }
    for (auto& a : q._actions) {
        if (!a) continue;
        // Caught per action, so one that throws does not keep the rest of the batch from running.
        try {
            a();
        } catch (const std::exception& e) {
            engine::Log::Exception(e, "RoutineExecutor -> RunOnMainThread");
        }
    }
    q._actions.clear();
}

}  // namespace game
