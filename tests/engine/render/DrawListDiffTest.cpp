// Frames that redraw only what changed: the areas DrawListDiff finds, redrawn over the last frame,
// must give exactly the pixels of the whole new frame, and stay small for a small change.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ReferenceImage.h"
#include "RenderScene.h"
#include "engine/render/DrawListDiff.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareDevice.h"
#include "support/TestRuntime.h"

namespace {

using namespace engine;
using namespace render_test;

// The command drawing that sprite or text.
DrawCommand& Find(DrawList& list, const std::string& name) {
    // The first match in list order wins, by sprite or by text. The reference points into
    // list.commands, so an insert or erase there ends its use.
    for (DrawCommand& c : list.commands)
        if (c.sprite == name || c.text == name) return c;
    // A missing name fails the test, yet the first command is still returned so the caller's edit
    // has somewhere to land. The list must not be empty, since front() of an empty vector is
    // undefined.
    ADD_FAILURE() << "no command " << name;
    return list.commands.front();
}

// Pixels where two areas overlap are counted twice, so the sum can overstate the redraw but not
// understate it. One factor is widened first so the product cannot overflow an int.
long long Covered(const std::vector<PixelRect>& areas) {
    long long sum = 0;
    for (const PixelRect& a : areas) sum += static_cast<long long>(a.w) * a.h;
    return sum;
}

class DrawListDiffTest : public testing_support::RuntimeTest {
protected:
    // The same Renderer serves both the comparing and the drawing, so both work from one setup.
    Renderer& renderer() { return rt->runtime().Service<Renderer>(); }
    const PixelRect frame{0, 0, 540, 960};
};

// Draws the old list in full, patches the changed areas with the new list, and compares that with
// the new list drawn in full on a fresh device.
TEST_F(DrawListDiffTest, RedrawingTheChangedAreasGivesTheWholeNewFrame) {
    struct Case {
        const char* what;
        std::function<void(DrawList&)> change;
        bool whole;  // the change covers half the frame or more
    };
    // The sprite names and texts looked up here must be present in SampleScreen, or Find fails the
    // case.
    const Case cases[] = {
        {"an icon moves", [](DrawList& l) { Find(l, "plant_4").rect.x += 7; }, false},
        {"a counter grows", [](DrawList& l) { Find(l, "85").text = "12 085"; }, false},
        {"an emoji title changes colour", [](DrawList& l) { Find(l, "Привет, мир! 🍒🍓").color = Color(1, 0.9f, 0.4f, 1); },
         false},
        {"a turned sprite turns further", [](DrawList& l) { Find(l, "fruit_5").rotation = 40; }, false},
        {"a radial fill grows", [](DrawList& l) { Find(l, "ring").fillAmount = 0.85f; }, false},
        {"a clip widens over what it cuts",
         [](DrawList& l) {
             // A clip paints nothing itself, but its right edge moves from 460 to 520 and uncovers
             // more of the long text inside it, so the diff must find pixels of commands that did
             // not change.
             for (DrawCommand& c : l.commands)
                 if (c.kind == DrawKind::PushClip) c.rect.width += 60;
         },
         false},
        {"a text that runs out of its box changes",
         [](DrawList& l) {
             // The box is only 60 pixels wide and wrapping is off, so the line runs outside it.
             // Areas taken from the rect alone would leave stale pixels.
             DrawCommand& c = Find(l, "Right · справа");
             c.text = "A much longer line, right aligned";
             c.style.wrap = false;
             c.rect = Rect(440, 850, 60, 30);
         },
         false},
        {"a command comes in the middle",
         [](DrawList& l) {
             // Position 20 falls among the board cells, so the gem lies under the dimming and the
             // popup, and the commands after it all move up one index.
             auto at = l.commands.begin() + 20;
             l.commands.insert(at, SpriteCmd("gem", Rect(300, 450, 60, 60)));
         },
         false},
        {"a command goes",
         [](DrawList& l) {
             for (auto it = l.commands.begin(); it != l.commands.end(); ++it)
                 if (it->sprite == "button_close") {
                     // erase makes the loop's iterator invalid, so the loop has to stop here.
                     l.commands.erase(it);
                     break;
                 }
         },
         false},
        {"the popup's dimming fades",
         [](DrawList& l) {
             // Kind and rect together pick out the full-screen dimming; its alpha drops from 0.45
             // to 0.3 across the frame.
             for (DrawCommand& c : l.commands)
                 if (c.kind == DrawKind::Rect && c.rect == Rect(0, 0, 540, 960)) c.color.a = 0.3f;
         },
         true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const DrawList before = SampleScreen();
        DrawList after = SampleScreen();
        k.change(after);
        DrawListDiff diff;
        SoftwareDevice device;
        // The first comparison has no earlier list, so it gives one area; it also stores the old
        // list for the next comparison.
        ASSERT_EQ(diff.Compare(before, 540, 960, renderer()).size(), 1u);
        renderer().Render(before, device, 540, 960);
        const std::vector<PixelRect> areas = diff.Compare(after, 540, 960, renderer());
        ASSERT_FALSE(areas.empty());
        EXPECT_LE(areas.size(), DrawListDiff::kMaxAreas);
        // The frame has 518400 pixels, so the areas of a small change must add up to less than
        // 64800.
        if (k.whole) EXPECT_EQ(areas[0], frame);
        else EXPECT_LT(Covered(areas) * 8, 540LL * 960) << "a small change redraws an eighth of the frame or less";
        // The device still holds the old frame, so a changed pixel outside the areas would keep
        // its old colour and show up below.
        renderer().RenderAreas(after, device, 540, 960, areas);

        SoftwareDevice fresh;
        renderer().Render(after, fresh, 540, 960);
        const auto d = render_test::Compare(device.Target(), fresh.Target(), 0);
        EXPECT_EQ(d.pixelsOver, 0) << "largest " << d.largest;
    }
}

// Each comparison becomes the base for the next, so the order of these checks matters.
TEST_F(DrawListDiffTest, WholeFrameWhenNothingOnScreenCanBeTrustedAndNoneWhenNothingChanged) {
    DrawListDiff diff;
    const DrawList scene = SampleScreen();
    EXPECT_EQ(diff.Compare(scene, 540, 960, renderer()), std::vector<PixelRect>{frame});  // first
    EXPECT_TRUE(diff.Compare(scene, 540, 960, renderer()).empty());
    EXPECT_TRUE(diff.Compare(SampleScreen(), 540, 960, renderer()).empty());  // an equal list made again

    DrawList bigger = scene;
    bigger.screenSize = Vector2(600, 1000);
    // The list's own screen size wins over the 540 x 960 passed in.
    EXPECT_EQ(diff.Compare(bigger, 540, 960, renderer()), (std::vector<PixelRect>{{0, 0, 600, 1000}}));
    DrawList noSize = scene;
    noSize.screenSize = Vector2(0, 0);  // drawn at the size given
    EXPECT_EQ(diff.Compare(noSize, 300, 400, renderer()), (std::vector<PixelRect>{{0, 0, 300, 400}}));
    EXPECT_TRUE(diff.Compare(noSize, 300, 400, renderer()).empty());

    DrawList otherClear = noSize;
    otherClear.clearColor = Color(1, 0, 0, 1);
    EXPECT_EQ(diff.Compare(otherClear, 300, 400, renderer()).size(), 1u);
    // After this the same list yields an area again, because nothing is left to compare it with.
    diff.Invalidate();
    EXPECT_EQ(diff.Compare(otherClear, 300, 400, renderer()).size(), 1u);
    renderer().Setup(rt->runtime().Options().assetsDir);
    EXPECT_EQ(diff.Compare(otherClear, 300, 400, renderer()).size(), 1u) << "the renderer was set up again";
    EXPECT_TRUE(diff.Compare(otherClear, 300, 400, renderer()).empty());
}

TEST_F(DrawListDiffTest, ManySmallChangesAreMergedIntoFewAreas) {
    DrawListDiff diff;
    DrawList list;
    list.screenSize = Vector2(540, 960);
    // Ten columns 52 apart and six rows 150 apart: square 37 starts at x 10 + 7 * 52 = 374 and y
    // 10 + 3 * 150 = 460.
    for (int i = 0; i < 60; ++i)
        list.commands.push_back(RectCmd(Rect(10 + (i % 10) * 52.f, 10 + (i / 10) * 150.f, 20, 20), Color(1, 1, 1, 1)));
    diff.Compare(list, 540, 960, renderer());
    for (DrawCommand& c : list.commands) c.color = Color(0, 1, 0, 1);
    const auto& areas = diff.Compare(list, 540, 960, renderer());
    ASSERT_FALSE(areas.empty());
    EXPECT_LE(areas.size(), DrawListDiff::kMaxAreas);
    // However merged, every change is inside an area.
    for (const DrawCommand& c : list.commands) {
        const PixelRect r = PixelRect::Snap(c.rect);
        bool inside = false;
        // The overlap equals r only when one area holds the whole square; a square split between
        // two areas does not pass.
        for (const PixelRect& a : areas) inside = inside || PixelRect::Intersect(a, r) == r;
        EXPECT_TRUE(inside) << r.x << "," << r.y;
    }
}

}  // namespace
