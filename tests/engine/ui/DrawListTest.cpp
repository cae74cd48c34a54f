/*
 * Checks the list of draw commands that a frame makes from the canvases: its order, colours,
 * clips, styles and pixel rectangles, and what is left out of it. Tests build a small tree, run a
 * frame and compare the commands by index, so the order in which objects are created matters as
 * much as their properties. Rectangles are in screen pixels with y down, half the size of the
 * canvas units used to build the tree. The list is one shared object refilled by each frame, so a
 * reference to it shows the newest frame and not the one it was taken after.
 */
#include <map>

#include "UiFixture.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawBuilder.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

namespace ui_test {
namespace {

// A graphic of its own: two dots, one of them beyond its rectangle.
class Dots : public Graphic {
public:
    // Returned by CullWithRect. While true, the whole graphic is dropped once its rectangle lies
    // outside the clip; set to false, it is drawn even then, because its dots may reach further
    // than the rectangle.
    bool stayInside = true;
    // Each Dots graphic adds two commands, a Rect and then a Sprite, which the counts in the mask
    // test rely on. The sprite starts 50 px past the right edge of the rectangle.
    void OnPopulateDraw(DrawBuilder& b, const Rect& rect) override {
        b.EmitRect({rect.x, rect.y, 10, 10}, drawColor());
        b.EmitSprite({rect.xMax() + 50, rect.y, 10, 10}, "dot", drawColor());
    }
    bool CullWithRect() const override { return stayInside; }
};

// Knows one sprite, 64x32. For other names it returns false and leaves the size untouched.
struct FixedSprites : ISpriteSizeProvider {
    bool TryGetSpriteSize(const std::string& sprite, Vector2& size) override {
        if (sprite != "coin") return false;
        size = {64, 32};
        return true;
    }
};

class DrawListTest : public UiTest {
protected:
    const std::vector<DrawCommand>& Commands() { return drawList().commands; }
    // Reduces the list to its kinds, so a test can compare the whole sequence, clips included, in
    // one go.
    std::vector<DrawKind> Kinds() {
        std::vector<DrawKind> k;
        for (auto& c : Commands()) k.push_back(c.kind);
        return k;
    }
};

// B1 sits 200 units above the centre, so its middle is at 480 - 100 = 380 px; 200x100 units become
// 100x50 px, which gives (220, 355). B2 is centred on it at 25x25 px: 270 - 12.5 and 380 - 12.5.
TEST_F(DrawListTest, CanvasesInSortOrderChildrenInSiblingOrderAlphaMultiplied) {
    Canvas* top = MakeCanvas("Top", 1);
    Canvas* bottom = MakeCanvas("Bottom", 0);
    Img("A", top->gameObject(), {0, 0}, {100, 100})->color = Color(1, 0, 0, 1);
    bottom->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Image* b1 = Img("B1", bottom->gameObject(), {0, 200}, {200, 100});
    Image* b2 = Img("B2", b1->gameObject(), {0, 0}, {50, 50});
    // The graphic's own alpha is multiplied by the group's: 0.5 * 0.5 = 0.25, while the blue
    // channel stays at 1.
    b2->color = Color(0, 0, 1, 0.5f);
    auto* inner = Rt("Inner", b1->gameObject())->gameObject();
    inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Img("B3", inner, {0, 0}, {10, 10});
    rt->Frames(1);

    const auto& c = Commands();
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(drawList().screenSize, Vector2(540, 960));
    // Bottom canvas first, parent before child; y grows downwards on screen.
    ExpectRect(c[0].rect, 220, 355, 100, 50);
    EXPECT_FLOAT_EQ(c[0].color.a, 0.5f);
    ExpectRect(c[1].rect, 257.5f, 367.5f, 25, 25);
    EXPECT_FLOAT_EQ(c[1].color.a, 0.25f);
    EXPECT_FLOAT_EQ(c[1].color.b, 1);
    EXPECT_FLOAT_EQ(c[2].color.a, 0.25f);  // two groups: 0.5 * 0.5
    ExpectRect(c[3].rect, 245, 455, 50, 50);
    EXPECT_EQ(c[3].color, Color(1, 0, 0, 1));

    // Re-ordering siblings and canvases re-orders the list.
    b1->rectTransform()->SetAsFirstSibling();
    // Bottom has order 0, so -1 moves the red box of Top from the end of the list to its start.
    top->sortingOrder = -1;
    rt->Frames(1);
    EXPECT_EQ(Commands()[0].color, Color(1, 0, 0, 1));
}

// Tries each way of hiding on its own: inactive object, disabled graphic, a colour with alpha 0,
// and a group with alpha 0 above the graphic.
TEST_F(DrawListTest, HiddenThingsAreLeftOut) {
    Canvas* canvas = MakeCanvas();
    Img("Visible", canvas->gameObject(), {0, 0}, {100, 100});
    Img("Inactive", canvas->gameObject(), {0, 0}, {100, 100})->gameObject()->SetActive(false);
    Img("Disabled", canvas->gameObject(), {0, 0}, {100, 100})->set_enabled(false);
    Img("Clear", canvas->gameObject(), {0, 0}, {100, 100})->color = Color(1, 1, 1, 0);
    auto* faded = Rt("Faded", canvas->gameObject())->gameObject();
    faded->AddComponent<CanvasGroup>()->alpha = 0;
    Img("UnderFaded", faded, {0, 0}, {100, 100});
    auto* nested = Rt("Nested", canvas->gameObject())->gameObject();
    Canvas* nc = nested->AddComponent<Canvas>();
    Img("InNested", nested, {0, 0}, {100, 100});
    rt->Frames(1);
    EXPECT_EQ(Commands().size(), 2u);  // Visible and InNested
    nc->set_enabled(false);
    rt->Frames(1);
    EXPECT_EQ(Commands().size(), 1u);
    canvas->set_enabled(false);
    // The nested canvas is switched on again here, so the empty list below can only come from the
    // disabled canvas above it.
    nc->set_enabled(true);
    rt->Frames(1);
    EXPECT_TRUE(Commands().empty());
    // The nested canvas keeps its own rectangle while the one above is off.
    EXPECT_EQ(RectTransform::Of(nested)->size(), Vector2(100, 100));
    EXPECT_EQ(RectTransform::Of(nested)->anchoredPosition(), Vector2(0, 0));
}

// The mask is 400 units, so it clips to 200x200 px, x from 170 to 370. Outside has its centre at
// 270 + 500 = 770 px and yields no command. The inner mask would cover x 320 to 420 and is cut at
// 370, which leaves a width of 50.
TEST_F(DrawListTest, MasksClipEverythingInsideThem) {
    Canvas* canvas = MakeCanvas();
    Image* view = Img("View", canvas->gameObject(), {0, 0}, {400, 400});
    view->gameObject()->AddComponent<Mask>();
    Img("Inside", view->gameObject(), {0, 0}, {100, 100});
    Img("Outside", view->gameObject(), {1000, 0}, {100, 100});
    Dots* dots = Rt("Dots", view->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40})
                     ->gameObject()->AddComponent<Dots>();
    Image* inner = Img("InnerView", view->gameObject(), {200, 0}, {200, 200});
    // Only the mask's own picture goes: the second PushClip is followed directly by the Rect of
    // Deep, while the clip itself stays.
    inner->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
    Img("Deep", inner->gameObject(), {0, 0}, {50, 50});
    Img("After", canvas->gameObject(), {0, 0}, {10, 10});
    rt->Frames(1);

    using K = DrawKind;
    EXPECT_EQ(Kinds(), (std::vector<K>{K::PushClip, K::Rect, K::Rect, K::Rect, K::Sprite, K::PushClip, K::Rect,
                                       K::PopClip, K::PopClip, K::Rect}));
    const auto& c = Commands();
    ExpectRect(c[0].rect, 170, 380, 200, 200);
    // The inner mask's clip is its rectangle cut down to the outer one.
    ExpectRect(c[5].rect, 320, 430, 50, 100);
    // Custom graphics inside are clipped as well (drawn between the same Push/Pop), and a
    // graphic that draws beyond its rectangle is not culled by it.
    dots->rectTransform()->set_anchoredPosition({900, 0});
    // At 900 units the dots are centred on 270 + 450 = 720 px, far beyond the clip's edge at 370,
    // so their two commands drop out: 10 - 2 = 8.
    rt->Frames(1);
    EXPECT_EQ(Commands().size(), 8u);  // the dots lie outside the mask: culled
    dots->stayInside = false;
    rt->Frames(1);
    EXPECT_EQ(Commands().size(), 10u);
}

TEST_F(DrawListTest, TextsAndImagesCarryTheirStyle) {
    Canvas* canvas = MakeCanvas();
    auto* label = Rt("Label", canvas->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 100});
    auto* text = label->gameObject()->AddComponent<Text>();
    text->text = "Gain <size=40>+5</size> <color=#ff0000>coins</color>";
    text->fontSize = 48;
    text->alignment = TextAnchor::MiddleRight;
    text->bold = true;
    auto* bar = Img("Bar", canvas->gameObject(), {0, -300}, {400, 40});
    bar->type = ImageFill::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar->fillAmount = 0.25f;
    bar->color = Color(0, 1, 0, 1);
    auto* coin = Img("Coin", canvas->gameObject(), {0, 300}, {200, 200});
    coin->sprite = "coin";
    coin->type = ImageFill::Filled;
    coin->fillMethod = FillMethod::Radial360;
    coin->fillAmount = 0.5f;
    coin->fillClockwise = false;
    auto* turned = Img("Turned", canvas->gameObject(), {0, 0}, {100, 50});
    turned->rectTransform()->set_localRotation(90);
    rt->Frames(1);

    const auto& c = Commands();
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c[0].kind, DrawKind::Text);
    EXPECT_FLOAT_EQ(c[0].style.fontSize, 24);  // canvas units to pixels
    EXPECT_EQ(c[0].text, "Gain <size=40>+5</size> <color=#ff0000>coins</color>");
    EXPECT_FLOAT_EQ(c[0].style.sizeScale, 0.5f);  // and so are the tag sizes
    EXPECT_EQ(c[0].style.alignment, TextAnchor::MiddleRight);
    EXPECT_TRUE(c[0].style.bold);
    // The test sets nothing about overflow, so this is what a label gets by default.
    EXPECT_TRUE(c[0].style.truncate);
    // A colour bar without a sprite is cut to its fill from the left.
    EXPECT_EQ(c[1].kind, DrawKind::Rect);
    // The full bar is 200x20 px starting at x 170, and a quarter of the width is 50. The radial
    // sprite below is not cut like this: its fill settings travel in the command.
    ExpectRect(c[1].rect, 170, 620, 50, 20);
    EXPECT_EQ(c[2].kind, DrawKind::Sprite);
    EXPECT_EQ(c[2].sprite, "coin");
    EXPECT_EQ(c[2].fill, ImageFill::Filled);
    EXPECT_EQ(c[2].fillMethod, FillMethod::Radial360);
    EXPECT_FLOAT_EQ(c[2].fillAmount, 0.5f);
    EXPECT_FALSE(c[2].fillClockwise);
    // A quarter turn counter-clockwise in canvas space is -90 (clockwise degrees) on screen.
    EXPECT_NEAR(c[3].rotation, -90, 1e-3f);
    // The rectangle is the one before turning, still 50 wide and 25 high; the turn is carried only
    // in the rotation.
    ExpectRect(c[3].rect, 245, 467.5f, 50, 25);
}

TEST_F(DrawListTest, SpriteSizesComeFromTheProvider) {
    Canvas* canvas = MakeCanvas();
    auto* coin = Img("Coin", canvas->gameObject(), {0, 0}, {200, 200});
    coin->sprite = "coin";
    EXPECT_FALSE(coin->SetNativeSize()) << "no provider yet";
    EXPECT_TRUE(rt->logs().Contains(LogLevel::Warning, "Image -> SetNativeSize -> no size for sprite 'coin'"));
    rt->runtime().Service<SpriteSizeService>().provider = std::make_shared<FixedSprites>();
    coin->preserveAspect = true;
    rt->Frames(1);
    // The square is 100x100 px. A 64x32 sprite keeps its full width and half the height, so it
    // starts at 480 - 25 = 455.
    ExpectRect(Commands()[0].rect, 220, 455, 100, 50);  // 2:1 inside the square, centred
    ASSERT_TRUE(coin->SetNativeSize());
    EXPECT_EQ(coin->rectTransform()->sizeDelta(), Vector2(64, 32));
    coin->sprite = "unknown";
    EXPECT_FALSE(coin->SetNativeSize());
    // A failed lookup must leave the size from the last success in place.
    EXPECT_EQ(coin->rectTransform()->sizeDelta(), Vector2(64, 32));
}

// The texts are long on purpose: a short string may be stored inside the command itself, and then
// an unchanged address would say nothing about its buffer being reused.
TEST_F(DrawListTest, TheListIsRebuiltEveryFrameInPlace) {
    Canvas* canvas = MakeCanvas();
    for (int i = 0; i < 5; ++i) {
        auto* t = Rt("T" + std::to_string(i), canvas->gameObject())->gameObject()->AddComponent<Text>();
        t->text = "a rather long label, well past any small-string buffer " + std::to_string(i);
    }
    drawList().commands.push_back({});  // left over from elsewhere: gone after the frame
    rt->Frames(1);
    ASSERT_EQ(Commands().size(), 5u);
    // Addresses are taken after the first frame, when the list has grown to its size. If a later
    // frame built new commands instead of refilling these, the pointers would differ.
    const DrawCommand* slots = Commands().data();
    const char* firstText = Commands()[0].text.data();
    rt->Frames(3);
    EXPECT_EQ(Commands().data(), slots);
    EXPECT_EQ(Commands()[0].text.data(), firstText);
    GameObject::Destroy(canvas->gameObject()->GetChild(0));
    rt->Frames(2);
    EXPECT_EQ(Commands().size(), 4u);
}

// Both images lie at the screen centre but in different lists, so each list holds one command. The
// hit test must find the on-screen one; once the camera stops rendering to a texture, both land in
// the frame's list.
TEST_F(DrawListTest, CamerasRenderingToATextureGetTheirOwnList) {
    GameObject* camGo = GameObject::Create("Cam");
    camGo->transform()->set_position({0, 0, -10});
    auto* cam = camGo->AddComponent<Camera>();
    cam->renderToTexture = true;
    Canvas* offscreen = MakeCanvas("Offscreen");
    offscreen->renderMode = RenderMode::ScreenSpaceCamera;
    offscreen->worldCamera = Ref<Camera>(cam);
    offscreen->planeDistance = 10;
    Img("Shot", offscreen->gameObject(), {0, 0}, {100, 100});
    Canvas* onscreen = MakeCanvas("Onscreen");
    Img("Hud", onscreen->gameObject(), {0, 0}, {100, 100});
    rt->Frames(1);
    EXPECT_EQ(Commands().size(), 1u);
    ASSERT_EQ(cam->targetDrawList().commands.size(), 1u);
    ExpectRect(cam->targetDrawList().commands[0].rect, 245, 455, 50, 50, 0.05f);
    EXPECT_EQ(ui->HitAt({270, 480}), ui->Find("Onscreen/Hud"));
    cam->renderToTexture = false;
    rt->Frames(1);
    EXPECT_EQ(Commands().size(), 2u);
}

}  // namespace
}  // namespace ui_test
