/*
 * Drives a vertical scroll view with simulated drags and checks where the content comes to rest.
 * The fixture builds a masked view over a taller column, and the tests read the content's anchored
 * y, which is 0 at the top and 2000 - 400 = 1600 at the bottom. Dragging sets a velocity, and
 * later frames either let the content glide, spring it back or hold it at an edge, depending on
 * movement type and inertia. Each test therefore runs frames between the gesture and the final
 * check.
 */
#include <cmath>

#include "UiFixture.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"

namespace ui_test {
namespace {

class ScrollRectTest : public UiTest {
protected:
    // A 400x400 view (200x200 px, centred on screen) over a 400x2000 column anchored at its top.
    void SetUp() override {
        UiTest::SetUp();
        Canvas* canvas = MakeCanvas();
        Image* view = Img("View", canvas->gameObject(), {0, 0}, {400, 400});
        view->gameObject()->AddComponent<Mask>();
        // Anchors and pivot both sit on the top edge, so the anchored y is directly the distance
        // scrolled.
        content = Rt("Content", view->gameObject(), {0, 1}, {1, 1}, {0, 0}, {0, 2000});
        content->set_pivot({0.5f, 1});
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->content = Ref<RectTransform>(content);
        scroll->horizontal = false;
        scroll->onValueChanged.Add(this, [this](Vector2 v) { changes.push_back(v); });
        rt->Frames(1);
    }
    float y() const { return content->anchoredPosition().y; }
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<Vector2> changes;
    // The middle of the view in screen pixels, with y down. One pixel is two units here, so a 60
    // pixel move is 120 units.
    const Vector2 centre{270, 480};
};

TEST_F(ScrollRectTest, InertiaGlidesOnAndSlowsByTheDecelerationRate) {
    ui->Drag(centre + Vector2(0, 60), centre - Vector2(0, 60), 6);  // a quick flick upwards
    float v = scroll->velocity().y;
    ASSERT_GT(v, 1000);
    EXPECT_EQ(scroll->velocity().x, 0);
    const float dt = ui->frameTime;
    float expectedY = y();
    for (int i = 0; i < 30; ++i) {
        rt->Frames(1);
        // Mirrors the order in ScrollRect: the velocity is reduced first and the reduced value
        // moves the content. Swapping the two steps would put the expected position ahead of the
        // real one.
        v *= std::pow(scroll->decelerationRate, dt);
        expectedY += v * dt;
        ASSERT_NEAR(scroll->velocity().y, v, v * 1e-3f) << i;
        ASSERT_NEAR(y(), expectedY, 0.05f) << i;
    }
    // It comes to rest (velocity below 1 unit/s reads as stopped) without passing the bottom.
    rt->Frames(600);
    EXPECT_EQ(scroll->velocity().y, 0);
    EXPECT_LE(y(), 1600.01f);
    float rest = y();
    rt->Frames(5);
    EXPECT_EQ(y(), rest);
}

TEST_F(ScrollRectTest, PressingStopsTheGlideAndStopMovementToo) {
    ui->Drag(centre + Vector2(0, 60), centre - Vector2(0, 60), 6);
    rt->Frames(2);
    ASSERT_GT(scroll->velocity().y, 0);
    // The press alone must clear the velocity, and the release after it must not bring the glide
    // back.
    ui->Press(centre);
    EXPECT_EQ(scroll->velocity().y, 0);
    ui->Release(centre);
    float rest = y();
    rt->Frames(5);
    EXPECT_EQ(y(), rest);

    ui->Drag(centre + Vector2(0, 60), centre - Vector2(0, 60), 6);
    // Each drag covers at most 240 units and its glide is cut short, so the content stays clear of
    // the bottom edge, which could otherwise be what stops it.
    scroll->StopMovement();
    rest = y();
    rt->Frames(5);
    EXPECT_EQ(y(), rest);

    scroll->inertia = false;
    ui->Drag(centre + Vector2(0, 60), centre - Vector2(0, 60), 6);
    rest = y();
    rt->Frames(5);
    EXPECT_EQ(y(), rest);
}

TEST_F(ScrollRectTest, ElasticEdgesGiveWayLessThanTheFingerAndSpringBack) {
    ui->Press(centre);
    // Ten steps of 10 pixels make 200 units. The first step goes into starting the drag, which
    // leaves 180, and the content has to move less than that.
    for (int i = 1; i <= 10; ++i) ui->Move(centre + Vector2(0, 10.f * i));  // pulling the top down
    float pulled = y();
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -180);  // the finger moved 180 units past the drag start
    ui->Release(centre + Vector2(0, 100));
    float prev = y();
    for (int i = 0; i < 20; ++i) {
        rt->Frames(1);
        EXPECT_GE(y(), prev - 1e-4f) << "springs back without swinging";
        EXPECT_LE(y(), 1e-3f);
        prev = y();
    }
    rt->Frames(60);
    EXPECT_NEAR(y(), 0, 0.01f);
    EXPECT_EQ(scroll->velocity().y, 0);
}

TEST_F(ScrollRectTest, ClampedAndUnrestrictedEdges) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    ui->Drag(centre, centre + Vector2(0, 100));
    EXPECT_EQ(y(), 0);
    // 2000 pixels are 4000 units, far beyond the range, so the content must stop at 1600.
    ui->Drag(centre, centre - Vector2(0, 2000), 20);
    rt->Frames(60);
    EXPECT_NEAR(y(), 1600, 1e-3f);

    scroll->movementType = ScrollRect::MovementType::Unrestricted;
    scroll->inertia = false;
    ui->Drag(centre, centre - Vector2(0, 110), 11);
    rt->Frames(30);
    // Of the 110 pixels the first 10 start the drag, and the other 100 move the content 200 units
    // past the bottom edge. With inertia off nothing carries it further.
    EXPECT_NEAR(y(), 1800, 1e-3f);
}

TEST_F(ScrollRectTest, NormalizedPositionReadsAndMovesTheContent) {
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-5f);  // at the top
    scroll->set_verticalNormalizedPosition(0);
    EXPECT_NEAR(y(), 1600, 1e-3f);
    scroll->set_verticalNormalizedPosition(0.25f);
    // The scale runs from 1 at the top to 0 at the bottom, so y is (1 - 0.25) * 1600.
    EXPECT_NEAR(y(), 1200, 1e-3f);
    EXPECT_NEAR(scroll->normalizedPosition().y, 0.25f, 1e-5f);
    // Nothing moves the content after this, so the single report that follows comes from the next
    // frame noticing the earlier change.
    changes.clear();
    rt->Frames(1);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_NEAR(changes[0].y, 0.25f, 1e-5f);
    rt->Frames(3);
    EXPECT_EQ(changes.size(), 1u) << "reported only when it changed";

    // Content no taller than the view does not scroll: it springs back to where it was.
    content->set_sizeDelta({0, 300});
    scroll->set_verticalNormalizedPosition(1);
    rt->Frames(1);
    // With content of 300 in a view of 400 there is no range to scroll, so the resting place is
    // recorded here instead of being computed.
    float top = y();
    ui->Drag(centre, centre - Vector2(0, 100));
    rt->Frames(120);
    EXPECT_NEAR(y(), top, 0.01f);
}

}  // namespace
}  // namespace ui_test
