// One frame of a full field drawn by the software back-end: 63 cells with an emoji object each, the
// top bar and an open popup. The window must hold 60 fps, so a frame has 16 ms at most.
// BRINDLEMOOR_BENCH_PNG=path also writes the frame as a picture, to look at.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareDevice.h"
#include "BuildPaths.h"

namespace {

using namespace engine;

// Draws a hand-written list of commands with the software back-end, without the UI layer. Sprite
// and Label fill in single commands, and FullField puts them in painting order, back to front. The
// warm benchmark reuses one renderer and device, while the cold one makes both anew on each pass.
// A third benchmark measures text alone, with a repeated or a changing wrap width.
DrawCommand Sprite(const std::string& name, Rect r, ImageFill fill = ImageFill::Simple) {
    DrawCommand c;
    c.kind = DrawKind::Sprite;
    c.sprite = name;
    c.rect = r;
    c.fill = fill;
    return c;
}

DrawCommand Label(const std::string& text, Rect r, float size, Color color, bool bold,
                  TextAnchor align = TextAnchor::MiddleCenter) {
    DrawCommand c;
    c.kind = DrawKind::Text;
    c.text = text;
    c.rect = r;
    c.color = color;
    c.style.fontSize = size;
    c.style.bold = bold;
    c.style.alignment = align;
    return c;
}

DrawList FullField() {
    DrawList l;
    // The same size is passed to Render below, so the list and the target agree.
    l.screenSize = Vector2(540, 960);
    auto& c = l.commands;
    c.push_back(Sprite("topbar", Rect(0, 0, 540, 78)));
    const char* icons[] = {"coin", "gem", "energy"};
    const char* values[] = {"12 450", "320", "87/100"};
    for (int i = 0; i < 3; ++i) {
        // Slots start at 12, 188 and 364. Each is 164 wide, which leaves gaps of 12, and the last
        // one ends at 528, 12 short of the screen edge.
        const float x = 12 + i * 176.f;
        c.push_back(Sprite("topbar_slot", Rect(x, 17, 164, 44), ImageFill::Sliced));
        c.push_back(Sprite(icons[i], Rect(x - 4, 11, 56, 56)));
        // The text starts where the icon ends: x - 4 + 56 is x + 52.
        c.push_back(Label(values[i], Rect(x + 52, 17, 104, 44), 22, Color::white(), true, TextAnchor::MiddleLeft));
    }
    c.push_back(Sprite("field_bg", Rect(6, 144, 528, 676), ImageFill::Sliced));
    const char* chains[] = {"plant_", "fruit_", "tool_", "bake_", "jewel_"};
    const int levels[] = {7, 7, 6, 7, 5};
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 7; ++col) {
            // A step of 74 with cells of 72 leaves gaps of 2. The last cell ends at 528 by 814, so
            // the background shows a border of 6 on every side.
            const Rect cell(12 + col * 74.f, 150 + row * 74.f, 72, 72);
            // Odd sums get the light cell and even ones the dark, which gives a checkerboard.
            c.push_back(Sprite((row + col) % 2 ? "cell" : "cell_dark", cell));
            const int chain = (row * 7 + col) % 5;
            // Levels stay between 1 and the chain's own maximum, so the name stays in the chain's
            // range. Row 2, column 3 gives chain 17 % 5 = 2 and level 1 + 9 % 6 = 4, so tool_4.
            const int level = 1 + (row * 3 + col) % levels[chain];
            c.push_back(Sprite(chains[chain] + std::to_string(level), cell));
        }
    }
    // The popup over the field.
    DrawCommand dim;
    // Has to come after the field and before the panel: it darkens what is already drawn. Being
    // half transparent, it is blended over the whole screen.
    dim.kind = DrawKind::Rect;
    dim.rect = Rect(0, 0, 540, 960);
    dim.color = Color(0, 0, 0, 0.5f);
    c.push_back(dim);
    c.push_back(Sprite("panel", Rect(40, 280, 460, 400), ImageFill::Sliced));
    c.push_back(Sprite("panel_header", Rect(70, 260, 400, 72), ImageFill::Sliced));
    c.push_back(Label("Daily reward 🎁", Rect(70, 260, 400, 66), 30, Color::white(), true));
    c.push_back(Sprite("button_close", Rect(458, 264, 52, 52)));
    c.push_back(Sprite("chest", Rect(210, 350, 120, 120)));
    // Bold tags and emoji inside one sentence make this label need more than one kind of glyph
    // run.
    c.push_back(Label("Come back tomorrow for <b>more</b> coins 🪙 and gems 💎!", Rect(70, 480, 400, 80), 22,
                      Color(0.23f, 0.2f, 0.17f, 1), false));
    c.push_back(Sprite("button_green", Rect(150, 580, 240, 80), ImageFill::Sliced));
    // The box is 8 shorter than the button, so the centred word sits 4 above the button's middle.
    c.push_back(Label("Claim", Rect(150, 580, 240, 72), 32, Color::white(), true));
    return l;
}

void BM_SoftwareFrameFullField(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Renderer renderer;
    renderer.Setup(BRINDLEMOOR_SOURCE_ASSETS);
    const DrawList list = FullField();
    SoftwareDevice device;
    renderer.Render(list, device, 540, 960);  // caches warm, as in every frame after the first
    // Saved before the timed loop, so writing the picture costs the result nothing.
    if (const char* png = std::getenv("BRINDLEMOOR_BENCH_PNG")) device.Target().SavePng(png);
    for (auto _ : state) {
        renderer.Render(list, device, 540, 960);
        benchmark::DoNotOptimize(device.Target().data());
    }
    // 146 for this list: 10 for the top bar, 127 for the field and 9 for the popup with its
    // dimming.
    state.counters["commands"] = static_cast<double>(list.commands.size());
}
BENCHMARK(BM_SoftwareFrameFullField)->Unit(benchmark::kMillisecond);

// The first frame: fonts opened, every sprite, shape and text run made.
void BM_SoftwareFrameFullFieldCold(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    const DrawList list = FullField();
    for (auto _ : state) {
        // Renderer and device are both local to the pass, so no cache survives to the next one,
        // and Setup is timed too.
        Renderer renderer;
        renderer.Setup(BRINDLEMOOR_SOURCE_ASSETS);
        SoftwareDevice device;
        renderer.Render(list, device, 540, 960);
        benchmark::DoNotOptimize(device.Target().data());
    }
}
// A fixed count keeps the library from choosing a larger one for this slow case.
BENCHMARK(BM_SoftwareFrameFullFieldCold)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MeasureText(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Renderer renderer;
    renderer.Setup(BRINDLEMOOR_SOURCE_ASSETS);
    TextStyle style;
    style.fontSize = 24;
    // Tags, emoji, Latin and Cyrillic letters together, so the measuring meets several scripts in
    // one text.
    const std::string text = "Come back tomorrow for <b>more</b> coins 🪙 and gems 💎! Энергия восстанавливается.";
    int i = 0;
    const bool cached = state.range(0) != 0;
    for (auto _ : state) {
        // Uncached: a new wrap width each time forces a fresh layout.
        const float width = cached ? 300.f : 200.f + static_cast<float>(i++ % 100000) * 0.001f;
        // With argument 1 the width stays at 300 and repeats. With argument 0 it climbs from 200
        // in steps of 0.001 and starts again only after 100000 passes.
        benchmark::DoNotOptimize(renderer.Text().Measure(text, style, width));
    }
}
BENCHMARK(BM_MeasureText)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
