// One frame of UI layout and draw-list building for a full screen: a top bar, a 7x9 field of icon
// cells (image + text each) and an open popup. Also counts heap allocations per frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"

namespace {
// Measures UI layout and draw-list building on a screen made of real components, and counts the
// heap allocations this takes. Screen builds the object tree once and runs a few frames; the
// benchmarks then drive either the update registry alone or the whole runtime frame. The replaced
// operator new adds to a shared counter while a shared flag is on. Only the first benchmark turns
// that flag on, and just around the update call.
std::atomic<long> g_allocations{0};
// Off during set-up, so building the screen is not counted.
std::atomic<bool> g_counting{false};
}  // namespace

// Counting replacements of the global allocation functions (kept out of line so the compiler does
// not pair the inlined malloc/free with new/delete expressions).
__attribute__((noinline)) void* operator new(std::size_t n) {
    // Relaxed order is enough for a plain tally that guards no other data. The atomics are needed
    // because new can be called from any thread.
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure here, so a request for zero bytes
    // asks for one.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Memory comes from malloc above, so it has to go back through free. Releases are not counted.
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
// The compiler may call this sized form instead; without it the pair of replacements would be
// incomplete.
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {
using namespace engine;

RectTransform* Rect_(const std::string& name, GameObject* parent, Vector2 amin, Vector2 amax, Vector2 pos, Vector2 size) {
    auto* r = RectTransform::Create(name, parent);
    r->SetLayout(amin, amax, pos, size);
    return r;
}

// The object and its rect are made first, then the Image is added to that object. Fade is the one
// caller that gives no sprite and sets a colour instead.
Image* Img(const std::string& name, GameObject* parent, Vector2 amin, Vector2 amax, Vector2 pos, Vector2 size,
           const std::string& sprite = "") {
    auto* img = Rect_(name, parent, amin, amax, pos, size)->gameObject()->AddComponent<Image>();
    img->sprite = sprite;
    return img;
}

// Puts the text on a child object of its own, always with the same full-parent layout. A caller
// that wants a smaller area makes a box first, as the title and the body of the popup do.
Text* Label(const std::string& name, GameObject* parent, const std::string& text, int size) {
    auto* t = Rect_(name, parent, {0, 0}, {1, 1}, {0, 0}, {0, 0})->gameObject()->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = TextAnchor::MiddleCenter;
    return t;
}

struct Screen {
    // Declared first, so it exists before the constructor body creates any object.
    Runtime runtime;
    // Borrowed, not owned: it points to the label of the first widget, coins, and is valid as long
    // as the screen lives.
    Text* counter = nullptr;

    Screen() {
        Log::SetConsoleEnabled(false);
        // Set before the canvases are made, so the first layout already works with this size.
        runtime.Service<ScreenState>().Resize(540, 960);
        auto* canvasRt = RectTransform::Create("Canvas");
        GameObject* canvas = canvasRt->gameObject();
        canvas->AddComponent<CanvasScaler>();
        canvas->AddComponent<Canvas>();
        GameObject* safe = Rect_("Safe", canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0})->gameObject();
        safe->AddComponent<SafeArea>();

        // Top bar: four value widgets and a settings button.
        Image* bar = Img("TopBar", safe, {0, 1}, {1, 1}, {0, -80}, {0, 160}, "panel_top");
        auto* row = bar->gameObject()->AddComponent<HorizontalLayoutGroup>();
        row->padding = {20, 20, 20, 20};
        row->spacing = 16;
        row->childControlWidth = row->childControlHeight = true;
        const char* kinds[] = {"coins", "gems", "energy", "exp"};
        for (int i = 0; i < 4; ++i) {
            Image* w = Img(kinds[i], bar->gameObject(), {0, 0}, {0, 0}, {0, 0}, {200, 100}, "badge");
            Img("Icon", w->gameObject(), {0, 0.5f}, {0, 0.5f}, {50, 0}, {80, 80}, std::string("icon_") + kinds[i]);
            Text* t = Label("Value", w->gameObject(), "12345", 40);
            // Only the coins label is kept, for the benchmark that changes its text.
            if (i == 0) counter = t;
        }
        Img("Settings", bar->gameObject(), {0, 0}, {0, 0}, {0, 0}, {100, 100}, "button_settings")
            ->gameObject()->AddComponent<Button>();

        // The field: 7 x 9 cells.
        Image* field = Img("Field", safe, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -60}, {1008, 1296}, "field_bg");
        field->gameObject()->AddComponent<Mask>();
        auto* grid = field->gameObject()->AddComponent<GridLayoutGroup>();
        grid->cellSize = {136, 136};
        grid->spacing = {8, 8};
        grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = 7;
        grid->childAlignment = TextAnchor::MiddleCenter;
        // 63 cells in 7 columns make the 9 rows. They are created with empty rects because the
        // grid places and sizes them.
        for (int i = 0; i < 63; ++i) {
            Image* cell = Img("Cell" + std::to_string(i), field->gameObject(), {0, 0}, {0, 0}, {0, 0}, {0, 0}, "cell");
            Img("Icon", cell->gameObject(), {0.1f, 0.1f}, {0.9f, 0.9f}, {0, 0}, {0, 0}, "obj_chain_" + std::to_string(i % 9));
            // Icons repeat after nine cells and levels after seven: cell 10 gets obj_chain_1 and
            // level 4.
            Text* lvl = Label("Level", cell->gameObject(), std::to_string(1 + i % 7), 28);
            // Overrides the centring that Label has just set.
            lvl->alignment = TextAnchor::LowerRight;
        }

        // An open popup over everything.
        auto* popupCanvasRt = RectTransform::Create("PopupCanvas");
        popupCanvasRt->gameObject()->AddComponent<CanvasScaler>();
        // A higher order than the main canvas, which keeps its default, puts the popup on top.
        popupCanvasRt->gameObject()->AddComponent<Canvas>()->sortingOrder = 10;
        GameObject* popup = Rect_("Popup", popupCanvasRt->gameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0})->gameObject();
        popup->AddComponent<CanvasGroup>();
        Img("Fade", popup, {0, 0}, {1, 1}, {0, 0}, {0, 0})->color = Color(0, 0, 0, 0.8f);
        Image* panel = Img("Panel", popup, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 1100}, "panel_popup");
        Label("Title", Rect_("TitleBox", panel->gameObject(), {0, 1}, {1, 1}, {0, -80}, {0, 120})->gameObject(),
              "<b>Level up!</b>", 64);
        // The colour and size tags split the sentence into runs of different style, which makes
        // this text costlier to lay out than a plain one.
        Label("Body", Rect_("BodyBox", panel->gameObject(), {0, 0.3f}, {1, 0.8f}, {0, 0}, {-80, 0})->gameObject(),
              "You reached level <color=#ffcc00>12</color> and earned <size=56>250</size> coins.", 44);
        Image* ok = Img("OkButton", panel->gameObject(), {0.5f, 0}, {0.5f, 0}, {0, 140}, {400, 140}, "button_green");
        ok->gameObject()->AddComponent<Button>();
        Label("Label", ok->gameObject(), "OK", 56);
        Img("Close", panel->gameObject(), {1, 1}, {1, 1}, {-40, -40}, {100, 100}, "button_close")
            ->gameObject()->AddComponent<Button>();

        // Layout settles and first-use work is done here, so the timed loops start from a screen
        // that has already been drawn.
        for (int i = 0; i < 3; ++i) runtime.Frame(1.f / 60.f);
    }
};

void BM_UiFrameLayoutAndDraw(benchmark::State& state) {
    Screen s;
    auto& reg = CanvasUpdateRegistry::Instance();
    // A reference to the runtime's own list, so it shows the current content after each update.
    auto& list = s.runtime.Service<DrawList>();
    long allocs = 0;
    for (auto _ : state) {
        // Reset on each pass and added up in allocs below, with the flag on just for
        // PerformUpdate. Allocations made elsewhere in the loop stay out of the figure.
        g_allocations = 0;
        g_counting = true;
        reg.PerformUpdate();
        g_counting = false;
        allocs += g_allocations;
        benchmark::DoNotOptimize(list.commands.data());
    }
    state.counters["commands"] = static_cast<double>(list.commands.size());
    // An average over the passes: 4, 0 and 2 allocations in three frames would give 2.
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_UiFrameLayoutAndDraw)->Unit(benchmark::kMicrosecond);

// The same with the coins counter changing every frame (a count-up running).
void BM_UiFrameWithCountingText(benchmark::State& state) {
    Screen s;
    auto& reg = CanvasUpdateRegistry::Instance();
    int n = 0;
    for (auto _ : state) {
        // Runs from 10000 to 14999 and starts again, so the text always has five digits and
        // differs from the one before. Making the string is timed as well.
        s.counter->text = std::to_string(10000 + (n++ % 5000));
        reg.PerformUpdate();
    }
}
BENCHMARK(BM_UiFrameWithCountingText)->Unit(benchmark::kMicrosecond);

// A whole runtime frame of the same screen (input, updates of the selectables, layout, drawing).
void BM_UiRuntimeFrame(benchmark::State& state) {
    Screen s;
    // Goes through the runtime instead of calling the registry directly, so comparing it with
    // BM_UiFrameLayoutAndDraw shows what the rest of a frame adds.
    for (auto _ : state) s.runtime.Frame(1.f / 60.f);
}
BENCHMARK(BM_UiRuntimeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
