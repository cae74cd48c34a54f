/*
 * Feeds simulated presses, moves and releases through the UI driver into real widgets under a
 * canvas drawn at half scale. Each test then reads back three things: the widget's value, the
 * callbacks it raised, and the rectangles or alpha it drives. Touch positions are screen pixels
 * while rectangles are built in design units, so expected values come from converting one into the
 * other. Later steps in a test start from the state earlier steps left behind, so their order
 * matters.
 */
#include "UiFixture.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SwipeDetector.h"
#include "engine/ui/Toggle.h"

namespace ui_test {
namespace {

class WidgetsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas();
    }
    // A 400x40 slider at the centre: on screen x runs 170..370.
    Slider* MakeSlider() {
        Image* bg = Img("Slider", canvas->gameObject(), {0, 0}, {400, 40});
        // The track is 200 pixels wide on screen, so one pixel of finger travel is worth 0.005 of
        // the range.
        auto* s = bg->gameObject()->AddComponent<Slider>();
        auto* fillArea = Stretch("FillArea", bg->gameObject());
        auto* fill = Stretch("Fill", fillArea->gameObject());
        fill->gameObject()->AddComponent<Image>();
        auto* handleArea = Stretch("HandleArea", bg->gameObject());
        // The handle hangs from the left end of its area and is 20 design units wide, which is 10
        // pixels: 5 on either side of its anchor.
        auto* handle = Rt("Handle", handleArea->gameObject(), {0, 0}, {0, 1}, {0, 0}, {20, 0});
        handle->gameObject()->AddComponent<Image>();
        s->fillRect = Ref<RectTransform>(fill);
        s->handleRect = Ref<RectTransform>(handle);
        s->onValueChanged.Add(this, [this](float v) { values.push_back(v); });
        // Setting the start value silently keeps the list empty, so a test can count just the
        // changes it causes.
        s->SetValueWithoutNotify(0);
        s->UpdateVisuals();
        return s;
    }
    Canvas* canvas = nullptr;
    std::vector<float> values;
};

TEST_F(WidgetsTest, SliderFollowsPressesAndDrags) {
    Slider* s = MakeSlider();
    ui->TapAt({270, 480});
    EXPECT_NEAR(s->value(), 0.5f, 1e-4f);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(s->fillRect->anchorMax(), Vector2(0.5f, 1));
    EXPECT_EQ(s->handleRect->anchorMin().x, 0.5f);

    // Grabbing the handle keeps it under the finger; no drag threshold for sliders.
    ui->Press({273, 480});
    // The press lands 3 pixels right of the handle's centre at 270 but still on the handle. The
    // value therefore stays put instead of jumping to 0.515.
    EXPECT_NEAR(s->value(), 0.5f, 1e-4f);
    // Five pixels over 200 add 0.025, measured from the grab point.
    ui->Move({278, 480});
    EXPECT_NEAR(s->value(), 0.525f, 1e-4f);
    // The track ends at 370, so a finger at 500 is clamped to the maximum.
    ui->Move({500, 480});
    EXPECT_EQ(s->value(), 1);
    ui->Release({500, 480});

    s->minValue = 0;
    s->maxValue = 10;
    s->wholeNumbers = true;
    // (230 - 170) / 200 is 0.3, which is 3 on a range of 0 to 10.
    ui->TapAt({230, 480});
    EXPECT_EQ(s->value(), 3);
    s->direction = Slider::Direction::RightToLeft;
    ui->TapAt({330, 480});  // 80% from the left: 20% from the right
    EXPECT_EQ(s->value(), 2);
    EXPECT_NEAR(s->fillRect->anchorMin().x, 0.8f, 1e-5f);
    EXPECT_EQ(s->fillRect->anchorMax(), Vector2(1, 1));

    values.clear();
    s->SetValueWithoutNotify(2);
    // The silent set to 2 leaves no entry, and the callback receives the clamped 10, not the
    // requested 99.
    s->set_value(99);
    EXPECT_EQ(s->value(), 10);
    EXPECT_EQ(values, std::vector<float>{10});
    s->set_interactable(false);
    ui->TapAt({230, 480});
    EXPECT_EQ(s->value(), 10);
}

TEST_F(WidgetsTest, ToggleFlipsOnClickAndShowsItsMark) {
    Image* box = Img("Toggle", canvas->gameObject(), {0, 0}, {100, 100});
    auto* t = box->gameObject()->AddComponent<Toggle>();
    Image* mark = Img("Mark", box->gameObject(), {0, 0}, {50, 50});
    t->graphic = Ref<Graphic>(mark);
    std::vector<bool> seen;
    t->onValueChanged.Add(this, [&](bool on) { seen.push_back(on); });
    EXPECT_TRUE(t->isOn());
    ASSERT_TRUE(ui->Tap("Canvas/Toggle"));
    EXPECT_FALSE(t->isOn());
    // The mark's alpha is read after ten frames have run, not straight after the tap.
    rt->Frames(10);
    EXPECT_EQ(mark->tintColor().a, 0);
    EXPECT_EQ(ui->AlphaOf("Canvas/Toggle/Mark"), 0);
    ui->Tap("Canvas/Toggle");
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    // The toggle is already off when it is set off again with notification; no change means no
    // third callback.
    t->SetIsOnWithoutNotify(false);
    t->set_isOn(false);
    EXPECT_EQ(seen.size(), 2u);
    t->set_interactable(false);
    ui->Tap("Canvas/Toggle");
    EXPECT_FALSE(t->isOn());
}

TEST_F(WidgetsTest, SwipesByDistanceAndDirection) {
    Img("Blocker", canvas->gameObject(), {0, 0}, {1080, 1920});  // swipes over UI count too
    auto* d = GameObject::Create("Swipes")->AddComponent<SwipeDetector>();
    std::vector<std::pair<SwipeDirection, Vector2>> got;
    d->onSwipe.Add(this, [&](SwipeDirection dir, Vector2 v) { got.emplace_back(dir, v); });
    // Screen y grows downwards, so a negative y is a swipe up. A move of (50, 50) is about 71
    // pixels long and, like the one of 99, is too short to count.
    struct Case {
        Vector2 move;
        SwipeDirection expected;
    } cases[] = {
        {{0, -150}, SwipeDirection::Up},    {{0, 150}, SwipeDirection::Down},   {{150, 10}, SwipeDirection::Right},
        {{-150, 0}, SwipeDirection::Left},  {{50, 50}, SwipeDirection::None},   {{99, 0}, SwipeDirection::None},
    };
    for (const auto& c : cases) {
        got.clear();
        Vector2 from{270, 480};
        ui->Drag(from, from + c.move, 5);
        if (c.expected == SwipeDirection::None) {
            EXPECT_TRUE(got.empty()) << c.move.x << "," << c.move.y;
            continue;
        }
        ASSERT_EQ(got.size(), 1u);
        // The second argument is a velocity: 150 pixels in a tenth of a second is reported as 1500
        // pixels per second.
        EXPECT_EQ(got[0].first, c.expected);
        // Down to up took six frames of 1/60 s.
        EXPECT_NEAR(got[0].second.x, c.move.x * 10, 1e-2f);
        EXPECT_NEAR(got[0].second.y, c.move.y * 10, 1e-2f);
    }
    d->set_enabled(false);
    got.clear();
    ui->Drag({270, 480}, {270, 100});
    EXPECT_TRUE(got.empty());
}

}  // namespace
}  // namespace ui_test
