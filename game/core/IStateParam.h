/*
 * Compares each incoming event with the stored pair and calls OnActiveAction or OnInactiveAction;
 * other events pass without effect. Derived classes own the value and decide when a change is
 * worth a callback.
 */
#pragma once
// One observable state parameter that follows a pair of enable/disable events on the app event bus.
#include <any>
#include <functional>
#include <string>

#include "game/core/EAppEvent.h"

namespace game {

class IStateParam {
public:
    IStateParam(std::string id, EAppEvent activeAction, EAppEvent inactiveAction, std::function<void()> changeCallback = {})
        : _id(std::move(id)), _changeCallback(std::move(changeCallback)), _activeAction(activeAction),
          _inactiveAction(inactiveAction) {}
    virtual ~IStateParam() = default;

    virtual bool IsActive() const = 0;
    virtual void EventHandler(EAppEvent action, const std::any& data) {
        if (action == _activeAction) OnActiveAction(data);
        else if (action == _inactiveAction) OnInactiveAction(data);
    }
    virtual void OnActiveAction(const std::any& data) = 0;
    virtual void OnInactiveAction(const std::any& data) = 0;

    const std::string& Id() const { return _id; }
    // Explicit, so a parameter works in a condition but does not slip silently into arithmetic or
    // comparisons as a number.
    explicit operator bool() const { return IsActive(); }

protected:
    std::string _id;
    // Empty unless one is passed in; calling an empty std::function throws, so test it first.
    std::function<void()> _changeCallback;
    EAppEvent _activeAction;
    EAppEvent _inactiveAction;
};

}  // namespace game
