// The dialogues. Budgets: a frame of the location with a 160-character page typing on the shared
// panel, drawn by the software back-end, within a 60 fps frame (16.7 ms), with the allocations per
// frame ("dialogue typing frame"); a type's first line, its panel made from the template, under 2 ms
// ("first line of a type": the call and the frame after it).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareDevice.h"
#include "game/field/GameDataController.h"
#include "game/locations/LocationDataController.h"
#include "game/locations/LocationScreenManager.h"
#include "game/locations/NarrativeController.h"
#include "game/locations/NarrativeUI.h"
#include "game/screens/GameScreens.h"
#include "game/screens/ScreenBuild.h"
#include "bench/BusyFieldScreen.h"
#include "tests/game/field/FieldFixture.h"
#include "AllocationCounter.h"
#include "BuildPaths.h"

namespace {

// 160 characters: a page as long as the lines may be.
const std::string kPage =
    "The mill grinds again! Jane is painting up on Orchard Hill, and the apples are waiting. Let's see "
    "what we can do there before the first frost comes, shall we? Go!";

struct DialogueScreen : bench_screens::LocationSceneScreen {
    DialogueScreen() : LocationSceneScreen("brindlemoor-bench-dialogue-") {}
};

void StartPage() {
    game::NarrativeController::Instance()->ShowLocationNarrative(
        game::ENarrativeType::L2Tom1, game::ENarrativeCharacter::Tom, game::ELocalizationItem::NONE, kPage, 2, true, false,
        {}, game::ENarrativeShowSide::FROM_LEFT);
}

void BM_DialogueTypingFrame(benchmark::State& state) {
    DialogueScreen screen;
    if (!screen.view || !game::NarrativeUI::Instance()) {
        state.SkipWithError("no location view or overlay");
        return;
    }
    engine::Renderer renderer;
    renderer.Setup(BRINDLEMOOR_SOURCE_ASSETS);
    engine::SoftwareDevice device;
    auto& list = screen.rt->Service<engine::DrawList>();
    game::NarrativeUI* overlay = game::NarrativeUI::Instance();
    StartPage();
    screen.Frames(75);  // past the backdrop and the slide: the page types
    // The renderer's first frame makes every picture of the screen; a frame of typing only the text's.
    renderer.Render(list, device, 540, 960);
    long frames = 0;
    long allocations = 0;
    long renderAllocations = 0;  // of those, the renderer's
    long typingFrames = 0;
    for (auto _ : state) {
        if (!overlay->IsTyping()) {
            state.PauseTiming();
            game::NarrativeController::Instance()->HideNarrativeCharacter({}, false, false);
            screen.Frames(60);
            StartPage();
            screen.Frames(75);
            state.ResumeTiming();
        }
        const long before = bench_alloc::Count();
        screen.rt->Frame(1.f / 60.f);
        const long afterFrame = bench_alloc::Count();
        renderer.Render(list, device, 540, 960);
        allocations += bench_alloc::Count() - before;
        renderAllocations += bench_alloc::Count() - afterFrame;
        ++frames;
        typingFrames += overlay->IsTyping();
        benchmark::DoNotOptimize(device.Target().data());
    }
    if (const char* png = std::getenv("BRINDLEMOOR_BENCH_PNG")) device.Target().SavePng(png);
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
    state.counters["render_allocs_per_frame"] =
        frames ? static_cast<double>(renderAllocations) / static_cast<double>(frames) : 0;
    state.counters["typing_share"] = frames ? static_cast<double>(typingFrames) / static_cast<double>(frames) : 0;
    state.counters["commands"] = static_cast<double>(list.commands.size());
}
BENCHMARK(BM_DialogueTypingFrame)->Name("dialogue typing frame")->Unit(benchmark::kMillisecond);

// One iteration: a fresh overlay (not timed), then Mars's first line, whose panel is made from its
// template, and the frame after it.
void BM_FirstLineOfAType(benchmark::State& state) {
    DialogueScreen screen;
    engine::Scene& scene = screen.rt->Scenes().DontDestroyScene();
    if (auto* first = game::NarrativeUI::Instance()) engine::GameObject::DestroyImmediate(first->gameObject());
    for (auto _ : state) {
        state.PauseTiming();
        engine::GameObject* root = game::ScreenBuild::CanvasRoot("NarrativeUIBench", scene, game::NarrativeUI::SortOrder);
        game::NarrativeUI::Build(root);
        root->SetActive(true);
        screen.Frames(1);
        state.ResumeTiming();
        game::NarrativeController::Instance()->ShowL1Dog1();
        screen.rt->Frame(1.f / 60.f);
        state.PauseTiming();
        engine::GameObject::DestroyImmediate(root);
        screen.Frames(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstLineOfAType)->Name("first line of a type")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
