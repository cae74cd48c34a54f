#include "game/screens/LoadingUI.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"

namespace game {

namespace {
// The physics step the countdown follows.
constexpr float kFixedStep = 0.02f;
}  // namespace

void LoadingUI::Start() {
    maxTime = loadingTime;
    loading = engine::Runtime::Current().Scenes().LoadSceneAsync(sceneToLoad, engine::LoadSceneMode::Single);
    if (loading) loading->allowSceneActivation = false;
}

void LoadingUI::Update() {
    _stepTime += engine::Runtime::Current().TimeData().deltaTime;
    while (_stepTime >= kFixedStep) {
        _stepTime -= kFixedStep;
        loadingTime -= kFixedStep;
        // At or past the time, and loaded and waiting for activation.
        if (loadingTime <= 0 && loading && loading->progress() >= 0.9f) loading->allowSceneActivation = true;
    }
}

void LoadingUI::LateUpdate() {
    if (auto* filler = imgLoadingFiller.get()) filler->fillAmount = maxTime > 0 ? 1 - loadingTime / maxTime : 1;
}

}  // namespace game
