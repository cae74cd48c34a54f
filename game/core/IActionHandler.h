#pragma once
// Pattern handlers on the app event bus: react to sequences of events.
#include <any>
#include <functional>
#include <vector>

#include "engine/core/DateTime.h"
#include "game/core/EAppEvent.h"

namespace game {

class IActionHandler {
public:
    using Callback = std::function<void(IActionHandler&)>;

    IActionHandler(std::vector<EAppEvent> actions, std::vector<EAppEvent> breakActions, Callback callback)
        : _actions(std::move(actions)), _breakActions(std::move(breakActions)), _callback(std::move(callback)) {}
    IActionHandler(EAppEvent action, EAppEvent breakAction, Callback callback)
        : IActionHandler(std::vector<EAppEvent>{action}, std::vector<EAppEvent>{breakAction}, std::move(callback)) {}
    virtual ~IActionHandler() = default;

    bool Active = true;
    std::any Data;

    std::vector<EAppEvent> DetectActions() const { return _detectActions; }

    virtual void CheckAction(EAppEvent action, const std::any& data);
    virtual void Action() = 0;
    virtual void Break() = 0;
    virtual void Reset() { _detectActions.clear(); }
    virtual void Invoke();

protected:
    std::vector<EAppEvent> _actions;
    std::vector<EAppEvent> _breakActions;
    Callback _callback;
    std::vector<EAppEvent> _detectActions;
};

// Invokes on the first matching event.
class InvokeActionHandler : public IActionHandler {
public:
    using IActionHandler::IActionHandler;
    void Action() override { Invoke(); }
    void Break() override {}
};

// Forgets what it saw when more than `maxDelay` seconds pass between matching events; never invokes itself.
class DelayActionHandler : public IActionHandler {
public:
    DelayActionHandler(std::vector<EAppEvent> actions, std::vector<EAppEvent> breakActions, Callback callback,
                       float maxDelay)
        : IActionHandler(std::move(actions), std::move(breakActions), std::move(callback)), _maxDelay(maxDelay) {}
    void Action() override;
    void Break() override { Reset(); }
    void Reset() override;
    virtual void CheckDelay();

protected:
    float _maxDelay;
    engine::DateTime _lastAction = engine::DateTime::MinValue();
};

// Fires after `needCount` matching events with no gap over `maxDelay` and no break event in between.
class CountActionHandler : public DelayActionHandler {
public:
    CountActionHandler(std::vector<EAppEvent> actions, std::vector<EAppEvent> breakActions, Callback callback,
                       float maxDelay, int needCount)
        : DelayActionHandler(std::move(actions), std::move(breakActions), std::move(callback), maxDelay),
          _needCount(needCount) {}
    void Action() override;
    void Reset() override;

protected:
    int _needCount;
    int _count = 0;
};

}  // namespace game
