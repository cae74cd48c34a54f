#pragma once
// The start scene's screen: picks the quality level, starts the services the menu needs, loads
// the menu scene in the background and walks the progress bar through five stages whose waits
// follow those services' readiness; at 100 % it lets the application root finish its start and
// lets the menu in.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/screens/GrayScaleMaterial.h"

namespace engine {
class Scene;
}

namespace game {

class AdsConfigs;

class LoadingController : public engine::Component {
public:
    struct WaiterModel {
        float Percents = 0;
        float WaitTime = 0;
        std::function<bool()> Waiter;
        float TimeOut = -1;
        std::function<void()> OnFinish;  // never set or run
    };

    static constexpr const char* MENU_SCENE = "L1_Menu";
    // The project's quality levels, lowest first.
    static const std::vector<std::string>& QualityNames();
    static int EffectAmountId();

    // The loading scene: the analytics dispatcher, the application root, the whole-screen fade and
    // this screen.
    static void BuildScene(engine::Scene& scene);
    // Just the screen.
    static LoadingController* PlaceInScene(engine::Scene& scene, std::shared_ptr<AdsConfigs> adsConfigs = nullptr);

    // Set by the builder.
    std::shared_ptr<GrayScaleMaterial> _grayMaterial;
    std::vector<engine::Ref<engine::Image>> _grayImages;
    engine::Ref<engine::Text> _progressText;
    engine::Ref<engine::Image> _progressFill;  // the bar under the text
    std::shared_ptr<AdsConfigs> _adsConfigs;

    const std::shared_ptr<GrayScaleMaterial>& GrayScaleMaterialCopy() const { return _grayScaleMaterial; }
    float Progress() const { return _progress; }
    // The five stages as the first frame builds them (for the menu scene load `load`).
    static std::vector<WaiterModel> BuildStages(const engine::AsyncOperationPtr& load);

    void SetProgress(float p);
    void OnCreated();
    engine::Routine OnStarted();

    void Awake() override { OnCreated(); }
    void Start() override;
    void OnDestroy() override;

private:
    void CheckQuality();
    std::shared_ptr<GrayScaleMaterial> _grayScaleMaterial;
    float _progress = 0;
};

}  // namespace game
