// The SDL window host on SDL's display-less video driver: events into the runtime, the frame it
// presents against the software back-end's picture of the same list, and frames that redraw only
// what changed against whole ones.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "ReferenceImage.h"
#include "RenderScene.h"
#include "engine/core/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/WindowHost.h"
#include "support/TestRuntime.h"

namespace {

using namespace engine;

// Input tests push SDL events, let PumpEvents carry them into the runtime's services, and read the
// result there. Drawing tests fill the runtime's DrawList, call Present and read the pixels back
// from the SDL renderer.
class WindowHostTest : public testing_support::RuntimeTest {
protected:
    // The runtime has to exist first, as PumpEvents writes to its services, and the driver
    // variable must be set before Create, since SDL reads it when video starts.
    void SetUp() override {
        RuntimeTest::SetUp();
        // Never a real window from a test, whatever display the machine has.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        HostOptions options;
        // Without vsync, Present does not wait for a display refresh.
        options.vsync = false;
        host = WindowHost::Create(options);
        // The skip returns from SetUp, and TearDown still runs with a null host, which reset()
        // accepts.
        if (!host) GTEST_SKIP() << "SDL's dummy video driver is not available";
        host->PumpEvents(runtime());  // creation events, screen size
        // Drops input left by window creation, so tests can count queue entries from index 0.
        input().Clear();
    }
    // Reverse order of SetUp: the window goes before the runtime it was feeding.
    void TearDown() override {
        host.reset();
        RuntimeTest::TearDown();
    }
    Runtime& runtime() { return rt->runtime(); }
    InputQueue& input() { return runtime().Service<InputQueue>(); }
    // SDL copies the event into its queue, so passing the address of a parameter is fine. A failed
    // ASSERT leaves just this helper; the calling test carries on.
    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    SDL_Event WindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        e.window.windowID = SDL_GetWindowID(host->Window());
        return e;
    }
    // SDL_Event is a union, so the fields must be written through the member that matches the
    // type. Setting "which" to SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a touch.
    SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = button;
            e.button.which = which;
        }
        return e;
    }
    // Finger positions are fractions of the window, 0 to 1, unlike the pixels of mouse events.
    SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        return e;
    }
    std::unique_ptr<WindowHost> host;
};

TEST_F(WindowHostTest, OpensPortraitAndSizesTheScreen) {
    // SetUp names no size, so these are the host's defaults, brought into ScreenState by its first
    // pump.
    EXPECT_EQ(runtime().Service<ScreenState>().width, 540);
    EXPECT_EQ(runtime().Service<ScreenState>().height, 960);
    SDL_SetWindowSize(host->Window(), 600, 800);
    EXPECT_TRUE(host->PumpEvents(runtime()));
    EXPECT_EQ(runtime().Service<ScreenState>().width, 600);
    EXPECT_EQ(runtime().Service<ScreenState>().height, 800);
    EXPECT_EQ(runtime().Service<ScreenState>().safeArea, Rect(0, 0, 600, 800));
}

TEST_F(WindowHostTest, MouseIsOneTouchInScreenPixels) {
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
    Push(Mouse(SDL_MOUSEMOTION, 110, 230));
    Push(Mouse(SDL_MOUSEBUTTONUP, 120, 240));
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT));                  // not a touch
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));  // made from a touch
    host->PumpEvents(runtime());
    const auto& p = input().pointers;
    // Five events go in and three come out. Touches reach the host as finger events as well, so
    // accepting SDL's imitation mouse events would count each tap twice.
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].kind, PointerEventKind::Down);
    EXPECT_EQ(p[0].position, Vector2(100, 200));
    EXPECT_EQ(p[1].kind, PointerEventKind::Move);
    EXPECT_EQ(p[1].position, Vector2(110, 230));
    EXPECT_EQ(p[2].kind, PointerEventKind::Up);
    EXPECT_EQ(p[2].pointerId, 0);
}

TEST_F(WindowHostTest, FingersGetTheLowestFreeIds) {
    Push(Finger(SDL_FINGERDOWN, 71, 0.5f, 0.25f));
    Push(Finger(SDL_FINGERDOWN, 72, 0.1f, 0.1f));
    Push(Finger(SDL_FINGERMOTION, 99, 0.3f, 0.3f));  // never landed: ignored
    Push(Finger(SDL_FINGERUP, 71, 0.5f, 0.5f));
    Push(Finger(SDL_FINGERDOWN, 73, 1.f, 1.f));
    Push(Finger(SDL_FINGERMOTION, 72, 0.2f, 0.1f));
    host->PumpEvents(runtime());
    const auto& p = input().pointers;
    // Six events go in; the motion of finger 99 is dropped because no press gave it an id.
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(p[0].pointerId, 0);
    // 0.5 * 540 = 270 and 0.25 * 960 = 240: fractions are turned into the same screen pixels the
    // mouse uses.
    EXPECT_EQ(p[0].position, Vector2(270, 240));
    EXPECT_EQ(p[1].pointerId, 1);
    EXPECT_EQ(p[2].kind, PointerEventKind::Up);
    EXPECT_EQ(p[2].pointerId, 0);
    // Finger 71 took id 0 and 72 took id 1. Lifting 71 freed 0, so 73 gets it, while 72 keeps 1
    // for as long as it is down.
    EXPECT_EQ(p[3].pointerId, 0);  // the freed id again
    EXPECT_EQ(p[3].position, Vector2(540, 960));
    EXPECT_EQ(p[4].kind, PointerEventKind::Move);
    EXPECT_EQ(p[4].pointerId, 1);
}

TEST_F(WindowHostTest, KeysWithoutRepeats) {
    Push(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    Push(Key(SDL_KEYDOWN, SDLK_ESCAPE, 1));
    Push(Key(SDL_KEYUP, SDLK_ESCAPE));
    Push(Key(SDL_KEYDOWN, SDLK_AC_BACK));
    host->PumpEvents(runtime());
    const auto& k = input().keys;
    // Four events go in; the repeat of the held Escape is dropped, so holding a key counts as one
    // press.
    ASSERT_EQ(k.size(), 3u);
    EXPECT_EQ(k[0].key, KeyCode::Escape);
    EXPECT_TRUE(k[0].down);
    EXPECT_FALSE(k[1].down);
    EXPECT_EQ(k[2].key, KeyCode::Back);
    // Both Enter keys share one code, and a key without a code of its own maps to Other.
    const std::pair<SDL_Keycode, KeyCode> table[] = {
        {SDLK_RETURN, KeyCode::Enter}, {SDLK_KP_ENTER, KeyCode::Enter}, {SDLK_SPACE, KeyCode::Space},
        {SDLK_F1, KeyCode::F1},        {SDLK_F2, KeyCode::F2},          {SDLK_F3, KeyCode::F3},
        {SDLK_F12, KeyCode::F12},      {SDLK_TAB, KeyCode::Tab},        {SDLK_a, KeyCode::Other}};
    for (auto [sdl, key] : table) EXPECT_EQ(WindowHost::MapKey(sdl), key) << sdl;
}

// Every event is pumped before the next is pushed, so each state is seen by itself. The result of
// PumpEvents tells whether the window is still open.
TEST_F(WindowHostTest, WindowEventsPauseFocusAndClose) {
    Push(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(host->PumpEvents(runtime()));
    EXPECT_TRUE(runtime().IsPaused());
    Push(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    host->PumpEvents(runtime());
    EXPECT_FALSE(runtime().IsPaused());
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    host->PumpEvents(runtime());
    EXPECT_FALSE(runtime().HasFocus());
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    host->PumpEvents(runtime());
    EXPECT_TRUE(runtime().HasFocus());
    Push(WindowEvent(SDL_WINDOWEVENT_CLOSE));
    EXPECT_FALSE(host->PumpEvents(runtime()));
    // No second close event is queued; the host has to remember the first.
    EXPECT_FALSE(host->PumpEvents(runtime()));  // stays closed
}

TEST_F(WindowHostTest, PresentShowsWhatTheSoftwareBackEndDraws) {
    // A reference to the runtime's own list, which is where Present, given just the runtime, finds
    // what to draw.
    DrawList& list = runtime().Service<DrawList>();
    list.screenSize = Vector2(540, 960);
    DrawCommand panel;
    panel.kind = DrawKind::Sprite;
    panel.sprite = "panel";
    panel.fill = ImageFill::Sliced;
    panel.rect = Rect(40, 100, 460, 500);
    DrawCommand clip;
    clip.kind = DrawKind::PushClip;
    clip.rect = Rect(60, 300, 200, 100);
    DrawCommand bar;
    bar.kind = DrawKind::Rect;
    bar.rect = Rect(0, 320, 540, 60);
    bar.color = Color(0.2f, 0.6f, 1, 0.8f);
    bar.radius = 20;
    DrawCommand unclip;
    unclip.kind = DrawKind::PopClip;
    DrawCommand text;
    text.kind = DrawKind::Text;
    text.text = "Привет 🍒 Hello";
    text.rect = Rect(40, 150, 460, 80);
    text.color = Color(0.2f, 0.2f, 0.3f, 1);
    DrawCommand icon;
    icon.kind = DrawKind::Sprite;
    icon.sprite = "fruit_2";
    icon.rect = Rect(300, 420, 120, 120);
    // Order matters: the clip applies to what lies between push and pop, here the bar alone. The
    // bar spans x 0 to 540 but shows from 60 to 260, so its rounded ends fall outside the clip.
    // Text and icon come after the pop and are drawn uncut.
    list.commands = {panel, clip, bar, unclip, text, icon};
    host->Present(runtime());

    engine::Bitmap shown(540, 960);
    ASSERT_EQ(SDL_RenderReadPixels(host->SdlRenderer(), nullptr, SDL_PIXELFORMAT_ABGR8888, shown.data(), 540 * 4), 0)
        << SDL_GetError();
    auto expected = RenderToImage(list);
    // Different blending arithmetic, so only near: a wrong clip, slice or tint shows as whole areas.
    const auto d = render_test::Compare(shown, *expected, 40);
    // 540 * 960 / 200 is 2592 pixels, half a percent of the screen, that may differ by more than
    // 40. Smoothed edges fit in that; a misplaced area does not.
    EXPECT_LT(d.pixelsOver, 540 * 960 / 200) << "largest " << d.largest;
}

TEST_F(WindowHostTest, AChangedFrameRedrawsItsAreasToTheSamePixelsAndAnUnchangedOneIsNotDrawn) {
    // Returns a copy of the pixels, so the first picture survives the later redraw it is compared
    // with.
    auto shown = [&] {
        auto picture = std::make_shared<Bitmap>(540, 960);
        EXPECT_EQ(SDL_RenderReadPixels(host->SdlRenderer(), nullptr, SDL_PIXELFORMAT_ABGR8888, picture->data(), 540 * 4),
                  0)
            << SDL_GetError();
        return picture;
    };
    DrawList& list = runtime().Service<DrawList>();
    list = render_test::SampleScreen();
    host->Present(runtime());
    // Nothing in the list has changed, so this call must add to "unchanged" and leave "whole" at
    // 1.
    host->Present(runtime());
    EXPECT_EQ(host->Counts().whole, 1u);
    EXPECT_EQ(host->Counts().unchanged, 1u);

    // Three kinds of change in one frame: position, text and rotation. A moved or grown item must
    // also have its old place repainted, or traces of it would stay behind.
    for (DrawCommand& c : list.commands) {
        if (c.sprite == "plant_4") c.rect.x += 9;  // an icon moves over its neighbour
        if (c.text == "85") c.text = "12 085";     // a counter grows
        if (c.sprite == "fruit_5") c.rotation = 40;
    }
    host->Present(runtime());
    // Three commands changed and the count is 1: it counts frames drawn by areas, not the areas.
    EXPECT_EQ(host->Counts().areas, 1u);
    const auto partly = shown();
    // The list is the same as in the last frame, so without this call Present would skip drawing
    // and the test would compare a picture with itself.
    host->RedrawAll();
    host->Present(runtime());
    EXPECT_EQ(host->Counts().whole, 2u);
    // Both pictures come from the same renderer, so unlike the comparison with the software
    // back-end this one allows no difference.
    const auto d = render_test::Compare(*partly, *shown(), 0);
    EXPECT_EQ(d.pixelsOver, 0) << "largest " << d.largest;
}

}  // namespace
