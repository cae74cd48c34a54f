#if BRINDLEMOOR_DEV_TOOLS
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Bitmap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "game/dev/DevTestScene.h"
#include "game/dev/MenuScreenshoter.h"
#include "game/dev/TestSceneManager.h"
#include "support/TestRuntime.h"

namespace {

namespace fs = std::filesystem;
using DevTestComponentsTest = testing_support::RuntimeTest;

std::vector<std::string> Shots(const std::string& dataDir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(fs::path(dataDir) / "screenshots", ec))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// One frame in which "k" went down `times` times; the keys are gone at its end, as the event
// system leaves them.
void FrameWithK(testing_support::TestRuntime& rt, int times) {
    auto& keys = rt.runtime().Service<engine::InputQueue>().keys;
    for (int i = 0; i < times; ++i) keys.push_back({engine::KeyCode::K, true});
    rt.Frames(1);
    keys.clear();
}

// Pictures go to screenshots/ in the data folder, one a frame however often "k" went down in it,
// at the asked size; a second picture in the same second gets a name of its own.
TEST_F(DevTestComponentsTest, TheScreenshotTakerWritesOnePictureAFrameAndNeverWritesOverOne) {
    auto* cameraObject = engine::GameObject::Create("Main Camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    auto* shooter = cameraObject->AddComponent<game::MenuScreenshoter>();
    shooter->camera = engine::Ref<engine::Camera>(camera);
    shooter->resWidth = 300;
    shooter->resHeight = 400;
    rt->Frames(1);

    FrameWithK(*rt, 2);
    auto shots = Shots(rt->dataDir());
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].rfind("screen_300x400_", 0), 0u) << shots[0];
    auto picture = engine::Bitmap::LoadFile(shooter->LastPath());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 300);
    EXPECT_EQ(picture->height(), 400);
    EXPECT_TRUE(rt->logs().Contains("Took screenshot to: " + shooter->LastPath()));
    const std::string first = shots[0];

    shooter->TakeHiResShot();  // the same second
    rt->Frames(1);
    rt->AdvanceWallClock(engine::TimeSpan::FromSeconds(2));
    FrameWithK(*rt, 1);
    shots = Shots(rt->dataDir());
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_NE(std::find(shots.begin(), shots.end(), first.substr(0, first.size() - 4) + "-2.png"), shots.end());
    rt->Frames(1);
    EXPECT_EQ(Shots(rt->dataDir()).size(), 3u);
}

TEST_F(DevTestComponentsTest, NameOfAPicture) {
    const engine::DateTime t = *engine::DateTime::FromCivil(2026, 3, 4, 17, 5, 9);
    EXPECT_EQ(game::MenuScreenshoter::ScreenShotName(2550, 3300, t, 1), "screen_2550x3300_2026-03-04_17-05-09.png");
    EXPECT_EQ(game::MenuScreenshoter::ScreenShotName(2550, 3300, t, 3), "screen_2550x3300_2026-03-04_17-05-09-3.png");
}

// Both buttons time the adapter and write the same error line; the key never reaches the log.
TEST_F(DevTestComponentsTest, TheTestScenesButtonsTimeTheAdapterWithoutLoggingTheKey) {
    game::DevTestScene::Register(rt->runtime());
    rt->runtime().Scenes().LoadScene(game::DevTestScene::SCENE_NAME);
    rt->Frames(2);
    game::TestSceneManager* manager = nullptr;
    for (engine::GameObject* root : rt->runtime().Scenes().GetActiveScene()->GetRootGameObjects())
        if (!manager) manager = root->GetComponent<game::TestSceneManager>();
    ASSERT_NE(manager, nullptr);
    manager->_adsKey = "secret-app-key";
    for (auto* button : {manager->_initButton.get(), manager->_initWithLogsButton.get()}) {
        ASSERT_NE(button, nullptr);
        rt->logs().Clear();
        button->onClick.Invoke();
        EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Error, "TestSceneManager -> OnInitButtonClick -> sw = '" +
                                                                       std::to_string(manager->LastMilliseconds()) + "'"));
        EXPECT_FALSE(rt->logs().Contains("secret-app-key"));
    }
}

}  // namespace
#endif
