// The camera registry: first come unless forced, camera items found once, later ones replace.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Camera.h"
#include "game/screens/CameraItem.h"
#include "game/screens/CamerasController.h"
#include "support/TestRuntime.h"

namespace {

using game::CamerasController;
using Type = game::CamerasController::ECameraType;

class CamerasControllerTest : public testing_support::RuntimeTest {
protected:
    engine::Camera* MakeCamera(const std::string& name) {
        return engine::GameObject::Create(name)->AddComponent<engine::Camera>();
    }
    // A camera whose item is set up before it wakes, as an authored scene would have it.
    engine::Camera* MakeItemCamera(const std::string& name, Type type) {
        auto* go = engine::GameObject::Create(name);
        go->SetActive(false);
        auto* camera = go->AddComponent<engine::Camera>();
        auto* item = go->AddComponent<game::CameraItem>();
        item->_cameraType = type;
        go->SetActive(true);
        return camera;
    }
};

TEST_F(CamerasControllerTest, AnEntryIsReplacedOnlyWhenForced) {
    auto* cameras = CamerasController::Instance();
    ASSERT_NE(cameras, nullptr);
    auto* first = MakeCamera("A");
    auto* second = MakeCamera("B");
    EXPECT_EQ(cameras->GetCamera(Type::GAME), nullptr) << "no scene provides one";
    cameras->AddCamera(Type::GAME, first, false);
    cameras->AddCamera(Type::GAME, second, false);
    EXPECT_EQ(cameras->GetCamera(Type::GAME), first);
    cameras->AddCamera(Type::GAME, second, true);
    EXPECT_EQ(cameras->GetCamera(Type::GAME), second);
    EXPECT_EQ(cameras->GetCamera(Type::BOOK), nullptr);
}

TEST_F(CamerasControllerTest, CameraItemsRegisterThemselvesAndALaterOneWins) {
    auto* ui = MakeItemCamera("UICamera", Type::UI);
    auto* main = MakeItemCamera("MainCamera", Type::MAIN);
    auto* cameras = CamerasController::Instance();
    EXPECT_EQ(cameras->GetCamera(Type::UI), ui);
    EXPECT_EQ(cameras->GetCamera(Type::MAIN), main);
    auto* newer = MakeItemCamera("UICamera2", Type::UI);
    EXPECT_EQ(cameras->GetCamera(Type::UI), newer);
    // A destroyed camera reads as none until another one of its type wakes.
    engine::GameObject::Destroy(newer->gameObject());
    rt->Frames(1);
    EXPECT_EQ(cameras->GetCamera(Type::UI), nullptr);
}

TEST_F(CamerasControllerTest, TheSceneIsSearchedOnceUnlessForced) {
    auto* cameras = CamerasController::Instance();
    EXPECT_EQ(cameras->GetCamera(Type::LOCATION), nullptr);  // the first search
    // An item whose camera was set after its wake is found only by a forced search.
    auto* go = engine::GameObject::Create("LocationCamera");
    auto* camera = go->AddComponent<engine::Camera>();
    auto* item = go->AddComponent<game::CameraItem>();
    item->_cameraType = Type::LOCATION;
    item->_camera = engine::Ref<engine::Camera>(camera);
    EXPECT_EQ(cameras->GetCamera(Type::LOCATION), nullptr);
    cameras->CheckCameras(true);
    EXPECT_EQ(cameras->GetCamera(Type::LOCATION), camera);
}

}  // namespace
