#include "game/core/ApplicationController.h"

#include "engine/anim/TweenManager.h"
#include "engine/app/StateDump.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/config/ConfigServices.h"
#include "game/config/RemoteConfigController.h"
#include "game/core/GameStateController.h"
#include "game/core/LocalizationManager.h"
#include "game/core/PrefsManager.h"
#include "game/core/TimeController.h"
#include "game/rewards/GameEventsConfig.h"
#include "game/rewards/RewardsController.h"
#include "game/core/VibrationManager.h"
#include "game/online/AnalyticsController.h"
#include "game/online/FirebaseController.h"

namespace game {

ApplicationController::State& ApplicationController::S() {
    auto& singletons = engine::Runtime::Current().Singletons();
    if (auto* s = singletons.Find<State>()) return *s;
    // The wallet listens to the minute tick, so the tick's own state must outlive this one (the
    // runtime drops its single instances newest first).
    TimeController::OnUpdate();
    return singletons.Get<State>();
}

PlayerDataController* ApplicationController::PlayerDataController_() {
    if (!engine::Runtime::HasCurrent()) return nullptr;
    auto* s = engine::Runtime::Current().Singletons().Find<State>();
    return s ? s->_playerData.get() : nullptr;
}

void ApplicationController::OnWake() {
    SceneComponentSingleton::OnWake();
    if (!IsInstance()) return;
    SetDontDestroy();
    WireConfigServices();
    Initialize();
    AnalyticsController::TrackTechnicalStep(ETechnicalStep::appctrl_awake, EAnalyticsFlags::AppMetrica);
}

void ApplicationController::WireConfigServices() {
    ConfigServices::SetIsDevUserProvider([] { return DevUser(); });
    ConfigServices::SetRemoteAssetTextProvider([](const std::string& key) -> std::optional<std::string> {
        auto parsed = engine::ParseEnum<ERemoteConfigKey>(key);
        if (!parsed) return std::nullopt;
        RemoteConfigItem* item = RemoteConfigController::RemoteConfig_().GetItem(*parsed, false);
        if (!item) return std::nullopt;
        return item->StringValue();
    });
}

void ApplicationController::Initialize() {
    engine::Log::Info("ApplicationController -> Initialize");
    engine::TweenManager::Instance().SetCapacity(1200, 500);
    LocalizationManager::Initialize();
    VibrationManager::SetIsEnable(PrefsManager::GetBool(EPrefsKey::settings_vibration, true, false));
    GameStateController::Instance()->Initialize();
    AnalyticsController::TrackTechnicalStep(ETechnicalStep::gdata_load, EAnalyticsFlags::AppMetrica);
    TimeController::CreateInstance();
    InitializeFirebase();
    // The store, notifications and advertising join this order as their subsystems are built.
    RewardsController::Initialize();
    // Before anything can save the events' state, the stored state is read back.
    if (auto* events = GameEventsConfig::Instance()) events->Initialize();
}

void ApplicationController::InitializeFirebase() {
    RemoteConfigController::Initialize();
    FirebaseController::Initialize();
}

void ApplicationController::InitAfterFRC() { InitializeStates(); }

void ApplicationController::InitializeStates() {
    if (_initialized) return;
    InitializePlayerData();
    _initialized = true;
}

void ApplicationController::InitializePlayerData() {
    auto& s = S();
    s._playerData.reset();  // the old wallet stops listening before the new one reads its balances
    s._playerData = std::make_unique<PlayerDataController>();
    // The dump's "wallet" member, present while a wallet exists.
    auto& runtime = engine::Runtime::Current();
    engine::StateDump::Of(runtime).Register("wallet", [](engine::Runtime&, nlohmann::json& dump) {
        PlayerDataController* wallet = PlayerDataController_();
        if (!wallet) return;
        dump["wallet"] = {{"coins", wallet->CoinsCount()},
                          {"gems", wallet->GemsCount()},
                          {"energy", wallet->EnergyCount()},
                          {"exp", wallet->ExpCount()},
                          {"level", wallet->CurrentLevel()}};
    });
}

void ApplicationController::ReInitPlayerData() { InitializePlayerData(); }

void ApplicationController::DropPlayerData() {
    if (auto* s = engine::Runtime::Current().Singletons().Find<State>()) s->_playerData.reset();
}

void ApplicationController::SaveLastSessionTime() {
    PrefsManager::SetDateTime(EPrefsKey::last_session_time, engine::Runtime::Current().Clock().NowUtc(), false, true);
}

void ApplicationController::OnApplicationPause(bool paused) {
    if (paused) SaveLastSessionTime();
    // Resuming also runs the open-game bookkeeping, which comes with the menu.
}

void ApplicationController::OnDisable() { SaveLastSessionTime(); }

void ApplicationController::OnDestroyed() {
    if (HasInstance() && Instance() == this) SaveLastSessionTime();
    SceneComponentSingleton::OnDestroyed();
    _initialized = false;
}

}  // namespace game
