// The software back-end and the shared drawing code: blending, clips, slices, turns, fills, resampling.
#include <gtest/gtest.h>

#include <limits>

#include "ReferenceImage.h"
#include "RenderScene.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SoftwareDevice.h"
#include "support/TestRuntime.h"

namespace {

using namespace engine;
using render_test::RectCmd;

// These colours are opaque, so their premultiplied and plain values are the same and can be
// compared directly with frame pixels.
constexpr uint32_t kBlack = Bitmap::Pack(0, 0, 0, 255);
constexpr uint32_t kRed = Bitmap::Pack(255, 0, 0, 255);
constexpr uint32_t kBlue = Bitmap::Pack(0, 0, 255, 255);

// The screen size equals w and h, so the picture comes out at that size and rect coordinates can
// be read as pixels.
DrawList Frame(int w, int h, std::vector<DrawCommand> commands) {
    DrawList l;
    l.screenSize = Vector2(static_cast<float>(w), static_cast<float>(h));
    l.clearColor = Color::black();
    l.commands = std::move(commands);
    return l;
}

TEST(SoftwareDevice, BlendsPremultiplied) {
    SoftwareDevice d;
    d.Begin(4, 1, Color::black());
    // Half of 255 is 127.5, which is rounded up to 128.
    d.FillRect({0, 0, 1, 1}, Color(1, 1, 1, 0.5f));
    d.FillRect({1, 0, 1, 1}, Color(1, 0, 0, 1));
    // A quarter of blue adds 64 and leaves 255 - 64 = 191 of the red below it.
    d.FillRect({1, 0, 1, 1}, Color(0, 0, 1, 0.25f));
    // Alpha 0 must leave the clear colour as it was, even though the colour is white.
    d.FillRect({2, 0, 1, 1}, Color(1, 1, 1, 0));
    const Bitmap& t = d.Target();
    EXPECT_EQ(t.at(0, 0), Bitmap::Pack(128, 128, 128, 255));
    EXPECT_EQ(t.at(1, 0), Bitmap::Pack(191, 0, 64, 255));
    EXPECT_EQ(t.at(2, 0), kBlack);
    // Over a transparent frame the alpha adds up too.
    d.Begin(1, 1, Color::clear());
    d.FillRect({0, 0, 1, 1}, Color(1, 0, 0, 0.5f));
    d.FillRect({0, 0, 1, 1}, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(d.Target().at(0, 0), Bitmap::Pack(192, 0, 0, 192));  // 128 + 128 * 127 / 255
}

TEST(SoftwareDevice, DrawsOnlyInsideTheClipAndTheFrame) {
    SoftwareDevice d;
    d.Begin(10, 10, Color::black());
    // Covers columns and rows 2 to 5, 16 pixels in all.
    const PixelRect clip{2, 2, 4, 4};
    d.SetClip(&clip);
    // The rect starts before the frame and ends past it, so both the clip and the frame edges have
    // to cut it.
    d.FillRect({-5, -5, 30, 30}, Color(1, 0, 0, 1));
    auto img = std::make_shared<Bitmap>(20, 20);
    img->Fill(kBlue);
    // The picture spans -3 to 16 and covers the whole frame, so inside the clip blue must replace
    // all the red.
    d.DrawImage(img, {0, 0, 20, 20}, Rect(-3, -3, 20, 20), Color::white(), 0, {});
    // Null lifts the clip, after which only the frame edge limits the drawing: of the 5 x 5 rect
    // just the four pixels at 8 and 9 land.
    d.SetClip(nullptr);
    d.FillRect({8, 8, 5, 5}, Color(1, 0, 0, 1));
    const Bitmap& t = d.Target();
    int inside = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            const bool inClip = x >= 2 && x < 6 && y >= 2 && y < 6;
            const bool inLast = x >= 8 && y >= 8;
            // The expected frame has 16 blue, 4 red and 80 black pixels, which make up the 100
            // counted below.
            const uint32_t want = inClip ? kBlue : inLast ? kRed : kBlack;
            if (t.at(x, y) == want) ++inside;
        }
    EXPECT_EQ(inside, 100);
}

TEST(SoftwareDevice, TurnsClockwiseAboutThePivot) {
    // Left half red, right half blue; a quarter turn clockwise puts red on top.
    auto img = std::make_shared<Bitmap>(20, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) img->row(y)[x] = x < 10 ? kRed : kBlue;
    SoftwareDevice d;
    d.Begin(40, 40, Color::black());
    // The pivot is the middle of the target rect, so the turned square covers the same place and
    // its left edge goes to the top.
    d.DrawImage(img, {0, 0, 20, 20}, Rect(10, 10, 20, 20), Color::white(), 90, Vector2(20, 20));
    EXPECT_EQ(d.Target().at(20, 13), kRed);
    EXPECT_EQ(d.Target().at(20, 26), kBlue);
    EXPECT_EQ(d.Target().at(5, 5), kBlack);
    // A half turn: red on the right.
    d.Begin(40, 40, Color::black());
    // By pixel centres, column 13 at 13.5 lies 6.5 left of the pivot and lands at 26.5, which is
    // column 26.
    d.DrawImage(img, {0, 0, 20, 20}, Rect(10, 10, 20, 20), Color::white(), 180, Vector2(20, 20));
    EXPECT_EQ(d.Target().at(26, 20), kRed);
    EXPECT_EQ(d.Target().at(13, 20), kBlue);
}

TEST(Bitmap, ResizesWithoutDarkFringes) {
    Bitmap src(2, 2);
    src.row(0)[0] = kRed;  // one opaque red pixel, three transparent ones
    auto one = src.Resized(1, 1);
    const uint32_t p = one->at(0, 0);
    // One opaque pixel in four gives 255 / 4 = 63.75, so an alpha of 64, give or take one.
    EXPECT_NEAR(static_cast<int>(Bitmap::A(p)), 64, 1);
    EXPECT_EQ(Bitmap::R(p), Bitmap::A(p));  // premultiplied: still pure red, not darkened
    EXPECT_EQ(Bitmap::G(p), 0u);
    Bitmap flat(9, 7);
    flat.Fill(Bitmap::Pack(10, 20, 30, 255));
    // Shrinking, growing and going down to one pixel must all keep a flat colour exact, so the
    // weights of the source pixels may not add up to more or less than one.
    for (auto [w, h] : {std::pair{3, 2}, {20, 30}, {1, 1}}) {
        auto r = flat.Resized(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) ASSERT_EQ(r->at(x, y), Bitmap::Pack(10, 20, 30, 255)) << w << "x" << h;
    }
}

class DrawingTest : public testing_support::RuntimeTest {};

TEST_F(DrawingTest, SlicedRoundedRectMatchesOneDrawnWhole) {
    // Rounded rects are drawn in nine slices; they must look like the shape drawn at full size.
    for (auto [w, h, r] : {std::tuple{200, 80, 24.f}, {61, 300, 30.f}, {50, 50, 25.f}, {30, 30, 4.5f}}) {
        // The sizes press on the slicing: radius 30 in a width of 61 leaves a middle one pixel
        // wide, 25 in 50 leaves none, and 4.5 is not a whole number of pixels.
        auto sliced = RenderToImage(Frame(w, h, {RectCmd(Rect(0, 0, static_cast<float>(w), static_cast<float>(h)),
                                                      Color::white(), r)}));
        ShapeStyle style;
        style.radius = r;
        // Makes the shape at its full size without slices, to serve as the expected picture.
        auto whole = ShapeCache::Draw(style, w, h);
        SoftwareDevice d;
        // Black matches the clear colour in Frame, so the soft edges blend over the same
        // background in both pictures.
        d.Begin(w, h, Color::black());
        d.DrawImage(whole, {0, 0, w, h}, Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), Color::white(), 0,
                    {});
        const auto diff = render_test::Compare(*sliced, d.Target(), 2);
        EXPECT_EQ(diff.pixelsOver, 0) << w << "x" << h << " r" << r << " largest " << diff.largest;
    }
}

TEST_F(DrawingTest, NestedClipsIntersectAndStrayPopsAreIgnored) {
    DrawCommand outer, inner, pop;
    outer.kind = inner.kind = DrawKind::PushClip;
    pop.kind = DrawKind::PopClip;
    outer.rect = Rect(0, 0, 6, 10);
    inner.rect = Rect(4, 0, 6, 10);
    // The first pop has nothing to undo. The pop after the red rect removes only the inner clip,
    // the next one removes the outer, and the last is stray again.
    auto image = RenderToImage(Frame(10, 1, {pop, outer, inner, RectCmd(Rect(0, 0, 10, 1), Color(1, 0, 0, 1)), pop,
                                             RectCmd(Rect(0, 0, 10, 1), Color(0, 0, 1, 0.5f)), pop, pop}));
    // Red only where both clips overlap (4, 5); the half blue only inside the outer clip (0..5).
    for (int x = 0; x < 10; ++x) {
        const uint32_t p = image->at(x, 0);
        // The blue is half clear, so red still shows through at 4 and 5 after it is drawn on top.
        EXPECT_EQ(Bitmap::R(p) > 0, x == 4 || x == 5) << x;
        EXPECT_EQ(Bitmap::B(p) > 0, x < 6) << x;
    }
}

TEST_F(DrawingTest, FilledSpritesShowTheirShare) {
    // Draws a white 40 x 40 square over black with the given fill, so a lit pixel belongs to the
    // filled share.
    auto filled = [&](FillMethod method, int origin, float amount) {
        DrawCommand c;
        c.kind = DrawKind::Sprite;
        c.sprite = "white";
        c.rect = Rect(0, 0, 40, 40);
        c.fill = ImageFill::Filled;
        c.fillMethod = method;
        c.fillOrigin = origin;
        c.fillAmount = amount;
        return RenderToImage(Frame(40, 40, {c}));
    };
    auto lit = [](const std::shared_ptr<Bitmap>& img, int x, int y) { return Bitmap::R(img->at(x, y)) > 127; };
    // A quarter of 40 is 10 columns: origin 0 lights 0 to 9 from the left, and origin 1 lights 30
    // to 39 from the right.
    auto left = filled(FillMethod::Horizontal, 0, 0.25f);
    EXPECT_TRUE(lit(left, 5, 20));
    EXPECT_FALSE(lit(left, 15, 20));
    auto right = filled(FillMethod::Horizontal, 1, 0.25f);
    EXPECT_TRUE(lit(right, 35, 20));
    EXPECT_FALSE(lit(right, 25, 20));
    // Origin 0 of a vertical fill is the bottom, so half of it lights rows 20 to 39.
    auto bottom = filled(FillMethod::Vertical, 0, 0.5f);
    EXPECT_TRUE(lit(bottom, 20, 30));
    EXPECT_FALSE(lit(bottom, 20, 10));
    // Radial from the top, clockwise: a quarter covers the upper right only.
    auto radial = filled(FillMethod::Radial360, 2, 0.25f);
    EXPECT_TRUE(lit(radial, 30, 10));
    EXPECT_FALSE(lit(radial, 10, 10));
    EXPECT_FALSE(lit(radial, 30, 30));
    // The ends of the range: amount 0 leaves the middle dark, and amount 1 lights even a pixel
    // near the corner.
    EXPECT_FALSE(lit(filled(FillMethod::Radial360, 0, 0), 20, 20));
    EXPECT_TRUE(lit(filled(FillMethod::Radial90, 0, 1), 2, 2));
}

TEST_F(DrawingTest, BrokenCommandsDrawNothingAndAreLoggedOnce) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    std::vector<DrawCommand> bad;
    // The last rect is finite and would cover the frame, so its absence from the picture shows
    // that huge sizes are skipped, not just cut to the frame.
    for (Rect r : {Rect(nan, 0, 10, 10), Rect(0, 0, inf, 10), Rect(0, 0, -10, -10), Rect(0, 0, 1e9f, 1e9f)})
        bad.push_back(RectCmd(r, Color::white()));
    // The rect itself is good; only the rotation is broken.
    DrawCommand turned = RectCmd(Rect(0, 0, 10, 10), Color::white());
    turned.rotation = nan;
    bad.push_back(turned);
    DrawCommand text;
    text.kind = DrawKind::Text;
    text.text = "x";
    text.rect = Rect(0, 0, 10, 10);
    // NaN, negative and zero font sizes are each tried on the same text.
    for (float size : {nan, -5.f, 0.f}) {
        text.style.fontSize = size;
        bad.push_back(text);
    }
    DrawCommand radial;
    radial.kind = DrawKind::Sprite;
    radial.sprite = "white";
    radial.rect = Rect(0, 0, 10, 10);
    radial.fill = ImageFill::Filled;
    radial.fillMethod = FillMethod::Radial360;
    // Only the fill amount is broken here, so the check on it must be separate from the one on the
    // rect.
    radial.fillAmount = nan;
    bad.push_back(radial);
    auto image = RenderToImage(Frame(20, 20, bad));
    ASSERT_TRUE(image);
    // This point lies inside the huge rect and inside the 10 x 10 ones, so black here means none
    // of them painted it.
    EXPECT_EQ(image->at(5, 5), kBlack);
    // Nine bad commands in one frame leave a single line in the log.
    EXPECT_EQ(rt->logs().Count("skipping a command"), 1);
    text.style.fontSize = 1e30f;  // absurd but a number: capped at the largest size
    EXPECT_TRUE(RenderToImage(Frame(20, 20, {text})));
}

TEST_F(DrawingTest, HeadlessDeviceTakesAFrame) {
    NullRenderDevice none;
    DrawCommand t;
    t.kind = DrawKind::Text;
    t.text = "Hello 🍒";
    t.rect = Rect(0, 0, 100, 40);
    // A rounded rect and a text with an emoji go through the shared drawing code to the null
    // device; the test passes when the call returns.
    rt->runtime().Service<Renderer>().Render(Frame(100, 40, {RectCmd(Rect(0, 0, 10, 10), Color::white(), 3), t}), none,
                                             100, 40);
    SUCCEED();
}

}  // namespace
