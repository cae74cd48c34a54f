/*
 * Checks the geometry under the UI: the scale a canvas takes from the screen size, where its
 * children land in pixels, and the conversions between screen, canvas and world. The expected
 * numbers rest on a 1080x1920 reference and a 540x960 screen, so a canvas unit is half a pixel
 * until a test resizes the screen. The scene tests change the screen or a component, run a frame
 * and then read rectangles, because layout follows in the frame. Screen y runs down, canvas and
 * world y run up.
 */
#include "UiFixture.h"
#include "engine/core/Scene.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/SafeArea.h"

namespace ui_test {
namespace {

using Match = CanvasScaler::ScreenMatchMode;

// On the square screen the width ratio is 1080/1080 = 1 and the height ratio 1080/1920 = 0.5625,
// which tells the modes apart. Match 0 takes the width, 1 the height, and 0.5 the geometric mean,
// sqrt(1 * 0.5625) = 0.75, where a plain average would give 0.78. Expand takes the smaller ratio,
// Shrink the larger. A zero-sized window gives 1 rather than a factor of 0.
TEST(CanvasScalerMath, ScaleFactorForScreenSizes) {
    struct Case {
        const char* what;
        Vector2 screen;
        Match mode;
        float match;
        float expected;
    } cases[] = {
        {"default window", {540, 960}, Match::MatchWidthOrHeight, 0, 0.5f},
        {"reference size", {1080, 1920}, Match::MatchWidthOrHeight, 0, 1},
        {"square, width", {1080, 1080}, Match::MatchWidthOrHeight, 0, 1},
        {"square, height", {1080, 1080}, Match::MatchWidthOrHeight, 1, 0.5625f},
        {"square, halfway on a log scale", {1080, 1080}, Match::MatchWidthOrHeight, 0.5f, 0.75f},
        {"square, expand", {1080, 1080}, Match::Expand, 0, 0.5625f},
        {"square, shrink", {1080, 1080}, Match::Shrink, 0, 1},
        {"zero-sized window", {0, 0}, Match::MatchWidthOrHeight, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CanvasScaler s;
        s.screenMatchMode = c.mode;
        s.matchWidthOrHeight = c.match;
        EXPECT_NEAR(s.ComputeScaleFactor(c.screen), c.expected, 1e-4f);
    }
    // In this mode the screen size plays no part: the factor comes back as it was set, so the
    // comparison can be exact.
    CanvasScaler constant;
    constant.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    constant.scaleFactor = 2;
    EXPECT_EQ(constant.ComputeScaleFactor({540, 960}), 2);
}

class CanvasTest : public UiTest {};

// At 1920x1080 the width decides the scale, 1920/1080 = 16/9, so the canvas is 1080 units wide and
// 1080 / (16/9) = 607.5 high. The button's left edge lies 20 + 200 = 220 units from the right,
// hence 1920 - 220 * 16/9 pixels.
TEST_F(CanvasTest, CornerButtonKeepsItsPlaceAtOtherWindowSizes) {
    Canvas* canvas = MakeCanvas();
    auto* button = Rt("Button", canvas->gameObject(), {1, 1}, {1, 1}, {-20, -20}, {200, 100});
    // With the pivot in the top right corner, the offset (-20, -20) is the gap between that corner
    // and the canvas corner, whatever the button's size.
    button->set_pivot({1, 1});
    struct Case {
        int w, h;
        Rect expected;
        Vector2 canvasSize;
    } cases[] = {
        {540, 960, {430, 10, 100, 50}, {1080, 1920}},
        {1080, 1920, {860, 20, 200, 100}, {1080, 1920}},
        {1080, 1080, {860, 20, 200, 100}, {1080, 1080}},
        {1920, 1080, {1920 - 220 * 16 / 9.f, 20 * 16 / 9.f, 200 * 16 / 9.f, 100 * 16 / 9.f}, {1080, 607.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        screen().Resize(c.w, c.h);
        rt->Frames(1);
        const Rect& e = c.expected;
        ExpectRect(ui->ScreenRect("Canvas/Button"), e.x, e.y, e.width, e.height, 0.05f);
        EXPECT_NEAR(canvas->rectTransform()->rect().width, c.canvasSize.x, 0.05f);
        EXPECT_NEAR(canvas->rectTransform()->rect().height, c.canvasSize.y, 0.05f);
    }
}

TEST_F(CanvasTest, CameraCanvasCoversTheScreenLikeAnOverlay) {
    GameObject* camGo = GameObject::Create("UICamera");
    camGo->transform()->set_position({0, 0, -10});
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographicSize = 5;

    Canvas* canvas = MakeCanvas();
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = Ref<Camera>(cam);
    // The camera stands at z -10, so a distance of 10 puts the canvas at z 0, which is checked
    // below. The view is 2 * 5 = 10 units high over 960 px, and a canvas unit is half a pixel,
    // which gives the expected world scale.
    canvas->planeDistance = 10;
    auto* button = Rt("Button", canvas->gameObject(), {1, 1}, {1, 1}, {-20, -20}, {200, 100});
    button->set_pivot({1, 1});
    rt->Frames(1);
    ExpectRect(ui->ScreenRect("Canvas/Button"), 430, 10, 100, 50, 0.05f);
    // The canvas sits on the camera's plane, in world units.
    EXPECT_NEAR(canvas->rectTransform()->position().z, 0, 1e-4f);
    EXPECT_NEAR(canvas->rectTransform()->lossyScale().x, 0.5f * 10 / 960.f, 1e-6f);

    // Without its camera it falls back to an overlay.
    camGo->SetActive(false);
    rt->Frames(1);
    ExpectRect(ui->ScreenRect("Canvas/Button"), 430, 10, 100, 50, 0.05f);
}

TEST_F(CanvasTest, CameraConvertsBetweenScreenAndWorld) {
    GameObject* camGo = GameObject::Create("Main");
    camGo->set_tag("MainCamera");
    camGo->transform()->set_position({2, 1, -10});
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographicSize = 5;  // 10 units over 960 px: 96 px a unit
    EXPECT_EQ(Camera::main(), cam);

    // The z of a screen point is its distance from the camera: 10 from z -10 lands on z 0. The
    // screen centre maps to the camera's own x and y.
    Vector3 centre = cam->ScreenToWorldPoint({270, 480, 10});
    EXPECT_NEAR(centre.x, 2, 1e-4f);
    EXPECT_NEAR(centre.y, 1, 1e-4f);
    EXPECT_NEAR(centre.z, 0, 1e-4f);
    Vector3 s = cam->WorldToScreenPoint({3, 2, 0});
    EXPECT_NEAR(s.x, 270 + 96, 1e-3f);
    EXPECT_NEAR(s.y, 480 - 96, 1e-3f);  // up in the world is up on screen
    EXPECT_NEAR(s.z, 10, 1e-4f);
    Vector3 back = cam->ScreenToWorldPoint(s);
    EXPECT_NEAR(back.x, 3, 1e-4f);
    EXPECT_NEAR(back.y, 2, 1e-4f);
    Vector3 v = cam->WorldToViewportPoint({2, 1 + 5, 0});
    EXPECT_NEAR(v.x, 0.5f, 1e-4f);
    EXPECT_NEAR(v.y, 1, 1e-4f);  // viewport y grows upwards

    cam->orthographic = false;
    // The tangent of half of 90 degrees is 1, so at distance 4 the top edge of the screen (y 0)
    // lies 4 units above the camera's y of 1.
    cam->fieldOfView = 90;  // half-height = distance
    Vector3 p = cam->ScreenToWorldPoint({270, 0, 4});
    EXPECT_NEAR(p.y, 1 + 4, 1e-3f);
}

TEST_F(CanvasTest, SafeAreaFitsTheScreenSafeArea) {
    Canvas* canvas = MakeCanvas();
    auto* panel = Stretch("Panel", canvas->gameObject());
    panel->gameObject()->AddComponent<SafeArea>();
    struct Case {
        const char* what;
        Rect safe;  // screen pixels, y down
    } cases[] = {
        {"no notch", {0, 0, 540, 960}},
        {"top and bottom insets", {0, 40, 540, 860}},
        {"left notch", {30, 0, 510, 960}},
    };
    // One panel goes through all the cases, so the last one also shows that the insets of the case
    // before are undone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        screen().safeArea = c.safe;
        rt->Frames(1);
        ExpectRect(ui->ScreenRect("Canvas/Panel"), c.safe.x, c.safe.y, c.safe.width, c.safe.height, 0.05f);
    }
    EXPECT_EQ(SafeArea::GetScreenSafeArea(), screen().safeArea);
}

TEST_F(CanvasTest, KeptCanvasSurvivesSceneLoadsAndTheRuntimeEnd) {
    rt->runtime().Scenes().RegisterScene("Next", [](Scene& s) {
        auto* c = RectTransform::Create("SceneCanvas");
        GameObject::Destroy(c->gameObject());  // gone again at the end of the frame
        (void)s;
    });
    Canvas* kept = MakeCanvas("Kept");
    GameObject::DontDestroyOnLoad(kept->gameObject());
    Img("Badge", kept->gameObject(), {0, 0}, {100, 100})->gameObject()->AddComponent<CanvasGroup>();
    Canvas* local = MakeCanvas("Local");
    Img("Doomed", local->gameObject(), {0, 0}, {100, 100});
    rt->Frames(1);
    // One command for Badge and one for Doomed; after the load only Badge may be left.
    EXPECT_EQ(drawList().commands.size(), 2u);
    rt->runtime().Scenes().LoadScene("Next");
    rt->Frames(2);
    EXPECT_EQ(drawList().commands.size(), 1u);
    EXPECT_TRUE(ui->IsTappable("Kept/Badge"));
    // The runtime ends with the canvas still alive (TearDown): nothing may reach a gone service.
}

TEST_F(CanvasTest, ScreenPointToLocalPointGoesThroughTheCanvas) {
    Canvas* canvas = MakeCanvas();
    auto* panel = Rt("Panel", canvas->gameObject(), {0, 0}, {0, 0}, {100, 200}, {200, 200});
    rt->Frames(1);
    Vector2 local;
    // Panel centre: canvas (100, 200) -> screen (50, 960 - 100).
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(panel, {50, 860}, local));
    EXPECT_NEAR(local.x, 0, 1e-3f);
    EXPECT_NEAR(local.y, 0, 1e-3f);
    // 10 px right and 10 px up are 20 units each at scale 0.5; the smaller screen y gives a larger
    // local y.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(panel, {60, 850}, local));
    EXPECT_NEAR(local.x, 20, 1e-3f);
    EXPECT_NEAR(local.y, 20, 1e-3f);
    // The panel is 200 units wide around x 100, so it covers 0 to 100 px: 99 is inside, 101 is
    // not.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(panel, {99, 860}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(panel, {101, 860}));
}

}  // namespace
}  // namespace ui_test
