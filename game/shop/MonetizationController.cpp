#include "game/shop/MonetizationController.h"

#include "engine/core/Log.h"
#include "game/core/AppEventsController.h"

namespace game {

void MonetizationController::Initialize() {
    auto& bus = AppEventsController::onHappenedGlobalAction();
    bus.Remove(this, &MonetizationController::OnHappenedAction);
    bus.Add(this, &MonetizationController::OnHappenedAction);
    if (EnableLogs) engine::Log::Info("MonetizationController -> Initialize");
}

MonetizationController::~MonetizationController() {
    if (engine::Runtime::HasCurrent()) AppEventsController::onHappenedGlobalAction().Remove(this, &MonetizationController::OnHappenedAction);
}

void MonetizationController::OnHappenedAction(EAppEvent, const std::any&) { ++_heard; }

}  // namespace game
