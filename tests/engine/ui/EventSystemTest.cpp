/*
 * Drives taps, drags, scrolling and keys through the input side of the UI and checks which objects
 * hear about them. A pointer position is first resolved to the topmost object under it, by canvas
 * order, sibling order, groups and masks; the event then climbs from there to the nearest object
 * with a handler for it. Small recorder components note what reaches them, and counters bound to
 * buttons count clicks. The drag tests add components that pass a drag on from an inner scroll
 * view to the one around it. Positions given to the driver are screen pixels, sizes of objects are
 * canvas units of half a pixel.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ScrollRect.h"

namespace ui_test {
namespace {

// Writes down every pointer event it gets.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IScrollHandler {
public:
    // Names in order of arrival, never cleared here, so counts add up over a whole test.
    std::vector<std::string> events;
    void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { events.push_back("click"); }
    void OnPointerEnter(PointerEventData&) override { events.push_back("enter"); }
    void OnPointerExit(PointerEventData&) override { events.push_back("exit"); }
    void OnBeginDrag(PointerEventData&) override { events.push_back("begin"); }
    void OnDrag(PointerEventData&) override { events.push_back("drag"); }
    void OnEndDrag(PointerEventData&) override { events.push_back("end"); }
    void OnScroll(PointerEventData&) override { events.push_back("scroll"); }
    int Count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }
};

// Only cares about presses: drags stay with whoever else takes them.
class DragRecorder : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    std::vector<std::string> events;
    void OnBeginDrag(PointerEventData&) override { events.push_back("begin"); }
    void OnDrag(PointerEventData&) override { events.push_back("drag"); }
    void OnEndDrag(PointerEventData&) override { events.push_back("end"); }
};

class UpRecorder : public Component, public IPointerUpHandler {
public:
    // Counts releases only. It sits on a button without taking drags, so a drag that starts there
    // still climbs to the area behind.
    int ups = 0;
    void OnPointerUp(PointerEventData&) override { ++ups; }
};

class EventSystemTest : public UiTest {
protected:
    void SetUp() override {
        // The base goes first: MakeCanvas works with the runtime that the base fixture prepares.
        UiTest::SetUp();
        canvas = MakeCanvas();
    }
    // A 200x100 button centred on the canvas (100x50 px on screen, centre 270,480).
    Button* MakeButton(const std::string& name, GameObject* parent, int* clicks) {
        // The image is what a pointer can hit and what the tests disable or make transparent; the
        // button on the same object supplies the click.
        Image* img = Img(name, parent, {0, 0}, {200, 100});
        auto* b = img->gameObject()->AddComponent<Button>();
        // The counter's address is also the listener's token, and the lambda writes through it, so
        // the counter must outlive every click on the button. With null, no listener is added.
        if (clicks) b->onClick.Add(clicks, [clicks] { ++*clicks; });
        return b;
    }
    Canvas* canvas = nullptr;
    const Vector2 centre{270, 480};
};

// Front is created after Back and covers it exactly, so a tap at the centre reaches Back only if
// Front lets it through. A group that is not interactable gives 0 and 0: it stops the click but
// still blocks the one behind. Alpha 0 hides Front without making it let go of taps.
TEST_F(EventSystemTest, HitsGoThroughGroupsAndRaycastTargets) {
    struct Case {
        const char* what;
        void (*setup)(GameObject* front);
        int backClicks, frontClicks;
    } cases[] = {
        {"front on top", [](GameObject*) {}, 0, 1},
        {"front not a raycast target", [](GameObject* f) { f->GetComponent<Image>()->raycastTarget = false; }, 1, 0},
        {"front group lets rays through", [](GameObject* f) { f->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, 1, 0},
        {"front group not interactable: it still takes the tap", [](GameObject* f) { f->AddComponent<CanvasGroup>()->interactable = false; }, 0, 0},
        {"front invisible but blocking", [](GameObject* f) { f->AddComponent<CanvasGroup>()->alpha = 0; }, 0, 1},
        {"front graphic disabled", [](GameObject* f) { f->GetComponent<Image>()->set_enabled(false); }, 1, 0},
        {"front inactive", [](GameObject* f) { f->SetActive(false); }, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int back = 0, front = 0;
        GameObject* holder = Stretch("Holder", canvas->gameObject())->gameObject();
        MakeButton("Back", holder, &back);
        GameObject* f = MakeButton("Front", holder, &front)->gameObject();
        c.setup(f);
        ui->TapAt(centre);
        EXPECT_EQ(back, c.backClicks);
        EXPECT_EQ(front, c.frontClicks);
        // Destroy takes effect during a frame, so one is run before the next case builds its own
        // Holder on the same spot.
        GameObject::Destroy(holder);
        rt->Frames(1);
    }
}

// The three buttons share the same place, so the counters show which canvas was on top at each
// tap.
TEST_F(EventSystemTest, CanvasSortOrderAndOverridesDecideWhatIsOnTop) {
    int low = 0, high = 0, nested = 0;
    MakeButton("Low", canvas->gameObject(), &low);
    Canvas* top = MakeCanvas("Top", 5);
    MakeButton("High", top->gameObject(), &high);
    ui->TapAt(centre);
    EXPECT_EQ(high, 1);
    top->sortingOrder = -1;
    ui->TapAt(centre);
    EXPECT_EQ(low, 1);
    // A nested canvas that overrides the sorting rises above both.
    auto* holder = Stretch("Nested", top->gameObject());
    auto* nc = holder->gameObject()->AddComponent<Canvas>();
    // With the override, the canvas counts with its own order 10, above both the first canvas and
    // its parent Top at -1.
    nc->overrideSorting = true;
    nc->sortingOrder = 10;
    MakeButton("Inner", holder->gameObject(), &nested);
    ui->TapAt(centre);
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(low, 1);
    // Disabling a canvas hides its tree from taps (and its nested canvases with it).
    top->set_enabled(false);
    ui->TapAt(centre);
    EXPECT_EQ(low, 2);
    EXPECT_EQ(nested, 1);
}

// The mask covers 100 px, x 220 to 320, and the 800 unit button 400 px, x 70 to 470. So 280 is
// inside both, while 400 is on the button but outside the mask.
TEST_F(EventSystemTest, MasksClipHitsToTheirRectangle) {
    int behind = 0, inside = 0;
    MakeButton("Behind", canvas->gameObject(), &behind);
    // A 200x100 mask; its child button reaches 300 units (150 px) to the right of it.
    Image* view = Img("View", canvas->gameObject(), {0, 0}, {200, 100});
    // The mask's own image would otherwise be a possible hit; clipping the child does not depend
    // on it being one.
    view->raycastTarget = false;
    view->gameObject()->AddComponent<Mask>();
    Button* b = MakeButton("Wide", view->gameObject(), &inside);
    b->rectTransform()->set_sizeDelta({800, 100});
    ui->TapAt({280, 480});  // inside the mask
    EXPECT_EQ(inside, 1);
    ui->TapAt({400, 480});  // on the wide button, outside the mask: goes through
    EXPECT_EQ(inside, 1);
    EXPECT_EQ(behind, 0);   // (nothing behind there either)
    EXPECT_EQ(ui->HitAt({400, 480}), nullptr);
}

// The threshold is 10 px and belongs to the drag: 9.9 still clicks, 10 does not. The way is split
// into two moves, so for 10 the first one, 5 px, stays below the threshold and the second reaches
// it; begin and at least one drag must both have come by the release.
TEST_F(EventSystemTest, ClickUnlessThePointerMovedPastTheDragThreshold) {
    struct Case {
        float moved;
        bool click;
    } cases[] = {{0, true}, {6, true}, {9.9f, true}, {10, false}, {40, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moved);
        auto* area = Img("Area", canvas->gameObject(), {0, 0}, {1000, 1000});
        auto* drags = area->gameObject()->AddComponent<Recorder>();
        int clicks = 0;
        Button* b = MakeButton("Button", area->gameObject(), &clicks);
        auto* onButton = b->gameObject()->AddComponent<UpRecorder>();
        ui->Press(centre);
        ui->Move(centre + Vector2(0, c.moved / 2));
        ui->Move(centre + Vector2(0, c.moved));
        ui->Release(centre + Vector2(0, c.moved));
        EXPECT_EQ(clicks, c.click ? 1 : 0);
        // Drags go to the nearest drag handler above the button: the area.
        EXPECT_EQ(drags->Count("begin"), c.click ? 0 : 1);
        EXPECT_EQ(drags->Count("end"), c.click ? 0 : 1);
        if (!c.click) {
            EXPECT_GE(drags->Count("drag"), 1);
            // The button heard its press end when the drag took over, and only once.
            EXPECT_EQ(onButton->ups, 1);
        }
        // Removed at once, without a frame, so the next case does not find the old area and button
        // under the pointer.
        GameObject::DestroyImmediate(area->gameObject());
    }
}

TEST_F(EventSystemTest, ReleasingOffTheButtonDoesNotClick) {
    int clicks = 0;
    MakeButton("Button", canvas->gameObject(), &clicks);
    ui->Press(centre);
    // The button covers y 455 to 505, so 700 is well below it.
    ui->Move({270, 700});
    ui->Release({270, 700});
    EXPECT_EQ(clicks, 0);
    // Without any drag handler, moving within the button still clicks.
    ui->Drag({240, 470}, {300, 490});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestHandlerOnly) {
    auto* outer = Img("Outer", canvas->gameObject(), {0, 0}, {400, 400});
    auto* outerRec = outer->gameObject()->AddComponent<Recorder>();
    auto* mid = Stretch("Mid", outer->gameObject());
    auto* midRec = mid->gameObject()->AddComponent<Recorder>();
    auto* midRec2 = mid->gameObject()->AddComponent<Recorder>();
    // The leaf is what gets hit, and as it has no handler the event climbs to Mid, which stops it
    // there for Outer.
    Img("Leaf", mid->gameObject(), {0, 0}, {100, 100});
    ui->TapAt(centre);
    ui->Scroll(centre, {0, 1});
    EXPECT_EQ(midRec->Count("down"), 1);
    EXPECT_EQ(midRec->Count("click"), 1);
    EXPECT_EQ(midRec->Count("scroll"), 1);
    EXPECT_EQ(midRec2->Count("click"), 1);  // every handler on that object
    EXPECT_EQ(outerRec->Count("down"), 0);
    EXPECT_EQ(outerRec->Count("click"), 0);
    // Enter goes to each object on the hovered path.
    EXPECT_EQ(outerRec->Count("enter"), 1);
    EXPECT_EQ(midRec->Count("enter"), 1);
    // Outer covers x 170 to 370, so this leaves it and Mid in one step and both hear an exit.
    ui->Move({5, 5});
    EXPECT_EQ(outerRec->Count("exit"), 1);
    EXPECT_EQ(midRec->Count("exit"), 1);
    // A disabled handler is skipped: the event goes further up.
    midRec->set_enabled(false);
    midRec2->set_enabled(false);
    ui->TapAt(centre);
    EXPECT_EQ(outerRec->Count("click"), 1);
}

// Hands a mostly vertical drag to the scroll view above (the way the game settles nested lists).
class HandToParent : public Component, public IBeginDragHandler {
public:
    ScrollRect* parentScroll = nullptr;
    // Runs once, as the drag begins, and judges it by the whole way since the press: (5, -100)
    // counts as vertical, (-100, 5) as sideways. Writing pointerDrag makes the parent the target
    // of the steps that follow; otherwise it is left alone and the list keeps the drag.
    void OnBeginDrag(PointerEventData& e) override {
        Vector2 d = e.position - e.pressPosition;
        if (std::fabs(d.y) > std::fabs(d.x)) e.pointerDrag = Ref<GameObject>(parentScroll->gameObject());
    }
};

// Forwards every drag step itself, as an inner list that decided the drag is not its own.
class ForwardToParent : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    ScrollRect* parentScroll = nullptr;
    ScrollRect* own = nullptr;
    // Decided once at the start and kept to the end, so a drag that changes direction halfway does
    // not change hands.
    bool forwarding = false;
    void OnBeginDrag(PointerEventData& e) override {
        Vector2 d = e.position - e.pressPosition;
        forwarding = std::fabs(d.y) > std::fabs(d.x);
        if (!forwarding) return;
        // The inner scroll view is on this same object and would get the steps as well. Disabled
        // handlers are skipped, so only the parent moves while this component goes on receiving
        // the drag.
        own->set_enabled(false);
        parentScroll->OnBeginDrag(e);
    }
    void OnDrag(PointerEventData& e) override {
        if (forwarding) parentScroll->OnDrag(e);
    }
    void OnEndDrag(PointerEventData& e) override {
        if (!forwarding) return;
        forwarding = false;
        // Must be undone here, or the inner list would stay dead for the next sideways drag.
        own->set_enabled(true);
        parentScroll->OnEndDrag(e);
    }
};

class DragHandOffTest : public EventSystemTest {
protected:
    // A vertical page (400x800 view, 400x2000 content) holding a horizontal list (400x200 view,
    // 1200 wide content) at its centre.
    void Build() {
        Image* page = Img("Page", canvas->gameObject(), {0, 0}, {400, 800});
        page->gameObject()->AddComponent<Mask>();
        // Anchored to the top edge with the pivot at its top, so the content's y is the distance
        // scrolled: 0 at the start, growing as it moves up.
        pageContent = Rt("Content", page->gameObject(), {0, 1}, {1, 1}, {0, 0}, {0, 2000});
        pageContent->set_pivot({0.5f, 1});
        outer = page->gameObject()->AddComponent<ScrollRect>();
        outer->content = Ref<RectTransform>(pageContent);
        outer->horizontal = false;
        // Without inertia the content stays where the drag left it, and the positions can be
        // compared with fixed numbers.
        outer->inertia = false;

        Image* list = Img("List", pageContent->gameObject(), {0, -400}, {400, 200}, {0.5f, 1});
        listContent = Rt("Items", list->gameObject(), {0, 0}, {0, 1}, {0, 0}, {1200, 0});
        // With the pivot on the left edge, x is 0 at the start and goes negative as the list is
        // pulled to the left.
        listContent->set_pivot({0, 0.5f});
        inner = list->gameObject()->AddComponent<ScrollRect>();
        inner->content = Ref<RectTransform>(listContent);
        inner->vertical = false;
        inner->inertia = false;
        // Lays everything out once, so that the first ScreenCenter and the first drag work with
        // finished rectangles.
        rt->Frames(1);
    }
    RectTransform* pageContent = nullptr;
    RectTransform* listContent = nullptr;
    ScrollRect* outer = nullptr;
    ScrollRect* inner = nullptr;
};

// Both ways of passing a drag on must end the same. The page can scroll 2000 - 800 = 1200 units
// and the list 1200 - 400 = 800, so the 180 expected of each is well clear of the limits.
TEST_F(DragHandOffTest, AVerticalDragOnTheInnerListMovesThePage) {
    for (int mode = 0; mode < 2; ++mode) {
        SCOPED_TRACE(mode == 0 ? "handing pointerDrag on" : "forwarding the handlers");
        Build();
        if (mode == 0) {
            inner->gameObject()->AddComponent<HandToParent>()->parentScroll = outer;
        } else {
            auto* f = inner->gameObject()->AddComponent<ForwardToParent>();
            f->parentScroll = outer;
            f->own = inner;
        }
        // Scroll views follow the finger from where the drag began (10 px in): 90 px = 180 units.
        Vector2 list = ui->ScreenCenter("Canvas/Page/Content/List");
        ui->Drag(list, list + Vector2(5, -100));  // mostly upwards
        EXPECT_NEAR(pageContent->anchoredPosition().y, 180, 0.5f);
        EXPECT_NEAR(listContent->anchoredPosition().x, 0, 1e-3f);
        EXPECT_FALSE(outer->isDragging());

        // The first drag carried the list up with the page, so its centre has to be read again.
        list = ui->ScreenCenter("Canvas/Page/Content/List");
        ui->Drag(list, list + Vector2(-100, 5));  // mostly sideways: stays with the list
        EXPECT_NEAR(listContent->anchoredPosition().x, -180, 0.5f);
        EXPECT_NEAR(pageContent->anchoredPosition().y, 180, 0.5f);
        EXPECT_TRUE(inner->enabled());
        EXPECT_FALSE(inner->isDragging());
        EXPECT_FALSE(outer->isDragging());
        // Takes the page with both scroll views away, so the second mode starts from an unscrolled
        // one.
        GameObject::DestroyImmediate(canvas->gameObject()->GetChild(0));
    }
}

TEST_F(EventSystemTest, ButtonListenersAreRemovedOneByOneOrAllAtOnce) {
    Button* b = MakeButton("Button", canvas->gameObject(), nullptr);
    std::vector<std::string> calls;
    int tokenA = 0, tokenB = 0, tokenC = 0;
    b->onClick.Add(&tokenA, [&] { calls.push_back("a"); });
    b->onClick.Add(&tokenB, [&] { calls.push_back("b"); });
    // The exception ends up in the log and does not come out of the tap.
    b->onClick.Add(&tokenC, [&] { throw std::runtime_error("boom"); });
    b->onClick.Add(&tokenA, [&] { calls.push_back("a twice"); });  // same token: not added again
    ASSERT_TRUE(ui->Tap("Canvas/Button"));
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(rt->logs().Contains(LogLevel::Exception, "boom"));

    calls.clear();
    b->onClick.RemoveListener(&tokenA);
    ui->Tap("Canvas/Button");
    EXPECT_EQ(calls, (std::vector<std::string>{"b"}));

    // A handler removing another during the click: the removed one does not run.
    calls.clear();
    // Adding this token again puts it last, behind b and the listener that throws. So b has
    // already run when it is removed, and this one runs although the one before it threw. The
    // removal shows on the next tap, which gives only "a".
    b->onClick.Add(&tokenA, [&] {
        calls.push_back("a");
        b->onClick.RemoveListener(&tokenB);
    });
    ui->Tap("Canvas/Button");
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "a"}));
    calls.clear();
    ui->Tap("Canvas/Button");
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));

    calls.clear();
    b->onClick.RemoveAllListeners();
    ui->Tap("Canvas/Button");
    // Press calls the button directly, without a pointer, and must find no listeners either.
    b->Press();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(b->onClick.Count(), 0);
}

TEST_F(EventSystemTest, ButtonShowsItsStateAsATint) {
    int clicks = 0;
    Button* b = MakeButton("Button", canvas->gameObject(), &clicks);
    // Without a fade each state's colour can be compared right after the step that causes it.
    b->colors.fadeDuration = 0;
    auto tint = [&] { return b->targetGraphic->tintColor(); };
    EXPECT_EQ(tint(), b->colors.normalColor);
    ui->Move(centre);
    EXPECT_EQ(tint(), b->colors.highlightedColor);
    ui->Press(centre);
    EXPECT_EQ(tint(), b->colors.pressedColor);
    ui->Release(centre);
    // The pointer is still over the button, yet the tint is that of a selected one: selection wins
    // over hovering.
    EXPECT_EQ(tint(), b->colors.selectedColor);
    ui->Move({5, 5});
    ui->TapAt({5, 5});  // pressing elsewhere deselects
    EXPECT_EQ(tint(), b->colors.normalColor);

    b->set_interactable(false);
    EXPECT_EQ(tint(), b->colors.disabledColor);
    ui->TapAt(centre);
    // Still the one click from the press and release above; the tap on the disabled button adds
    // nothing.
    EXPECT_EQ(clicks, 1);
    b->set_interactable(true);
    // A canvas group above switches it off too, and the tint follows on the next frame.
    auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    group->interactable = false;
    rt->Frames(1);
    EXPECT_EQ(tint(), b->colors.disabledColor);
    ui->TapAt(centre);
    EXPECT_EQ(clicks, 1);

    // The fade runs on unscaled time.
    ui->Move({5, 5});
    group->interactable = true;
    b->colors.fadeDuration = 0.1f;
    rt->Frames(3);
    // Caught in the middle of the fade: alpha has left the disabled value but not reached 1. This
    // needs three frames to be shorter than 0.1 s, and the ten more to carry it past the end.
    Color mid = tint();
    EXPECT_GT(mid.a, b->colors.disabledColor.a);
    EXPECT_LT(mid.a, 1.f);
    rt->Frames(10);
    EXPECT_EQ(tint(), b->colors.normalColor);
}

// Destroys its own object the moment it is pressed.
class SelfDestruct : public Component, public IPointerDownHandler {
public:
    // The component goes with its object during this call, so no member may be touched after it.
    void OnPointerDown(PointerEventData&) override { GameObject::DestroyImmediate(gameObject()); }
};

TEST_F(EventSystemTest, HandlersMayDestroyWhatTheyWereCalledOn) {
    Button* b = MakeButton("Button", canvas->gameObject(), nullptr);
    GameObject* go = b->gameObject();
    // Here the destruction is deferred, so the button still exists while its own click finishes.
    b->onClick.Add(this, [go] { GameObject::Destroy(go); });
    ui->TapAt(centre);
    EXPECT_EQ(ui->Find("Canvas/Button"), nullptr);

    auto* area = Img("Area", canvas->gameObject(), {0, 0}, {400, 400});
    area->gameObject()->AddComponent<Recorder>();
    Image* bomb = Img("Bomb", area->gameObject(), {0, 0}, {100, 100});
    bomb->gameObject()->AddComponent<SelfDestruct>();
    ui->Press(centre);  // the pressed object is gone before the press is recorded
    ui->Move(centre + Vector2(0, 40));
    ui->Release(centre + Vector2(0, 40));
    EXPECT_EQ(ui->Find("Canvas/Area/Bomb"), nullptr);
    // The press is not passed on to the area when the object that took it vanishes; the move and
    // release that follow must cope without a pressed object.
    EXPECT_EQ(area->GetComponent<Recorder>()->Count("down"), 0);
}

// 300 units are 150 px, so the buttons are centred on x 120 and 420. The second pointer is pressed
// and released while the first is held; each release must be matched with the press of its own
// pointer, or one click would be lost.
TEST_F(EventSystemTest, PointersAreTrackedOnTheirOwn) {
    int left = 0, right = 0;
    MakeButton("Left", canvas->gameObject(), &left)->rectTransform()->set_anchoredPosition({-300, 0});
    MakeButton("Right", canvas->gameObject(), &right)->rectTransform()->set_anchoredPosition({300, 0});
    ui->Press({120, 480}, 0);
    ui->Press({420, 480}, 1);
    ui->Release({420, 480}, 1);
    ui->Release({120, 480}, 0);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 1);
    // A cancelled press never clicks.
    ui->Press({120, 480});
    PointerInput cancel;
    cancel.kind = PointerEventKind::Cancel;
    cancel.position = {120, 480};
    // The cancel goes straight into the queue and is handled by the next frame, which also has to
    // leave the queue empty.
    rt->runtime().Service<InputQueue>().pointers.push_back(cancel);
    rt->Frames(1);
    EXPECT_EQ(left, 1);
    EXPECT_TRUE(rt->runtime().Service<InputQueue>().pointers.empty());
}

// Reads the keys of the frame in Update.
class KeyReader : public Component {
public:
    // One entry for each frame in which a key was visible, so a key that stayed for two frames
    // would appear twice.
    std::vector<KeyCode> seen;
    void Update() override {
        for (auto& k : Runtime::Current().Service<InputQueue>().keys) seen.push_back(k.key);
    }
};

TEST_F(EventSystemTest, KeysLastOneFrame) {
    auto* reader = GameObject::Create("Reader")->AddComponent<KeyReader>();
    rt->Frames(1);
    rt->runtime().Service<InputQueue>().keys.push_back({KeyCode::Back, true});
    // Three frames with one queued key: Update must see it in the first and find the queue empty
    // in the other two.
    rt->Frames(3);
    EXPECT_EQ(reader->seen, std::vector<KeyCode>{KeyCode::Back});
}

}  // namespace
}  // namespace ui_test
