/*
 * Builds a developer scene in code instead of loading it from an asset. Register gives the scene
 * manager a builder function under the scene's name, and the builder makes the camera, the canvas
 * with its three buttons, and the objects that carry the test components. The buttons are made
 * first, because the screenshot listener and the timing component need them.
 */
#include "game/dev/DevTestScene.h"

#if BRINDLEMOOR_DEV_TOOLS
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/dev/ExportRuntimeMesh.h"
#include "game/dev/MenuScreenshoter.h"
#include "game/dev/TestCompression.h"
#include "game/dev/TestSceneManager.h"
#include "game/screens/ScreenBuild.h"

namespace game {

namespace {

// Layout, in 1080x1920 reference units.
constexpr engine::Color kBackground{0.86f, 0.9f, 0.93f, 1};
constexpr engine::Color kInk{0.2f, 0.25f, 0.3f, 1};
constexpr engine::Vector2 kButtonSize{620, 150};

void BuildScene(engine::Scene& scene) {
    auto* cameraObject = engine::GameObject::CreateInScene("Main Camera", scene);
    cameraObject->set_tag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    auto* shooter = cameraObject->AddComponent<MenuScreenshoter>();
    // The screenshot component takes its pictures through the camera on its own object.
    shooter->camera = engine::Ref<engine::Camera>(camera);

    auto* canvasObject = ScreenBuild::CanvasRoot("Canvas", scene, 0);
    auto* canvas = canvasObject->GetComponent<engine::Canvas>();
    // Drawn by the camera, so its pictures show the buttons too.
    canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
    // The camera render mode needs this reference to know which camera draws the canvas.
    canvas->worldCamera = engine::Ref<engine::Camera>(camera);
    ScreenBuild::Stretch("Background", canvasObject)->gameObject()->AddComponent<engine::Image>()->color = kBackground;
    auto* title = ScreenBuild::Box("Title", canvasObject, {0.5f, 1}, {0, -260}, {1000, 160});
    ScreenBuild::Label(title->gameObject(), "Test scene", 96, kInk);
    const engine::Vector2 centre{0.5f, 0.5f};
    // The three buttons sit 200 units apart and are 150 high, which leaves 50 units between
    // neighbours.
    auto* init = ScreenBuild::MakeButton("InitButton", canvasObject, centre, {0, 200}, kButtonSize, "button_green",
                                         "Init ads", 56);
    auto* initWithLogs = ScreenBuild::MakeButton("InitWithLogsButton", canvasObject, centre, {0, 0}, kButtonSize,
                                                 "button_green", "Init ads with logs", 56);
    auto* shot = ScreenBuild::MakeButton("ShotButton", canvasObject, centre, {0, -200}, kButtonSize, "button_blue",
                                         "Screenshot", 56);
    canvasObject->SetActive(true);
    // The lambda holds a plain pointer to the screenshot component, which belongs to the same
    // scene as the button.
    shot->onClick.AddListener(shot, [shooter] { shooter->TakeHiResShot(); });

    auto* manager = engine::GameObject::CreateInScene("TestSceneManager", scene);
    auto* timing = manager->AddComponent<TestSceneManager>();
    timing->_adsKey = TestSceneManager::AdsKeySetting();
    // The two buttons are handed over as references, so the component does not search the scene
    // for them by name.
    timing->_initButton = engine::Ref<engine::Button>(init);
    timing->_initWithLogsButton = engine::Ref<engine::Button>(initWithLogs);

    auto* idle = engine::GameObject::CreateInScene("TestComponents", scene);
    idle->AddComponent<TestCompression>();
    idle->AddComponent<ExportRuntimeMesh>();
}

}  // namespace

// Does nothing when the name is already registered, so it may be called repeatedly.
void DevTestScene::Register(engine::Runtime& runtime) {
    if (!runtime.Scenes().HasScene(SCENE_NAME)) runtime.Scenes().RegisterScene(SCENE_NAME, BuildScene);
}

}  // namespace game
#endif
