// The goals popup and the chest popup over the game scene's screens. Budgets: a whole warm frame
// (input, animation, layout, draw list) drawn by the software back-end within a 60 fps frame
// (16.7 ms) while the goals popup glides between its pages, and while the chest popup presents a
// bundle of three kinds, and while the leaderboard popup's list of 100 rows scrolls (cells reused,
// the pinned row following); a bus event offered to every daily task and achievement allocates
// nothing.
// BRINDLEMOOR_BENCH_PNG=path also writes the frame as a picture, to look at.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <any>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareDevice.h"
#include "game/core/AppEventsController.h"
#include "game/core/ApplicationController.h"
#include "game/core/PrefsManager.h"
#include "game/online/PlayerLeaderboardEntry.h"
#include "game/online/UILeaderboardPage.h"
#include "game/online/UILeaderboardScreen.h"
#include "game/online/UILeaderboardScrollView.h"
#include "game/rewards/AchievementsController.h"
#include "game/rewards/AchievementsScreenUI.h"
#include "game/rewards/RewardModel.h"
#include "game/rewards/UIChestOpenScreen.h"
#include "game/screens/GameScreens.h"
#include "game/screens/ScrollPaginator.h"
#include "game/screens/UITopBarManager.h"
#include "bench/AllocationCounter.h"
#include "bench/BusyFieldScreen.h"
#include "BuildPaths.h"

namespace {

// A runtime in a fresh folder with the game scene's screens, the wallet and the goals switched on.
struct GoalsScreens : bench_screens::BenchRuntime {
    GoalsScreens() : BenchRuntime("brindlemoor-goals-bench-") {
        // An active scene of its own, as the game's "L2_Game": the bus and the goals live there.
        rt->Scenes().RegisterScene("Bench", [](engine::Scene&) {});
        rt->Scenes().LoadScene("Bench");
        engine::GameObject::Create("Root")->AddComponent<game::ApplicationController>()->InitAfterFRC();
        game::PrefsManager::SetBool(game::EPrefsKey::activate_achievements, true);
        game::AchievementsController::Instance()->IsEnableAchievements();
        game::GameScreens::PlaceInScene(rt->Scenes().DontDestroyScene());
        if (auto* bar = game::UITopBarManager::Instance()) bar->Show(true, false);
        Frames(60);
    }
};

template <class T>
T* Loaded() {
    T* p = game::ScreenSingletonSlot<T>::Registered();
    return p && !p->IsResourcesWrapper() ? p : nullptr;
}

// Frames drawn by the software device; `step` runs before each frame (what keeps the screen busy).
// `warmFrames` are drawn (and stepped) before the timed ones, so their counts are of warm frames;
// what the warm-up allocated is `cold_allocs_per_frame`.
template <class Step>
void SoftwareFrames(benchmark::State& state, GoalsScreens& screens, Step step, long warmFrames = 0) {
    engine::Renderer renderer;
    renderer.Setup(BRINDLEMOOR_SOURCE_ASSETS);
    engine::SoftwareDevice device;
    auto& list = screens.rt->Service<engine::DrawList>();
    screens.rt->Frame(1.f / 60.f);
    renderer.Render(list, device, 540, 960);
    if (const char* png = std::getenv("BRINDLEMOOR_BENCH_PNG")) device.Target().SavePng(png);
    long frames = 0;
    if (warmFrames > 0) {
        const long cold = bench_alloc::Count();
        for (; frames < warmFrames; ++frames) {
            step(frames);
            screens.rt->Frame(1.f / 60.f);
            renderer.Render(list, device, 540, 960);
        }
        state.counters["cold_allocs_per_frame"] =
            static_cast<double>(bench_alloc::Count() - cold) / static_cast<double>(warmFrames);
    }
    const long warm = frames;
    const long before = bench_alloc::Count();
    for (auto _ : state) {
        step(frames);
        screens.rt->Frame(1.f / 60.f);
        renderer.Render(list, device, 540, 960);
        benchmark::DoNotOptimize(device.Target().data());
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench_alloc::Count() - before) / static_cast<double>(std::max(1L, frames - warm));
    state.counters["commands"] = static_cast<double>(list.commands.size());
}

void BM_GoalsPopupPageGlide(benchmark::State& state) {
    GoalsScreens screens;
    game::AchievementsScreenUI::Instance()->Show(game::AchievementsScreenUI::EPage::NONE, true, true, true, false);
    screens.Frames(90);
    auto* popup = Loaded<game::AchievementsScreenUI>();
    game::ScrollPaginator* pager = popup ? popup->_scrollPaginator.get() : nullptr;
    if (!pager || pager->PagesCount() < 2) {
        state.SkipWithError("no goals pages");
        return;
    }
    // A glide lasts the pager's animated time; a new one starts to the other page when it ends.
    SoftwareFrames(state, screens, [pager](long) {
        if (!pager->IsGliding()) pager->OpenPage(pager->CurrentPageId() == 0 ? 1 : 0, true, false);
    });
}
BENCHMARK(BM_GoalsPopupPageGlide)->Unit(benchmark::kMillisecond);

void BM_ChestPopupPresenting(benchmark::State& state) {
    GoalsScreens screens;
    auto bundle = std::make_shared<game::RewardModel>(
        "bench", "bench", game::EChestStyle::MAGICAL,
        std::map<game::EInventoryItem, int>{{game::EInventoryItem::COINS, 300}, {game::EInventoryItem::GEM, 5},
                                            {game::EInventoryItem::ENERGY, 30}});
    auto show = [&bundle] { game::UIChestOpenScreen::Instance()->Show(bundle, game::ERewardsReason::DEV, true, false); };
    show();
    screens.Frames(2);
    // Every 3 s (the opening, the lines' flight, the buttons growing) the next request presents.
    SoftwareFrames(state, screens, [&](long frame) {
        if (frame % 180 != 179) return;
        if (auto* popup = Loaded<game::UIChestOpenScreen>()) popup->OnCloseClick();
        show();
    });
}
BENCHMARK(BM_ChestPopupPresenting)->Unit(benchmark::kMillisecond);

// The leaderboard popup with 100 rows and the pinned row; `scroll` flings the list end to end.
void LeaderboardPopupFrames(benchmark::State& state, bool scroll) {
    GoalsScreens screens;
    game::UILeaderboardScreen::Instance()->Show(true, false);
    screens.Frames(60);
    auto* popup = Loaded<game::UILeaderboardScreen>();
    game::UILeaderboardPage* page = popup ? popup->_leaderboardScrollView.get() : nullptr;
    game::UILeaderboardScrollView* list = page ? page->_scrollView.get() : nullptr;
    if (!list || !list->_scroller) {
        state.SkipWithError("no leaderboard list");
        return;
    }
    std::vector<game::PlayerLeaderboardEntry> rows(100);
    for (int i = 0; i < 100; ++i) {
        rows[i].PlayFabId = "bench" + std::to_string(i);
        rows[i].DisplayName = "Player number " + std::to_string(i + 1);
        rows[i].Position = i;
        rows[i].StatValue = 9000 - i * 37;
        rows[i].Profile = game::PlayerProfileModel{rows[i].PlayFabId, rows[i].DisplayName, ""};
    }
    page->OnLoadLeaderboard(rows);
    game::LeaderboardItemData own;
    own.PlayFabId = "bench";
    own.UserName = "You";
    own.Position = 140;
    own.Score = 50;
    page->OnLoadCurrentPlayerStats(own);
    screens.Frames(10);
    // Flung down and up again, end to end, as a thumb would; counted once every row has been in
    // view (one trip down and back at 40 units a frame).
    float direction = 1;
    const float bottom = list->_scroller->content->size().y - list->ViewportSize();
    const long roundTrip = scroll ? static_cast<long>(2 * bottom / 40) + 60 : 0;
    SoftwareFrames(
        state, screens,
        [&](long) {
            if (!scroll) return;
            const float position = list->ScrollPosition();
            if (position <= 1) direction = 1;
            else if (position >= bottom - 1) direction = -1;
            list->_scroller->set_velocity({0, 2400 * direction});
        },
        roundTrip);
    state.counters["cells"] = static_cast<double>(list->Cells().size());
}

void BM_LeaderboardPopupScroll(benchmark::State& state) { LeaderboardPopupFrames(state, true); }
BENCHMARK(BM_LeaderboardPopupScroll)->Unit(benchmark::kMillisecond);

void BM_LeaderboardPopupStill(benchmark::State& state) { LeaderboardPopupFrames(state, false); }
BENCHMARK(BM_LeaderboardPopupStill)->Unit(benchmark::kMillisecond);

void BM_BusEventToEveryTask(benchmark::State& state) {
    GoalsScreens screens;
    auto* goals = game::AchievementsController::Instance();
    const double tasks = static_cast<double>(goals->GetDailyTasks().size() + goals->GetAchievementTasks().size());
    long events = 0;
    const long before = bench_alloc::Count();
    for (auto _ : state) {
        // An event no task counts is offered to every task and taken by none.
        game::AppEventsController::LogAction(game::EAppEvent::RewardWheelSpin, 1);
        ++events;
    }
    state.counters["allocs_per_event"] = static_cast<double>(bench_alloc::Count() - before) / static_cast<double>(events);
    state.counters["tasks"] = tasks;
    // The tasks' own share: the controller's handler alone.
    const std::any data = 1;
    const long mine = bench_alloc::Count();
    for (int i = 0; i < 1000; ++i) goals->OnHappenedActionHandler(game::EAppEvent::RewardWheelSpin, data);
    state.counters["task_allocs_per_event"] = static_cast<double>(bench_alloc::Count() - mine) / 1000.0;
}
BENCHMARK(BM_BusEventToEveryTask)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
