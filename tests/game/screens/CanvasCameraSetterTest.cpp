/*
 * Checks that a canvas, on waking, takes the camera registered for its setter's type, and
 * otherwise keeps the one it already had.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/screens/CameraItem.h"
#include "game/screens/UICameraSetter.h"
#include "game/screens/UICanvasCameraSetter.h"
#include "support/TestRuntime.h"

namespace {

using Type = game::CamerasController::ECameraType;

class CanvasCameraSetterTest : public testing_support::RuntimeTest {};

TEST_F(CanvasCameraSetterTest, CanvasesTakeTheRegisteredCameraOfTheirTypeOrKeepTheirOwn) {
    auto* uiGo = engine::GameObject::Create("UICamera");
    auto* uiCamera = uiGo->AddComponent<engine::Camera>();
    uiGo->AddComponent<game::CameraItem>()->Setup(uiCamera, Type::UI);

    auto* a = engine::GameObject::Create("A");
    // The setter acts when the object wakes, so the canvas is added and the type chosen while the
    // object is still inactive.
    a->SetActive(false);
    auto* canvasA = a->AddComponent<engine::Canvas>();
    a->AddComponent<game::UICameraSetter>();
    a->SetActive(true);
    EXPECT_EQ(canvasA->renderMode, engine::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvasA->worldCamera.get(), uiCamera);

    // No GAME camera registered: the canvas keeps the camera it had.
    auto* b = engine::GameObject::Create("B");
    b->SetActive(false);
    auto* canvasB = b->AddComponent<engine::Canvas>();
    // The camera set here is a registered one, but under UI; the setter below asks for GAME and
    // must not fall back to clearing it.
    canvasB->worldCamera = uiCamera;
    b->AddComponent<game::UICanvasCameraSetter>()->_cameraType = Type::GAME;
    b->SetActive(true);
    EXPECT_EQ(canvasB->worldCamera.get(), uiCamera);
}

}  // namespace
