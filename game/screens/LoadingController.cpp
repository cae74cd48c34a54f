/*
 * Assembles the loading scene and runs its screen up to the menu. On waking, the screen sets the
 * quality level, makes its own copy of the gray material and starts the services. Its start
 * routine then begins loading the menu scene, held back from activation, and steps through the
 * stages from BuildStages, each ended by a condition together with elapsed time. SetProgress turns
 * a progress value into what the player sees, keeping the text, the bar and the gray effect in
 * step. BuildScene places the objects this screen relies on before the screen itself.
 */
#include "game/screens/LoadingController.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "game/config/RemoteConfigController.h"
#include "game/core/ApplicationController.h"
#include "game/core/AppDataManager.h"
#include "game/core/SoundManager.h"
#include "game/core/ApplicationController.h"
#include "game/shop/AdsConfigs.h"
#include "game/screens/FadeScreenController.h"
#include "game/online/AnalyticsController.h"
#include "game/online/AnalyticsManager.h"
#include "game/online/FirebaseController.h"
#include "game/screens/ScreenBuild.h"
#include "game/shop/ApplovinAdsManager.h"

namespace game {

namespace {

// Carries no data: the address of kMediationToken is the key under which the handler is added and
// removed.
struct Token {};
const Token kMediationToken{};

// Layout, in 1080x1920 reference units.
constexpr engine::Color kSky{0.55f, 0.78f, 0.93f, 1};
constexpr engine::Color kMeadow{0.50f, 0.76f, 0.38f, 1};
constexpr engine::Color kHill{0.36f, 0.63f, 0.30f, 1};
constexpr engine::Color kSun{1.0f, 0.80f, 0.25f, 1};
constexpr engine::Color kLogoPlate{0.93f, 0.47f, 0.32f, 1};
constexpr engine::Color kLogoRim{0.99f, 0.93f, 0.80f, 1};
constexpr engine::Color kTileColors[] = {{0.95f, 0.36f, 0.42f, 1}, {0.99f, 0.72f, 0.22f, 1}, {0.38f, 0.67f, 0.96f, 1}};
constexpr engine::Color kTitleColor{1, 1, 1, 1};
constexpr engine::Color kPercentColor{0.22f, 0.27f, 0.20f, 1};
constexpr engine::Vector2 kLogoSize{860, 330};
constexpr float kLogoY = -520;
constexpr engine::Vector2 kTileSize{200, 200};
constexpr float kTilesY = 80;
constexpr engine::Vector2 kBarSize{760, 64};
constexpr float kBarY = 300;
constexpr int kSortOrder = 0;
// Above this screen's 0 and the level-start splash's 800, so the fade covers both.
constexpr int kFadeSortOrder = 1000;
constexpr engine::Color kFadeColor{0.08f, 0.07f, 0.12f, 1};

// The whole-screen fade; it stays for the life of the application.
void PlaceFade(engine::Scene& scene) {
    if (FadeScreenController::Instance()) return;
    engine::GameObject* root = ScreenBuild::CanvasRoot("FadeScreen", scene, kFadeSortOrder);
    auto* image = ScreenBuild::Stretch("Image", root)->gameObject()->AddComponent<engine::Image>();
    image->color = engine::Color(kFadeColor.r, kFadeColor.g, kFadeColor.b, 0);
    auto* canvas = root->GetComponent<engine::Canvas>();
    canvas->set_enabled(false);
    auto* fade = root->AddComponent<FadeScreenController>();
    fade->_canvas = canvas;
    fade->_fadeImage = image;
    fade->_color = kFadeColor;
    root->SetActive(true);
}


}  // namespace

// The position in this list is the number given to the engine as quality level, so reordering the
// names changes what CheckQuality selects.
const std::vector<std::string>& LoadingController::QualityNames() {
    static const std::vector<std::string> names = {"Low", "Simple", "High"};
    return names;
}

int LoadingController::EffectAmountId() {
    static const int id = GrayScaleMaterial::PropertyToID("_EffectAmount");
    return id;
}

void LoadingController::OnCreated() {
    CheckQuality();
    engine::Application::set_screenNeverSleep(true);
    if (_grayMaterial) {
        // SetProgress changes this copy, so _grayMaterial keeps the value the builder gave it. The
        // images are attached to the copy in order to follow the progress.
        _grayScaleMaterial = _grayMaterial->Copy();
        for (auto& image : _grayImages) _grayScaleMaterial->Attach(image.get());
    }
    // The services the menu needs, in this order.
    AnalyticsController::Initialize();
    ApplicationController::InitializeFirebase();
    ApplicationController::InitializeDebug();
    auto& started = ApplovinAdsManager::OnInitialized();
    // Remove, then add: a second loading screen must not add a second handler.
    started.Remove(&kMediationToken);
    // Analytics is started from the ads service's ready event, and the open-game event is logged
    // after it. The handler captures nothing, so it does not depend on this screen still existing.
    started.Add(&kMediationToken, [] {
        if (auto* analytics = AnalyticsManager::Instance()) analytics->Initialize();
        ApplicationController::LogOpenGame();
    });
    if (_adsConfigs) _adsConfigs->Initialize();
    SetProgress(0);
}

// Takes both settings from one device test: a weak device gets 30 frames per second and Low, level
// 0; others get 60 and Simple, level 1. High is never picked here.
void LoadingController::CheckQuality() {
    engine::Log::Info("LoadingController -> CheckQuality");
    const bool weak = AppDataManager::IsWeakDevice();
    engine::Application::set_targetFrameRate(weak ? 30 : 60);
    const std::string qualityName = weak ? "Low" : "Simple";
    const auto& names = QualityNames();
    auto it = std::find(names.begin(), names.end(), qualityName);
    engine::Log::Info("LoadingController -> CheckQuality -> qualityName = {0}", qualityName);
    // Reached if the names used here and in QualityNames drift apart. The frame rate is already
    // set by then, and the quality level stays as it was.
    if (it == names.end()) {
        engine::Log::Error("LoadingController -> CheckQuality -> no quality level '{0}'", qualityName);
        return;
    }
    engine::Application::set_qualityLevel(static_cast<int>(it - names.begin()));
}

// Shows p, clamped to 0..1, and skips any part of the display that is missing. At 0.25 the gray
// effect is 0.75, the text 25% and the bar a quarter full. The text is rounded, so at 0.997 it
// already reads 100%. The clamp does not reach _progress, which OnStarted keeps itself and which
// may pass 1.
void LoadingController::SetProgress(float p) {
    p = std::clamp(p, 0.f, 1.f);
    if (_grayScaleMaterial) _grayScaleMaterial->SetFloat(EffectAmountId(), 1 - p);
    if (auto* text = _progressText.get()) text->text = engine::Log::Format("{0}%", std::lround(p * 100));
    if (auto* fill = _progressFill.get()) fill->fillAmount = p;
}

// Each entry gives the bar position to reach, the seconds the bar takes to get there, the
// condition, the timeout and an unused finish action. The positions must rise, because OnStarted
// takes each as the starting point of the next.
std::vector<LoadingController::WaiterModel> LoadingController::BuildStages(const engine::AsyncOperationPtr& load) {
    // The conditions hold the load weakly, so they do not keep the operation alive; once it is
    // gone both of them are false.
    std::weak_ptr<engine::AsyncOperation> weak = load;
    auto menuAbove = [weak] {
        auto op = weak.lock();
        return op && op->progress() > 0.9f;
    };
    auto menuDone = [weak] {
        auto op = weak.lock();
        return op && (op->isDone() || op->progress() > 0.9f);
    };
    std::vector<WaiterModel> stages(5);
    stages[0] = {0.3f, 0.1f, menuAbove, -1, nullptr};
    stages[1] = {0.45f, 1, [] { return FirebaseController::Initialized(); }, -1, nullptr};
    stages[2] = {0.7f, 2, [] { return ApplovinAdsManager::IsInitialized() && RemoteConfigController::IsLoadedValues(); },
                 -1, nullptr};
    // The remote values get a limited wait: once loaded, the stage ends as soon as 0.5 s have
    // passed; if still not loaded, it ends after 3 s and the start goes on.
    stages[3] = {0.9f, 0.5f, [] { return RemoteConfigController::IsRemoteLoaded(); }, 3, nullptr};
    stages[4] = {1.0f, 0.2f, menuDone, -1, nullptr};
    return stages;
}

void LoadingController::Start() { StartCoroutine(OnStarted()); }

engine::Routine LoadingController::OnStarted() {
    auto& runtime = engine::Runtime::Current();
    engine::AsyncOperationPtr load = runtime.Scenes().LoadSceneAsync(MENU_SCENE, engine::LoadSceneMode::Single);
    // Holds the loaded scene back, so the menu does not come in before the bar is full and
    // InitAfterFRC has been called.
    load->allowSceneActivation = false;
    std::vector<WaiterModel> stages = BuildStages(load);

    _progress = 0;
    SetProgress(0);
    float base = 0;
    for (const WaiterModel& stage : stages) {
        float t = 0;
        // The condition is asked afresh for each half of the test.
        auto complete = [&stage, &t] {
            return (stage.Waiter() && t > stage.WaitTime) || (!stage.Waiter() && t > stage.TimeOut);
        };
        while (!complete()) {
            co_await engine::NextFrame();
            t += runtime.TimeData().deltaTime;
            if (_progress < stage.Percents) {
                // Moves the bar with the clock: going from 0.7 to 0.9 with a WaitTime of 0.5, it
                // stands at 0.8 after 0.25 s. Once the target is reached the bar rests there for
                // as long as the stage goes on.
                _progress = base + (stage.Percents - base) * (t / stage.WaitTime);
                SetProgress(_progress);
            }
        }
        // The next stage counts from this target and not from _progress, which may stand a little
        // above or below it.
        base = stage.Percents;
    }
    // Closes whatever gap the stages left, at one full bar per second: from 0.6 it takes about 0.4
    // s.
    while (_progress < 1) {
        co_await engine::NextFrame();
        _progress += runtime.TimeData().deltaTime;
        SetProgress(_progress);
    }
    SetProgress(1);

    co_await engine::NextFrame();
    if (auto* app = ApplicationController::Instance()) app->InitAfterFRC();
    AnalyticsController::TrackTechnicalStep(ETechnicalStep::loading_scene, EAnalyticsFlags::AppMetrica);
    load->allowSceneActivation = true;
    while (!load->isDone()) co_await engine::NextFrame();
    SetProgress(1);
}

void LoadingController::OnDestroy() { _grayScaleMaterial.reset(); }

// Builds the screen from coloured shapes and collects those that start out gray. The title, the
// progress bar and the percent text are left out of that list, so they keep their colours
// throughout.
LoadingController* LoadingController::PlaceInScene(engine::Scene& scene, std::shared_ptr<AdsConfigs> adsConfigs) {
    engine::GameObject* root = ScreenBuild::CanvasRoot("LoadingScreen", scene, kSortOrder);
    std::vector<engine::Ref<engine::Image>> gray;
    auto* sky = ScreenBuild::Stretch("Background", root)->gameObject()->AddComponent<engine::Image>();
    sky->color = kSky;
    gray.emplace_back(sky);
    gray.emplace_back(ScreenBuild::Picture("Sun", root, {1, 1}, {-200, -260}, {220, 220}, "circle", kSun));
    gray.emplace_back(ScreenBuild::Picture("HillLeft", root, {0, 0}, {250, 700}, {900, 900}, "circle", kHill));
    gray.emplace_back(ScreenBuild::Picture("HillRight", root, {1, 0}, {-230, 640}, {820, 820}, "circle", kHill));

    auto* meadow = ScreenBuild::Box("Meadow", root, {0.5f, 0}, {0, 420}, {1080, 840});
    // Replaces the box's fixed 1080 width: anchors at 0 and 1 with no extra width make the meadow
    // as wide as its parent.
    meadow->SetLayout({0, 0}, {1, 0}, {0, 420}, {0, 840});
    auto* meadowImage = meadow->gameObject()->AddComponent<engine::Image>();
    meadowImage->color = kMeadow;
    meadowImage->raycastTarget = false;
    gray.emplace_back(meadowImage);
    auto* logo = ScreenBuild::Box("Logo", root, {0.5f, 1}, {0, kLogoY}, kLogoSize);
    auto* rim = logo->gameObject()->AddComponent<engine::Image>();
    rim->sprite = "rounded";
    rim->color = kLogoRim;
    rim->raycastTarget = false;
    gray.emplace_back(rim);
    auto* plate = ScreenBuild::Picture("Plate", logo->gameObject(), {0.5f, 0.5f}, {0, 0},
                                       {kLogoSize.x - 36, kLogoSize.y - 36}, "rounded", kLogoPlate);
    gray.emplace_back(plate);
    ScreenBuild::Label(plate->gameObject(), "Brindlemoor", 104, kTitleColor);

    // Three merge tiles under the logo.
    auto* tiles = ScreenBuild::Box("Tiles", root, {0.5f, 0.5f}, {0, kTilesY}, {720, 240});
    for (int i = 0; i < 3; ++i) {
        auto* tile = ScreenBuild::Picture("Tile" + std::to_string(i + 1), tiles->gameObject(), {0.5f, 0.5f},
                                          {(i - 1) * 240.f, i == 1 ? 30.f : 0.f}, kTileSize, "rounded", kTileColors[i]);
        gray.emplace_back(tile);
        gray.emplace_back(ScreenBuild::Picture("Shine", tile->gameObject(), {0.5f, 0.5f}, {0, 0}, {96, 96}, "circle",
                                               engine::Color(1, 1, 1, 0.85f)));
    }

    auto* bar = ScreenBuild::Picture("ProgressBar", root, {0.5f, 0}, {0, kBarY}, kBarSize, "bar_bg");
    auto* fill = ScreenBuild::Picture("Fill", bar->gameObject(), {0.5f, 0.5f}, {0, 0}, {kBarSize.x - 16, kBarSize.y - 16},
                                      "bar_fill");
    fill->type = engine::ImageFill::Filled;
    fill->fillMethod = engine::FillMethod::Horizontal;
    fill->fillOrigin = 0;
    fill->fillAmount = 0;
    auto* percent = ScreenBuild::Box("ProgressText", root, {0.5f, 0}, {0, kBarY + 110}, {600, 100});
    auto* text = ScreenBuild::Label(percent->gameObject(), "0%", 64, kPercentColor);

    auto* screen = root->AddComponent<LoadingController>();
    screen->_grayMaterial = std::make_shared<GrayScaleMaterial>();
    screen->_grayMaterial->SetFloat(EffectAmountId(), 1);
    screen->_grayImages = std::move(gray);
    screen->_progressText = text;
    screen->_progressFill = fill;
    screen->_adsConfigs = std::move(adsConfigs);
    // Activation comes last, because OnCreated reads the material, the image list and the
    // advertising configuration, and SetProgress writes to the text and the fill.
    root->SetActive(true);
    return screen;
}

void LoadingController::BuildScene(engine::Scene& scene) {
    // The dispatcher first, so the root's first events find it and wait in its queue.
    AnalyticsManager::PlaceInScene(scene);
    // The root takes the advertising configuration before it wakes; the screen shares it.
    auto ads = std::make_shared<AdsConfigs>();
    auto* rootObject = engine::GameObject::CreateInScene("ApplicationController", scene);
    rootObject->SetActive(false);
    rootObject->AddComponent<ApplicationController>()->_adsConfigs = ads;
    rootObject->SetActive(true);
    // The sound service lives for the whole run (it keeps itself across scene loads).
    auto* soundObject = engine::GameObject::CreateInScene("SoundManager", scene);
    // Inactive while it is assembled, so SoundManager does not wake before _baseAudioSource is
    // set.
    soundObject->SetActive(false);
    auto* sourceTemplate = engine::GameObject::Create("AudioSourceTemplate", soundObject);
    sourceTemplate->SetActive(false);
    auto* sound = soundObject->AddComponent<SoundManager>();
    sound->_baseAudioSource = sourceTemplate->AddComponent<engine::AudioSource>();
    soundObject->SetActive(true);
    PlaceFade(scene);
    // Placed last, since this screen starts services as it wakes, and by then the dispatcher and
    // the application root exist.
    PlaceInScene(scene, ads);
}

}  // namespace game
