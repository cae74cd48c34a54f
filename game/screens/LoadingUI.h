#pragma once
// A minimal timed scene loader: loads a scene with activation held back and lets it in once the
// time is up and the load waits for activation; a filled image shows the time passed.
#include <string>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace game {

class LoadingUI : public engine::Component {
public:
    float loadingTime = 0;
    std::string sceneToLoad;
    engine::Ref<engine::Image> imgLoadingFiller;
    float maxTime = 0;
    engine::AsyncOperationPtr loading;

    void Start() override;
    void Update() override;  // counts down by the fixed step
    void LateUpdate() override;

private:
    float _stepTime = 0;
};

}  // namespace game
