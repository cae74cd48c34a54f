// The world beside the canvases: sprites drawn through the cameras that see their layer, in depth
// order with the cameras' canvases; the design-fitting camera scaler; 2D point queries into a
// bounded buffer; and a camera drawn into a picture.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/render/Bitmap.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasPicture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/BoxCollider2D.h"
#include "engine/world/CameraScaler.h"
#include "engine/world/CircleCollider2D.h"
#include "engine/world/Physics2D.h"
#include "engine/world/SpriteRenderer.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

// Layers are matched by bit: a camera or query mask of 1 << 8 admits objects on this layer and no
// other.
constexpr int kWorldLayer = 8;

// Supplies the 540x960 screen and builders for cameras and sprites. The draw list has no object
// names, so tests give each thing its own red value and find its commands by that colour.
class WorldTest : public testing_support::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        screen().Resize(540, 960);
    }
    ScreenState& screen() { return rt->runtime().Service<ScreenState>(); }
    DrawList& drawList() { return rt->runtime().Service<DrawList>(); }

    // An orthographic camera fitted to 1080x1920 at 100 pixels per unit.
    Camera* MakeCamera(const std::string& name, Vector3 at, float depth, int mask) {
        auto* go = GameObject::Create(name);
        go->transform()->set_localPosition(at);
        auto* camera = go->AddComponent<Camera>();
        camera->depth = depth;
        // Bit n of the mask admits layer n: -1 admits every layer and 0 admits none.
        camera->cullingMask = mask;
        // The scaler sets the camera's orthographic size from the screen, so tests leave that
        // field alone. At half scale and 100 pixels per unit, one world unit covers 50 screen
        // pixels.
        go->AddComponent<CameraScaler>();
        return camera;
    }
    SpriteRenderer* MakeSprite(const std::string& name, Vector3 at, Vector2 size, int order = 0,
                               int layer = kWorldLayer) {
        auto* go = GameObject::Create(name);
        go->set_layer(layer);
        go->transform()->set_localPosition(at);
        auto* sprite = go->AddComponent<SpriteRenderer>();
        sprite->size = size;
        sprite->sortingOrder = order;
        return sprite;
    }
    // The commands of the last frame with this colour's red channel, in draw order.
    std::vector<const DrawCommand*> ByRed(float red) {
        // The pointers refer to entries of the live draw list. Call this again after running
        // another frame instead of keeping an old result.
        std::vector<const DrawCommand*> out;
        for (auto& c : drawList().commands)
            if (c.kind == DrawKind::Rect && std::abs(c.color.r - red) < 1e-3f) out.push_back(&c);
        return out;
    }
    // Pointer subtraction gives the position in draw order, so the command must belong to the
    // current list.
    size_t IndexOf(const DrawCommand* c) { return static_cast<size_t>(c - drawList().commands.data()); }
};

TEST_F(WorldTest, TheScalerFitsTheDesignAndTheLocationLiesThreeScreensBelow) {
    struct Case {
        // The scale is the smaller of w/1080 and h/1920, so the whole design fits: 1080x1080 gives
        // min(1, 0.5625). The half height is h / scale / 100 / 2, so 1080x2400 gives 2400 / 200 =
        // 12, and the extra height shows more world.
        int w, h;
        float scale, halfHeight;
    } cases[] = {{540, 960, 0.5f, 9.6f}, {1080, 1920, 1, 9.6f}, {1080, 1080, 0.5625f, 9.6f}, {1080, 2400, 1, 12}};
    Camera* camera = MakeCamera("Location", {0, 0, -10}, 0, -1);
    auto* scaler = camera->GetComponent<CameraScaler>();
    for (const Case& c : cases) {
        screen().Resize(c.w, c.h);
        rt->Frames(1);  // follows the screen by itself
        EXPECT_NEAR(scaler->ActiveScale(), c.scale, 1e-5f) << c.w << "x" << c.h;
        EXPECT_NEAR(camera->orthographicSize, c.halfHeight, 1e-4f) << c.w << "x" << c.h;
    }
    screen().Resize(1080, 1920);
    // Updating directly applies the new screen size without running a frame.
    scaler->UpdateCamera();
    // Three design screens down is 3 * -1920 / 1 / 100 = -57.6 units, the height at which other
    // tests place the location camera and its sprites.
    EXPECT_NEAR(3 * -1920.f / scaler->ActiveScale() / scaler->PixelsPerUnit(), -57.6f, 1e-4f);
}

TEST_F(WorldTest, SpritesDrawThroughTheCamerasThatSeeTheirLayer) {
    Camera* camera = MakeCamera("Location", {0, -57.6f, -10}, -1, 1 << kWorldLayer);
    // This camera sees layer 3 alone, so it must not add a second command for the house; the count
    // of one below depends on that.
    MakeCamera("Other", {0, 0, -10}, -2, 1 << 3);
    // One unit is 100 design pixels, 50 on this screen; the sprite sits 2 units right of the centre.
    SpriteRenderer* sprite = MakeSprite("House", {2, -57.6f, 0}, {2, 1});
    sprite->color = Color(0.25f, 0, 0, 1);
    MakeSprite("Elsewhere", {0, -57.6f, 0}, {1, 1}, 0, 2)->color = Color(0.3f, 0, 0, 1);
    // The view is 540 / 50 = 10.8 units wide and reaches 5.4 units from the centre, far short of a
    // sprite at 40.
    MakeSprite("Far away", {40, -57.6f, 0}, {1, 1})->color = Color(0.35f, 0, 0, 1);
    rt->Frames(1);
    auto drawn = ByRed(0.25f);
    ASSERT_EQ(drawn.size(), 1u);
    // The sprite's centre is 2 * 50 = 100 pixels right of 270, and half its width of 100 is taken
    // off to get the left edge, 320.
    EXPECT_NEAR(drawn[0]->rect.x, 270 + 100 - 50, 0.01f);
    // Sprite and camera share the same world height, so the sprite is centred on 480 and its top
    // is 25 pixels higher.
    EXPECT_NEAR(drawn[0]->rect.y, 480 - 25, 0.01f);
    EXPECT_NEAR(drawn[0]->rect.width, 100, 0.01f);
    EXPECT_NEAR(drawn[0]->rect.height, 50, 0.01f);
    EXPECT_TRUE(ByRed(0.3f).empty()) << "no camera sees layer 2";
    EXPECT_TRUE(ByRed(0.35f).empty()) << "off screen";

    // Rotated a quarter turn counter-clockwise, it turns on screen the same way.
    sprite->transform()->set_localRotation(90);
    rt->Frames(1);
    ASSERT_EQ(ByRed(0.25f).size(), 1u);
    // World y points up and screen y points down, so a world turn of +90 becomes -90 in the draw
    // command.
    EXPECT_NEAR(ByRed(0.25f)[0]->rotation, -90, 0.01f);

    camera->set_enabled(false);
    rt->Frames(1);
    EXPECT_TRUE(ByRed(0.25f).empty());
}

TEST_F(WorldTest, DrawOrderIsSortingOrderThenDistanceThenEnableOrder) {
    MakeCamera("Location", {0, 0, -10}, 0, -1);
    // Created first but drawn last, because its sorting order is higher than that of the other
    // three.
    MakeSprite("Front", {0, 0, 0}, {1, 1}, 1)->color = Color(0.1f, 0, 0, 1);
    MakeSprite("BackFar", {0, 0, 5}, {1, 1}, 0)->color = Color(0.2f, 0, 0, 1);
    MakeSprite("BackNear", {0, 0, 1}, {1, 1}, 0)->color = Color(0.3f, 0, 0, 1);
    // Same order and depth as the sprite before it, so the tie is settled by which was enabled
    // first.
    MakeSprite("BackNearLater", {0, 0, 1}, {1, 1}, 0)->color = Color(0.4f, 0, 0, 1);
    rt->Frames(1);
    std::vector<size_t> at;
    // The reds are listed in the expected draw order, so the collected positions must rise.
    for (float red : {0.2f, 0.3f, 0.4f, 0.1f}) {
        auto found = ByRed(red);
        ASSERT_EQ(found.size(), 1u) << red;
        at.push_back(IndexOf(found[0]));
    }
    EXPECT_TRUE(at[0] < at[1] && at[1] < at[2] && at[2] < at[3]);
}

TEST_F(WorldTest, ACamerasWorldGoesBetweenShallowerAndItsOwnCanvasesAndOverlaysStayOnTop) {
    Camera* location = MakeCamera("Location", {0, 0, -10}, -1, -1);
    location->clearFlags = CameraClearFlags::SolidColor;
    location->backgroundColor = Color(0.6f, 0, 0, 1);
    // A mask of 0 keeps this camera from drawing the hut a second time, yet its own canvas is
    // still drawn.
    Camera* ui = MakeCamera("UI", {100, 0, -10}, 0, 0);
    MakeSprite("Hut", {0, 0, 0}, {1, 1})->color = Color(0.5f, 0, 0, 1);
    // Builds a canvas holding one small coloured box. The camera may be null, as it is for the
    // overlay.
    auto canvas = [](const std::string& name, RenderMode mode, Camera* camera, float red) {
        auto* rect = RectTransform::Create(name);
        auto* c = rect->gameObject()->AddComponent<Canvas>();
        c->renderMode = mode;
        c->worldCamera = Ref<Camera>(camera);
        c->planeDistance = 10;
        auto* box = RectTransform::Create("Box", rect->gameObject());
        box->SetLayout({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
        box->gameObject()->AddComponent<Image>()->color = Color(red, 0, 0, 1);
    };
    // The canvases are created in the reverse of their expected order, so creation order alone
    // could not pass the test.
    canvas("Overlay", RenderMode::ScreenSpaceOverlay, nullptr, 0.9f);
    canvas("Bars", RenderMode::ScreenSpaceCamera, ui, 0.8f);
    canvas("Below", RenderMode::ScreenSpaceCamera, location, 0.7f);
    rt->Frames(1);
    std::vector<size_t> at;
    // Back to front: the location camera's clear, its sprite, its own canvas, the canvas of the
    // deeper camera, then the overlay. Finding exactly one command per colour also shows that
    // nothing is drawn twice.
    for (float red : {0.6f, 0.5f, 0.7f, 0.8f, 0.9f}) {
        auto found = ByRed(red);
        ASSERT_EQ(found.size(), 1u) << red;
        at.push_back(IndexOf(found[0]));
    }
    for (size_t i = 1; i < at.size(); ++i) EXPECT_LT(at[i - 1], at[i]) << i;
    // The clear covers the screen.
    const DrawCommand* clear = ByRed(0.6f)[0];
    EXPECT_NEAR(clear->rect.width, 540, 0.01f);
    EXPECT_NEAR(clear->rect.height, 960, 0.01f);
}

TEST_F(WorldTest, AWorldCanvasStandsWhereItsTransformPutsItAndOnlyItsCameraDrawsIt) {
    Camera* camera = MakeCamera("Location", {0, 0, -10}, 0, -1);
    auto* rect = RectTransform::Create("Picture");
    auto* canvas = rect->gameObject()->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    rect->set_sizeDelta({100, 100});
    // 100 units times 0.01 make one world unit, which is 50 pixels on this screen.
    rect->set_localScale({0.01f, 0.01f, 0.01f});  // one world unit
    rect->set_localPosition({3, 0, 0});
    auto* image = rect->gameObject()->AddComponent<Image>();
    image->color = Color(0.45f, 0, 0, 1);
    rt->Frames(1);
    EXPECT_TRUE(ByRed(0.45f).empty()) << "without a camera it draws nowhere";

    canvas->worldCamera = Ref<Camera>(camera);
    rt->Frames(1);
    ASSERT_EQ(ByRed(0.45f).size(), 1u);
    // Three units right of the centre is 150 pixels; taking off half the 50-pixel width puts the
    // left edge at 395.
    EXPECT_NEAR(ByRed(0.45f)[0]->rect.x, 270 + 150 - 25, 0.01f);
    EXPECT_NEAR(ByRed(0.45f)[0]->rect.width, 50, 0.01f);
    // The camera moving over it moves it on screen; the canvas itself stays put.
    camera->transform()->set_localPosition({3, 0, -10});
    rt->Frames(1);
    // With the camera at x 3 as well, the canvas is centred on 270 and its left edge is at 245.
    EXPECT_NEAR(ByRed(0.45f)[0]->rect.x, 270 - 25, 0.01f);
    EXPECT_NEAR(rect->localPosition().x, 3, 1e-5f);
}

TEST_F(WorldTest, ACameraIsDrawnIntoAPictureWithItsWorld) {
    Camera* location = MakeCamera("Location", {0, -57.6f, -10}, -1, 1 << kWorldLayer);
    location->clearFlags = CameraClearFlags::SolidColor;
    location->backgroundColor = Color(0, 0, 1, 1);
    MakeSprite("Sun", {0, -57.6f, 0}, {2, 2})->color = Color(1, 0, 0, 1);
    rt->Frames(1);
    TexturePtr texture = CanvasPicture::MakeScreenTexture("LocationRT");
    ASSERT_TRUE(CanvasPicture::DrawCamera(*texture, location, nullptr));
    // The sprite is 2 units or 100 pixels wide around the centre, so the middle pixel is red. The
    // pixel at (10, 10) lies well outside it and shows the blue clear colour.
    EXPECT_EQ(texture->image()->at(270, 480), Bitmap::Pack(255, 0, 0, 255));
    EXPECT_EQ(texture->image()->at(10, 10), Bitmap::Pack(0, 0, 255, 255));
}

TEST_F(WorldTest, PointQueriesFindBoxesAndCirclesOnTheirLayersNearestFirst) {
    // Returns the base pointer so that boxes and circles can be compared directly with the query's
    // results.
    auto collider = [](const std::string& name, Vector3 at, int layer, bool circle) -> Collider2D* {
        auto* go = GameObject::Create(name);
        go->set_layer(layer);
        go->transform()->set_localPosition(at);
        if (circle) {
            auto* c = go->AddComponent<CircleCollider2D>();
            c->radius = 1;
            return c;
        }
        auto* b = go->AddComponent<BoxCollider2D>();
        b->size = {2, 1};
        return b;
    };
    Collider2D* box = collider("Box", {0, 0, 2}, kWorldLayer, false);
    Collider2D* circle = collider("Circle", {0.5f, 0, 1}, kWorldLayer, true);
    collider("OtherLayer", {0, 0, 0}, 3, true);
    std::array<Collider2D*, 5> hits{};
    const int mask = 1 << kWorldLayer;
    // The point is about 0.36 from the circle's centre and within the box's half size of 1 by 0.5,
    // so both are hit. The circle at z 1 comes before the box at z 2, although the box was made
    // first.
    ASSERT_EQ(Physics2D::OverlapPointNonAlloc({0.2f, 0.2f}, hits, mask), 2);
    EXPECT_EQ(hits[0], circle);  // nearer the viewer
    EXPECT_EQ(hits[1], box);
    // The box reaches 1 unit sideways, half a unit up; the circle's corner is outside it.
    ASSERT_EQ(Physics2D::OverlapPointNonAlloc({-0.9f, 0.4f}, hits, mask), 1);
    EXPECT_EQ(hits[0], box);
    // This point is inside the square around the circle, which reaches (1.5, 1), but about 1.27
    // from its centre. A test against bounds alone would wrongly report it.
    EXPECT_EQ(Physics2D::OverlapPointNonAlloc({1.4f, 0.9f}, hits, mask), 0);
    // With every layer admitted, the circle on layer 3 is found too.
    EXPECT_EQ(Physics2D::OverlapPointNonAlloc({0, 0}, hits, Physics2D::AllLayers), 3);

    // World placement counts: turned a quarter and doubled, the box stands 4 units tall.
    box->transform()->set_localRotation(90);
    box->transform()->set_localScale({2, 2, 1});
    // The 2x1 box becomes 4x2 and, once turned, reaches 1 sideways and 2 up, so (-0.1, 1.9) is
    // inside. The circle's centre is almost 2 away, beyond its radius of 1.
    ASSERT_EQ(Physics2D::OverlapPointNonAlloc({-0.1f, 1.9f}, hits, mask), 1);
    EXPECT_EQ(hits[0], box);

    // Switched off or hidden, a collider is not found.
    circle->set_enabled(false);
    box->gameObject()->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPointNonAlloc({0.2f, 0.2f}, hits, mask), 0);
}

TEST_F(WorldTest, ABufferShorterThanTheHitsKeepsTheNearestOnes) {
    std::vector<Collider2D*> made;
    for (int i = 0; i < 7; ++i) {
        auto* go = GameObject::Create("Stack" + std::to_string(i));
        // Depth falls from 6 to 0 as i rises, so the last one made is the nearest. Keeping the
        // first five found in creation order would fail.
        go->transform()->set_localPosition({0, 0, static_cast<float>(6 - i)});
        made.push_back(go->AddComponent<BoxCollider2D>());
    }
    std::array<Collider2D*, 5> hits{};
    // Seven boxes cover the point, but the result counts the entries written and so never exceeds
    // the buffer's length.
    ASSERT_EQ(Physics2D::OverlapPointNonAlloc({0, 0}, hits), 5);
    // Slot 0 must hold made[6] and slot 4 made[2]; the two farthest, made[0] and made[1], are left
    // out.
    for (int k = 0; k < 5; ++k) EXPECT_EQ(hits[static_cast<size_t>(k)], made[static_cast<size_t>(6 - k)]) << k;
}

TEST_F(WorldTest, LayersCopyWithTheirObjectsAndSetDownATree) {
    auto* root = GameObject::Create("Root");
    auto* child = GameObject::Create("Child", root);
    root->SetLayerRecursively(kWorldLayer);
    EXPECT_EQ(child->layer(), kWorldLayer);
    // The copy is made after the layers were set, and both its root and its child must carry them.
    GameObject* copy = GameObject::Instantiate(*root);
    EXPECT_EQ(copy->layer(), kWorldLayer);
    EXPECT_EQ(copy->GetChild(0)->layer(), kWorldLayer);
    // Masks are ints with one bit per layer, so layer 40 has no bit that could select it.
    child->set_layer(40);
    EXPECT_EQ(child->layer(), 0) << "out of range reads as the default layer";
}

}  // namespace
