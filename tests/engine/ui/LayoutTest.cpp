/*
 * Checks the sizes and positions that layout groups, the content size fitter and text measuring
 * give to rectangles. The group tests build a container under a canvas, set fields on a group, run
 * a layout pass or some frames, and compare the children with values worked out by hand. The
 * children's rectangles are written by that pass, so they must be read after it. Several tests
 * change a setting and lay out the same tree again, which shows that old results do not linger.
 * The text tests use a counting measurer or the built-in estimate, so expected sizes follow from
 * character counts.
 */
#include <map>

#include "UiFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMetrics.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace ui_test {
namespace {

// A child's rectangle measured from its parent's top-left corner, y down (as layouts think).
Rect FromTopLeft(const RectTransform* child) {
    // localPosition is the child's pivot in the parent's space and rect() is measured from that
    // pivot, so their sum gives an edge in parent space. Subtracting the top edge from the
    // parent's yMax turns y up into y down.
    auto* parent = RectTransform::Of(child->parent());
    Rect pr = parent->rect();
    Rect r = child->rect();
    Vector3 p = child->localPosition();
    float left = p.x + r.x - pr.x;
    float top = pr.yMax() - (p.y + r.yMax());
    return {left, top, r.width, r.height};
}

class LayoutTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas();
    }
    // Both anchors sit at the canvas centre, so the size passed in is the exact size of the box,
    // whatever the canvas measures.
    RectTransform* Container(Vector2 size) { return Rt("Box", canvas->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size); }
    // pref serves as both preferred width and preferred height. A flex of -1 means the element
    // takes no share of spare width.
    static LayoutElement* Element(GameObject* parent, const std::string& name, float pref, float flex = -1, float min = -1) {
        auto* r = Rt(name, parent);
        auto* le = r->gameObject()->AddComponent<LayoutElement>();
        le->set_preferredWidth(pref);
        le->set_preferredHeight(pref);
        le->set_flexibleWidth(flex);
        le->set_minWidth(min);
        return le;
    }
    Canvas* canvas = nullptr;
};

TEST_F(LayoutTest, HorizontalGroupSharesSpareRoomByFlexibleSize) {
    auto* box = Container({600, 100});
    auto* g = box->gameObject()->AddComponent<HorizontalLayoutGroup>();
    g->padding = {10, 10, 0, 0};
    g->spacing = 10;
    g->childControlWidth = g->childControlHeight = true;
    g->childForceExpandWidth = false;
    auto* a = Element(box->gameObject(), "A", 100);
    auto* b = Element(box->gameObject(), "B", 100, 1);
    auto* c = Element(box->gameObject(), "C", 50);
    Layout();
    // 600 less 20 padding and 20 spacing leaves 560. The preferred widths use 250, and B, the one
    // child with a flexible width, gets the other 310 on top of its 100.
    ExpectRect(FromTopLeft(a->rectTransform()), 10, 0, 100, 100);
    ExpectRect(FromTopLeft(b->rectTransform()), 120, 0, 410, 100);
    ExpectRect(FromTopLeft(c->rectTransform()), 540, 0, 50, 100);
    // Counts children, padding and spacing, 250 + 20 + 20, and not the room B grew into.
    EXPECT_NEAR(g->preferredWidth(), 290, 1e-3f);

    // Without flexible children the row keeps its preferred sizes and is aligned.
    b->set_flexibleWidth(-1);
    g->childAlignment = TextAnchor::MiddleCenter;
    Layout();
    ExpectRect(FromTopLeft(a->rectTransform()), 165, 0, 100, 100);  // 10 padding + half of 310
    // B is back to 100 wide, so C starts at 165 + 100 + 10 + 100 + 10.
    ExpectRect(FromTopLeft(c->rectTransform()), 385, 0, 50, 100);

    // Too little room: sizes go from preferred towards minimum.
    a->set_minWidth(50);
    b->set_minWidth(50);
    c->set_minWidth(50);
    box->set_sizeDelta({200, 100});
    Layout();
    // min total 150+20+20 = 190, preferred 290: 10% of the way from min to preferred.
    EXPECT_NEAR(a->rectTransform()->rect().width, 55, 1e-3f);
    // C has the same minimum and preferred width, so the squeeze cannot change it, while A gets 50
    // plus a tenth of its 50 unit range.
    EXPECT_NEAR(c->rectTransform()->rect().width, 50, 1e-3f);
}

TEST_F(LayoutTest, VerticalGroupAlignsChildrenThatKeepTheirSizes) {
    auto* box = Container({300, 400});
    auto* g = box->gameObject()->AddComponent<VerticalLayoutGroup>();
    g->padding = {0, 0, 20, 0};
    g->spacing = 5;
    g->childAlignment = TextAnchor::MiddleCenter;
    g->childForceExpandHeight = false;
    auto* a = Rt("A", box->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50});
    auto* b = Rt("B", box->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {80, 70});
    auto* hidden = Rt("Hidden", box->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {80, 70});
    hidden->gameObject()->SetActive(false);
    auto* ignored = Rt("Ignored", box->gameObject(), {0, 0}, {0, 0}, {7, 8}, {10, 10});
    ignored->gameObject()->AddComponent<LayoutElement>()->ignoreLayout = true;
    Layout();
    // The two visible children need 50 + 5 + 70 = 125 of the 380 left below the top padding. Half
    // of the spare 255 is 127.5, and the padding makes it 147.5. If Hidden were counted too, A
    // would start at 110.
    ExpectRect(FromTopLeft(a), 100, 147.5f, 100, 50);
    ExpectRect(FromTopLeft(b), 110, 202.5f, 80, 70);
    // The anchors are checked along with the position, because a group could also move a child by
    // rewriting its anchors.
    EXPECT_EQ(ignored->anchoredPosition(), Vector2(7, 8));
    EXPECT_EQ(ignored->anchorMin(), Vector2(0, 0));
}

TEST_F(LayoutTest, GridFillsRowsFromTheStartCorner) {
    auto* box = Container({400, 400});
    auto* g = box->gameObject()->AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 100};
    g->spacing = {10, 10};
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 3;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 7; ++i) cells.push_back(Rt("Cell" + std::to_string(i), box->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1, 1}));
    Layout();
    ExpectRect(FromTopLeft(cells[0]), 0, 0, 100, 100);
    // Index 4 is row 1, column 1, and one step is cell plus spacing, 100 + 10. Index 6 opens row 2
    // at 2 * 110 = 220.
    ExpectRect(FromTopLeft(cells[4]), 110, 110, 100, 100);
    ExpectRect(FromTopLeft(cells[6]), 0, 220, 100, 100);
    // Seven cells in three columns need three rows, so both directions take 3 * 100 + 2 * 10.
    EXPECT_NEAR(g->minHeight(), 320, 1e-3f);
    EXPECT_NEAR(g->preferredWidth(), 320, 1e-3f);

    g->startCorner = GridLayoutGroup::Corner::LowerRight;
    Layout();
    // Filling now starts at the bottom right. The block is still 320 square in the box's upper
    // left, so cell 0 lands at 220, 220, and cell 6, alone in the last row, ends up at the top.
    ExpectRect(FromTopLeft(cells[0]), 220, 220, 100, 100);
    ExpectRect(FromTopLeft(cells[6]), 220, 0, 100, 100);

    // As many columns as fit: 350 wide holds three 110-unit steps; centred.
    g->startCorner = GridLayoutGroup::Corner::UpperLeft;
    g->constraint = GridLayoutGroup::Constraint::Flexible;
    g->childAlignment = TextAnchor::UpperCenter;
    box->set_sizeDelta({350, 400});
    Layout();
    // Three columns take 3 * 110 - 10 = 320, since no spacing follows the last one, and a fourth
    // would need 430. Half of the 30 left over is the 15 here. Cell 3 opening the second row
    // confirms the column count.
    ExpectRect(FromTopLeft(cells[0]), 15, 0, 100, 100);
    ExpectRect(FromTopLeft(cells[3]), 15, 110, 100, 100);
}

TEST_F(LayoutTest, FitterGrowsAListWithItsItems) {
    auto* box = Container({300, 10});
    box->set_pivot({0.5f, 1});
    box->gameObject()->AddComponent<VerticalLayoutGroup>()->spacing = 10;
    box->gameObject()->GetComponent<VerticalLayoutGroup>()->padding = {0, 0, 5, 5};
    box->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 3; ++i) Rt("Item" + std::to_string(i), box->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50});
    // Whole frames are run here with no explicit layout call, so the list has to notice added and
    // disabled items by itself.
    rt->Frames(1);
    // 3 * 50 + 2 * 10 + 5 + 5 = 180. A fourth item adds its 50 and one more gap, which gives 240.
    EXPECT_NEAR(box->rect().height, 180, 1e-3f);
    GameObject* extra = Rt("Item3", box->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50})->gameObject();
    rt->Frames(1);
    EXPECT_NEAR(box->rect().height, 240, 1e-3f);
    // An inactive item must give back its gap as well as its height.
    extra->SetActive(false);
    rt->Frames(1);
    EXPECT_NEAR(box->rect().height, 180, 1e-3f);
    // The top edge stays where the pivot is.
    EXPECT_NEAR(box->rect().yMax(), 0, 1e-3f);
}

// Measures by a fixed rule, half the font size per byte and one font size in height, and counts
// how often it is asked. The width limit is ignored, so the result never depends on wrapping.
struct CountingMeasurer : ITextMeasurer {
    int calls = 0;
    Vector2 Measure(const std::string& text, const TextStyle& style, float) override {
        ++calls;
        return {static_cast<float>(text.size()) * style.fontSize / 2, style.fontSize};
    }
};

TEST_F(LayoutTest, TextSizeComesFromTheMeasurerAndIsCached) {
    auto measurer = std::make_shared<CountingMeasurer>();
    // Installed before the Text is added, so that its first measurement already goes through the
    // counter.
    rt->runtime().Service<TextMeasurerService>().measurer = measurer;
    auto* r = Rt("Label", canvas->gameObject());
    auto* text = r->gameObject()->AddComponent<Text>();
    text->text = "Hello";
    text->fontSize = 40;
    auto* fit = r->gameObject()->AddComponent<ContentSizeFitter>();
    fit->horizontalFit = fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    rt->Frames(1);
    EXPECT_NEAR(r->rect().width, 100, 1e-3f);
    EXPECT_NEAR(r->rect().height, 40, 1e-3f);
    // The baseline is read after the first frame and not fixed at a number, as settling may take
    // more than one measurement.
    int settled = measurer->calls;
    rt->Frames(5);
    EXPECT_EQ(measurer->calls, settled) << "a stable text is measured once per shape";
    // A plain assignment with no call to mark the text as changed, so the next frame has to pick
    // it up: 11 * 40 / 2 = 220.
    text->text = "Hello again";
    rt->Frames(1);
    EXPECT_NEAR(r->rect().width, 220, 1e-3f);
    EXPECT_GT(measurer->calls, settled);
}

TEST_F(LayoutTest, AStableTreeIsNotTouchedAgain) {
    auto* box = Container({400, 400});
    auto* g = box->gameObject()->AddComponent<GridLayoutGroup>();
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 3;
    box->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 9; ++i) {
        auto* c = Rt("Cell" + std::to_string(i), box->gameObject());
        c->gameObject()->AddComponent<Image>();
        Stretch("Label", c->gameObject())->gameObject()->AddComponent<Text>()->text = std::to_string(i);
        cells.push_back(c);
    }
    // Lets the grid and the fitter settle before the versions are recorded. Taken earlier, the
    // counters could still be moving.
    rt->Frames(2);
    std::vector<uint64_t> versions;
    for (auto* c : cells) versions.push_back(c->version());
    uint64_t boxVersion = box->version();
    rt->Frames(10);
    // Change counters are compared instead of sizes: a group and a fitter that kept correcting
    // each other could raise them frame after frame while the final rectangles looked right.
    EXPECT_EQ(box->version(), boxVersion);
    for (size_t i = 0; i < cells.size(); ++i) EXPECT_EQ(cells[i]->version(), versions[i]) << i;
}

TEST(TextEstimate, WidthsLinesAndRichText) {
    TextStyle s;
    s.fontSize = 20;
    struct Case {
        const char* what;
        std::string text;
        float maxWidth;
        bool wrap;
        Vector2 expected;
    } cases[] = {
        {"one line", "hello world", 0, true, {121, 24}},
        {"wrapped at the space", "hello world", 70, true, {55, 48}},
        {"no wrap when switched off", "hello world", 70, false, {121, 24}},
        {"a word too long breaks", "abcdefghij", 60, true, {55, 48}},
        {"newline", "ab\ncd", 0, true, {22, 48}},
        {"bigger run raises its line", "a<size=40>b</size>", 0, true, {11 + 22, 48}},
        {"bold is wider", "<b>ab</b>", 0, true, {24, 24}},
        {"emoji are square", "\xF0\x9F\x8D\x8E", 0, true, {20, 24}},
        {"empty", "", 0, true, {0, 0}},
    };
    // Tags take no width themselves: the size 40 letter adds 22 and lifts its line to 48, and bold
    // letters count 12 each. The four bytes of the emoji are measured as one character, as wide as
    // the font size.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        s.wrap = c.wrap;
        Vector2 v = TextMetrics::Estimate(c.text, s, c.maxWidth);
        EXPECT_NEAR(v.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(v.y, c.expected.y, 1e-3f);
    }
}

}  // namespace
}  // namespace ui_test
