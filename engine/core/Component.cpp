/*
 * Implements the parts of a component that depend on its object and the current runtime. Enabling
 * and disabling drive OnEnable and OnDisable through the _enableCalled flag, and the first Start
 * is queued on the runtime. Routines run in the runtime's scheduler while the component keeps
 * their handles so it can stop them together.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {

Component::Component(const Component& o) : Object(o), _enabled(o._enabled) {}

Component::~Component() {
    // The runtime may already be gone when a component dies, so it is asked for only if one is
    // current.
    if (_registered && Runtime::HasCurrent()) Runtime::Current().UnregisterComponent(this);
}

Transform* Component::transform() const { return _gameObject ? _gameObject->transform() : nullptr; }

const std::string& Component::name() const {
    static const std::string empty;
    return _gameObject ? _gameObject->name() : empty;
}

bool Component::isActiveAndEnabled() const {
    return _enabled && _gameObject && _gameObject->activeInHierarchy() && !_destroyed;
}

void Component::set_enabled(bool value) {
    if (_enabled == value) return;
    _enabled = value;
    // Before Awake only the flag is stored; no callback runs from here.
    if (!_gameObject || !_awoken || _destroyed) return;
    if (value && _gameObject->activeInHierarchy() && !_enableCalled) {
        // Set before the call, so an OnEnable that disables its own component still gets the
        // matching OnDisable.
        _enableCalled = true;
        try {
            OnEnable();
        } catch (const std::exception& e) {
            Log::Exception(e, "Component -> OnEnable");
        } catch (...) {
            Log::Exception("unknown exception", "Component -> OnEnable");
        }
        if (!_started) Runtime::Current().QueueStart(this);
    } else if (!value && _enableCalled) {
        _enableCalled = false;
        try {
            OnDisable();
        } catch (const std::exception& e) {
            Log::Exception(e, "Component -> OnDisable");
        } catch (...) {
            Log::Exception("unknown exception", "Component -> OnDisable");
        }
    }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    auto h = Runtime::Current().Routines().Start(std::move(routine), this);
    if (h.IsRunning()) {
        // Finished handles are dropped on each start, which keeps the list from growing with every
        // routine ever run.
        std::erase_if(_routines, [](const RoutineHandle& r) { return !r.IsRunning(); });
        _routines.push_back(h);
    }
    return h;
}

void Component::StopCoroutine(const RoutineHandle& handle) {
    if (handle) handle.Stop();
}

void Component::StopAllCoroutines() {
    // The list is moved out first, so a routine started or pruned while these stop cannot
    // invalidate the loop.
    auto routines = std::move(_routines);
    _routines.clear();
    for (auto& r : routines) r.Stop();
}

}  // namespace engine
