/*
 * Checks how anchors, pivot, anchored position and size delta turn into a rectangle, and that
 * offsets, edge insets and local position write to that same placement. Children hang below a
 * 400x200 parent and are read straight after each write, without running a frame, so geometry has
 * to be up to date as soon as a setter returns. The later tests cover events that could break the
 * link between parent and child: a resize, a new parent, a plain transform replaced by a
 * rectangle, and a copied object.
 */
#include <array>

#include "UiFixture.h"

namespace ui_test {
namespace {

// Where a child's rectangle lies in its parent's local space.
Rect InParent(const RectTransform* r) {
    // The child's own scale and rotation are left out, so the result is meaningful just for
    // children that have neither.
    Rect local = r->rect();
    Vector3 p = r->localPosition();
    return {p.x + local.x, p.y + local.y, local.width, local.height};
}

class RectTransformTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Created without a parent and centred on its pivot, so its local space runs from
        // -200,-100 to 200,100. The expected rectangles in these tests rely on that.
        parent = Rt("Parent", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
    }
    RectTransform* parent = nullptr;
};

struct AnchorCase {
    const char* what;
    // Where the two anchors of an axis coincide, sizeDelta is the size itself. Where they differ,
    // it is added to the distance between them, so -20 across the full 400 gives 380.
    Vector2 amin, amax, pivot, pos, sizeDelta;
    Rect expected;  // in the parent's space (parent rect is -200,-100 400x200)
};

TEST_F(RectTransformTest, AnchorsPivotAndSizeDeltaPlaceTheRectangle) {
    // In the top strip the pivot is on the upper edge, so that edge lies at 100 - 5 = 95 and a
    // height of 60 puts the bottom at 35. The partial anchors span x from -100 to 100 and y from
    // -100 to 0, and a zero sizeDelta fills exactly that.
    const AnchorCase cases[] = {
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {-190, -80, 100, 50}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {90, 30, 100, 50}},
        {"stretched, inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {-190, -80, 380, 160}},
        {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {-10, 60}, {-195, 35, 390, 60}},
        {"partial anchors", {0.25f, 0}, {0.75f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {-100, -100, 200, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* r = Rt("Child", parent->gameObject(), c.amin, c.amax, c.pos, c.sizeDelta);
        // The pivot is set after the position. The last check in the loop shows that this leaves
        // anchoredPosition alone, so it is the rectangle that shifts around the pivot.
        r->set_pivot(c.pivot);
        const Rect& e = c.expected;
        ExpectRect(InParent(r), e.x, e.y, e.width, e.height);
        EXPECT_EQ(r->anchoredPosition(), c.pos);
    }
}

TEST_F(RectTransformTest, WorldCornersFollowParentPositionScaleAndRotation) {
    parent->set_anchoredPosition({1000, 500});
    parent->set_localScale({2, 2, 1});
    auto* r = Rt("Child", parent->gameObject(), {0, 0}, {0, 0}, {10, 20}, {100, 50});
    r->set_pivot({0, 0});
    std::array<Vector3, 4> c;
    r->GetWorldCorners(c);
    // Local lower-left (-190,-80) doubled and moved: lower-left, upper-left, upper-right, lower-right.
    EXPECT_NEAR(c[0].x, 620, 0.01f);
    // The size is doubled along with the offset: the upper-left y is 500 + 2 * (-80 + 50) = 440,
    // and the right x is 1000 + 2 * (-190 + 100) = 820.
    EXPECT_NEAR(c[0].y, 340, 0.01f);
    EXPECT_NEAR(c[1].y, 440, 0.01f);
    EXPECT_NEAR(c[2].x, 820, 0.01f);
    EXPECT_NEAR(c[3].y, 340, 0.01f);

    parent->set_localRotation(90);
    r->GetWorldCorners(c);
    // Turned a quarter counter-clockwise about the parent's pivot: (x, y) -> (-y, x).
    EXPECT_NEAR(c[0].x, 1000 + 160, 0.01f);
    // Scale comes before rotation: (-190, -80) doubles to (-380, -160), turns into (160, -380),
    // and the parent's position is added last.
    EXPECT_NEAR(c[0].y, 500 - 380, 0.01f);
}

TEST_F(RectTransformTest, OffsetsMoveTheEdgesFromTheAnchors) {
    auto* r = Stretch("Child", parent->gameObject());
    r->set_offsetMin({10, 20});
    r->set_offsetMax({-30, -40});
    ExpectRect(InParent(r), -190, -80, 360, 140);
    EXPECT_EQ(r->offsetMin(), Vector2(10, 20));
    EXPECT_EQ(r->offsetMax(), Vector2(-30, -40));
    // The size delta is offsetMax minus offsetMin: -30 - 10 and -40 - 20. With a central pivot the
    // anchored position lies halfway between the offsets, so x is (10 - 30) / 2 and y is (20 - 40)
    // / 2.
    EXPECT_EQ(r->sizeDelta(), Vector2(-40, -60));
    EXPECT_EQ(r->anchoredPosition(), Vector2(-10, -10));

    // A lop-sided pivot keeps the same edges.
    auto* q = Stretch("Other", parent->gameObject());
    // Set before the offsets, because changing the pivot keeps the anchored position and would
    // shift edges that had already been placed.
    q->set_pivot({0, 1});
    q->set_offsetMin({10, 20});
    q->set_offsetMax({-30, -40});
    ExpectRect(InParent(q), -190, -80, 360, 140);
}

TEST_F(RectTransformTest, ChildrenFollowAParentResizeAtOnce) {
    auto* mid = Stretch("Mid", parent->gameObject());
    mid->set_offsetMin({10, 10});
    mid->set_offsetMax({-10, -10});
    auto* leaf = Rt("Leaf", mid->gameObject(), {1, 1}, {1, 1}, {0, 0}, {20, 20});
    // No frame runs between this resize and the checks, and the change has to pass through Mid to
    // reach Leaf.
    parent->set_sizeDelta({800, 400});
    ExpectRect(InParent(mid), -390, -190, 780, 380);
    // The leaf's pivot sits on the middle rectangle's top-right corner.
    EXPECT_NEAR(leaf->localPosition().x, 390, 0.01f);
    EXPECT_NEAR(leaf->localPosition().y, 190, 0.01f);
}

TEST_F(RectTransformTest, EdgeInsetsAndSizesWithCurrentAnchors) {
    struct Case {
        RectTransform::Edge edge;
        Rect expected;
    } cases[] = {
        {RectTransform::Edge::Left, {-190, -25, 50, 50}},
        {RectTransform::Edge::Right, {140, -25, 50, 50}},
        {RectTransform::Edge::Top, {-25, 40, 50, 50}},
        {RectTransform::Edge::Bottom, {-25, -90, 50, 50}},
    };
    for (const auto& c : cases) {
        auto* r = Rt("Child", parent->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50});
        // The inset counts inwards from the named edge. For Right that is 200 - 10 - 50 = 140, for
        // Top 100 - 10 - 50 = 40. The other axis keeps its -25.
        r->SetInsetAndSizeFromParentEdge(c.edge, 10, 50);
        ExpectRect(InParent(r), c.expected.x, c.expected.y, c.expected.width, c.expected.height);
    }
    auto* s = Rt("Stretched", parent->gameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    s->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_NEAR(s->rect().width, 100, 0.01f);
    // The anchors stay a full parent width apart, so a width of 100 needs a delta of 100 - 400.
    EXPECT_NEAR(s->sizeDelta().x, -300, 0.01f);
}

TEST_F(RectTransformTest, ReparentingKeepsTheWorldRectOrTheLocalPlacement) {
    auto* other = Rt("Other", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {1000, 500}, {100, 100});
    // With scale and rotation the two parents differ in more than position, so the child can keep
    // its world corners only if its own scale and rotation are adjusted as well.
    other->set_localScale({2, 2, 1});
    other->set_localRotation(90);

    auto* child = Stretch("Child", parent->gameObject());
    child->set_offsetMin({10, 10});
    child->set_offsetMax({-30, -10});
    std::array<Vector3, 4> before, after;
    child->GetWorldCorners(before);

    child->SetParent(other, true);
    child->GetWorldCorners(after);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(after[i].x, before[i].x, 0.01f) << i;
        EXPECT_NEAR(after[i].y, before[i].y, 0.01f) << i;
    }
    // And it still stretches with its new parent.
    other->set_sizeDelta({200, 100});
    // The move kept a width of 360 in the child's own units over a parent 100 wide, which is a
    // delta of 260. With the parent at 200 the width becomes 460.
    EXPECT_NEAR(child->rect().width, 360 + 100, 0.01f);

    auto* local = Stretch("Local", parent->gameObject());
    local->set_offsetMin({10, 10});
    local->set_offsetMax({-30, -10});
    local->SetParent(other, false);
    EXPECT_EQ(local->offsetMin(), Vector2(10, 10));
    EXPECT_EQ(local->offsetMax(), Vector2(-30, -10));
    // The new parent measures 200x100 by now, so the unchanged offsets leave 200 - 40 by 100 - 20,
    // measured from a central pivot.
    ExpectRect(local->rect(), -80, -40, 160, 80);
}

TEST_F(RectTransformTest, ReplacingAPlainTransformKeepsItsPlacement) {
    GameObject* go = GameObject::Create("Plain", parent->gameObject());
    go->transform()->set_localPosition({30, 40, 5});
    go->transform()->set_localScale({2, 2, 1});
    auto* r = go->AddComponent<RectTransform>();
    // The new component takes the place of the object's transform. The anchored position equals
    // the local x and y because the anchors and the parent's pivot are both central.
    EXPECT_EQ(go->transform(), r);
    EXPECT_EQ(r->localPosition(), Vector3(30, 40, 5));
    EXPECT_EQ(r->anchoredPosition(), Vector2(30, 40));
    EXPECT_EQ(r->localScale(), Vector3(2, 2, 1));
    // localPosition writes move the anchored position.
    r->set_localPosition({-5, 6, 1});
    EXPECT_EQ(r->anchoredPosition(), Vector2(-5, 6));

    // Rectangles made below a plain object follow it once it becomes a rectangle itself.
    GameObject* late = GameObject::Create("Late", parent->gameObject());
    auto* below = Stretch("Below", late);
    late->AddComponent<Image>();  // brings its own rectangle (100x100 by default)
    EXPECT_EQ(below->size(), Vector2(100, 100));
}

TEST_F(RectTransformTest, CopiesKeepTheLayoutAndRegisterTheirOwnGraphics) {
    // Uneven anchors and non-zero values, so a copy that fell back to defaults would fail the
    // checks.
    auto* tmpl = Rt("Template", parent->gameObject(), {0, 0}, {1, 0}, {5, 6}, {-10, 40});
    auto* img = tmpl->gameObject()->AddComponent<Image>();
    GameObject* copy = GameObject::Instantiate(*tmpl->gameObject(), parent->gameObject());
    auto* cr = RectTransform::Of(copy);
    ASSERT_NE(cr, nullptr);
    EXPECT_EQ(cr->anchorMax(), Vector2(1, 0));
    EXPECT_EQ(cr->anchoredPosition(), Vector2(5, 6));
    EXPECT_EQ(cr->sizeDelta(), Vector2(-10, 40));
    // parts() refers to the object's own graphic. A copy that took over the template's pointer
    // would refer to an image on another object, so both sides are checked.
    EXPECT_EQ(tmpl->parts().graphic, img);
    ASSERT_NE(cr->parts().graphic, nullptr);
    EXPECT_EQ(cr->parts().graphic, copy->GetComponent<Image>());
}

}  // namespace
}  // namespace ui_test
