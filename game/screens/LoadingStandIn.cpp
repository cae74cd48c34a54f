#include "game/screens/LoadingStandIn.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/config/RemoteConfigController.h"
#include "game/core/ApplicationController.h"
#include "game/online/AnalyticsController.h"
#include "game/online/AnalyticsManager.h"
#include "game/screens/FieldScreenStandIn.h"
#include "game/shop/ApplovinAdsManager.h"

namespace game {

namespace {
struct Token {};
const Token kToken{};
}  // namespace

void LoadingStandIn::BuildScene(engine::Scene& scene) {
    // The dispatcher first, so the root's first events find it and wait in its queue.
    AnalyticsManager::PlaceInScene(scene);
    engine::GameObject::CreateInScene("ApplicationController", scene)->AddComponent<ApplicationController>();
    engine::GameObject::CreateInScene("LoadingStandIn", scene)->AddComponent<LoadingStandIn>();
}

void LoadingStandIn::Awake() {
    // Before any first frame, so the statistics hear the session's start.
    ApplicationController::InitializeFirebase();
    AnalyticsController::Initialize();
    auto& started = ApplovinAdsManager::OnInitialized();
    started.Remove(&kToken);
    started.Add(&kToken, [] {
        if (auto* analytics = AnalyticsManager::Instance()) analytics->Initialize();
    });
    ApplovinAdsManager::Initialize();
}

void LoadingStandIn::Start() { StartCoroutine(Stages()); }

engine::Routine LoadingStandIn::Stages() {
    double waited = 0;
    while (!RemoteConfigController::IsRemoteLoaded() && waited < RemoteValuesWaitSeconds) {
        co_await engine::NextFrame();
        waited += engine::Runtime::Current().TimeData().unscaledDeltaTime;
    }
    if (auto* app = ApplicationController::Instance()) app->InitAfterFRC();
    AnalyticsController::TrackTechnicalStep(ETechnicalStep::loading_scene, EAnalyticsFlags::AppMetrica);
    // Until the menu exists, the game starts straight away in the default mode.
    co_await FieldScreenStandIn::StartGame(EGameMode::Default);
}

}  // namespace game
