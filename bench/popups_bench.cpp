// The collection and settings popups over the field screen of the shipped default game, drawn by
// the software back-end. Budgets: a whole warm frame (input, animation, layout, draw list, drawing)
// within a 60 fps frame (16.7 ms) with the chain album, a full backpack, the event's rewards popup
// with 20 entries or the events list (its cards' timers running) open; the frame a popup opens in
// (its show and its first frame, the first show's build excluded); the frame a language switch
// re-texts the open settings popup in.
// BRINDLEMOOR_BENCH_PNG=path also writes the first warm frame of an open popup as a picture.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareDevice.h"
#include "game/config/GameConfig.h"
#include "game/core/ApplicationController.h"
#include "game/core/LocalizationManager.h"
#include "game/field/BackpackDataController.h"
#include "game/field/FieldObjectCell.h"
#include "game/field/GameDataController.h"
#include "game/rewards/GameEventsConfig.h"
#include "game/rewards/UIGameEventRewardsScreen.h"
#include "game/rewards/UIGameEventsListScreen.h"
#include "game/screens/FieldScreen.h"
#include "game/screens/GameScreens.h"
#include "game/screens/IScreen.h"
#include "game/screens/ScreenSingletonSlot.h"
#include "game/screens/UIBackpackScreen.h"
#include "game/screens/UIChainsAlbumScreen.h"
#include "game/screens/UISettingsScreen.h"
#include "game/screens/UITopBarManager.h"
#include "bench/BusyFieldScreen.h"
#include "bench/SoftwareFrames.h"
#include "BuildPaths.h"

namespace {

// A runtime in a fresh folder: the shipped default game, its field screen, the game scene's
// screens and the top bar.
struct ShippedGameScreens : bench_screens::BenchRuntime {
    ShippedGameScreens() : BenchRuntime("brindlemoor-popups-bench-") {
        UseBalance(
            game::GameConfig::GetByPath(game::GameConfig::TemplatePath())->MakeConfigForGameMode(game::EGameMode::Default));
        engine::GameObject::Create("Root")->AddComponent<game::ApplicationController>()->InitAfterFRC();
        game::LocalizationManager::Initialize();
        game::GameDataController::InitGameDataWithGameMode(game::EGameMode::Default);
        game::GameScreens::PlaceInScene(rt->Scenes().DontDestroyScene());
        rt->Scenes().RegisterScene("Field", &game::FieldScreen::BuildScene);
        rt->Scenes().LoadScene("Field");
        if (auto* bar = game::UITopBarManager::Instance()) bar->Show(true, false);
        Frames(60);
    }
    // Every object id of the shipped objects table, in table order.
    std::vector<std::string> ObjectIds(size_t most) const {
        std::vector<std::string> out;
        for (const auto& row : bundle->ObjectsConfig().ObjectItems())
            if (out.size() < most && !row.Id.empty()) out.push_back(row.Id);
        return out;
    }
};

template <class T>
T* Loaded() {
    T* p = game::ScreenSingletonSlot<T>::Registered();
    return p && !p->IsResourcesWrapper() ? p : nullptr;
}

struct Drawing {
    engine::Renderer renderer;
    engine::SoftwareDevice device;
    Drawing() { renderer.Setup(BRINDLEMOOR_SOURCE_ASSETS); }
    void Frame(ShippedGameScreens& screens) {
        screens.rt->Frame(1.f / 60.f);
        renderer.Render(screens.rt->Service<engine::DrawList>(), device, 540, 960);
        benchmark::DoNotOptimize(device.Target().data());
    }
};

// Warm frames with the popup `open` showed (after its opening).
void PopupFrames(benchmark::State& state, ShippedGameScreens& screens, const std::function<bool()>& open) {
    if (!open()) {
        state.SkipWithError("the popup did not open");
        return;
    }
    screens.Frames(90);
    bench_screens::SoftwareFrames(state, *screens.rt);
}

bool OpenAlbum() {
    game::UIChainsAlbumScreen::Open(true, false);
    return game::UIChainsAlbumScreen::Instance() != nullptr;
}

bool OpenFullBackpack(ShippedGameScreens& screens) {
    auto* backpack = game::GameDataController::BackpackDataController();
    if (!backpack) return false;
    const auto ids = screens.ObjectIds(200);
    for (size_t i = 0; backpack->CanAddObject() && i < ids.size(); ++i) {
        const auto* row = screens.bundle->ObjectsConfig().GetObjectItemById(ids[i]);
        if (row && !row->IsGen) backpack->AddObject(std::make_shared<game::FieldObjectCell>(row, std::pair{-1, -1}));
    }
    if (backpack->CanAddObject()) return false;
    game::UIBackpackScreen::Open(true, false);
    return true;
}

bool OpenTwentyRewards(ShippedGameScreens& screens) {
    auto* events = game::GameEventsConfig::Instance();
    if (!events) return false;
    for (const auto& id : screens.ObjectIds(20)) events->Rewards()[id] = 3;
    if (events->Rewards().size() < 20) return false;
    game::UIGameEventRewardsScreen::Open(true, true, false);
    return true;
}

bool OpenEventsList() {
    game::UIGameEventsListScreen::Open(true, false);
    return game::UIGameEventsListScreen::Instance() != nullptr;
}

void BM_PopupOpenFrame(benchmark::State& state) {
    ShippedGameScreens screens;
    // 0: the album, 1: the events list, 2: the settings.
    const int which = static_cast<int>(state.range(0));
    auto show = [which] {
        if (which == 0) game::UIChainsAlbumScreen::Open(true, false);
        if (which == 1) game::UIGameEventsListScreen::Open(true, false);
        if (which == 2) game::UISettingsScreen::Instance()->Show(true, false);
    };
    auto hide = [which] {
        game::IScreen* popup = which == 0   ? static_cast<game::IScreen*>(Loaded<game::UIChainsAlbumScreen>())
                               : which == 1 ? static_cast<game::IScreen*>(Loaded<game::UIGameEventsListScreen>())
                                            : static_cast<game::IScreen*>(Loaded<game::UISettingsScreen>());
        if (popup) popup->Hide(false, true);
    };
    Drawing drawing;
    show();  // the first show builds the popup from its template
    screens.Frames(60);
    hide();
    screens.Frames(2);
    for (auto _ : state) {
        show();
        drawing.Frame(screens);
        state.PauseTiming();
        screens.Frames(40);
        hide();
        screens.Frames(2);
        state.ResumeTiming();
    }
    state.SetLabel(which == 0 ? "album" : which == 1 ? "events list" : "settings");
}
BENCHMARK(BM_PopupOpenFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_AlbumOpen(benchmark::State& state) {
    ShippedGameScreens screens;
    PopupFrames(state, screens, OpenAlbum);
}
BENCHMARK(BM_AlbumOpen)->Unit(benchmark::kMillisecond);

void BM_FullBackpackOpen(benchmark::State& state) {
    ShippedGameScreens screens;
    PopupFrames(state, screens, [&] { return OpenFullBackpack(screens); });
}
BENCHMARK(BM_FullBackpackOpen)->Unit(benchmark::kMillisecond);

void BM_EventRewardsOfTwentyOpen(benchmark::State& state) {
    ShippedGameScreens screens;
    PopupFrames(state, screens, [&] { return OpenTwentyRewards(screens); });
}
BENCHMARK(BM_EventRewardsOfTwentyOpen)->Unit(benchmark::kMillisecond);

void BM_EventsListOpen(benchmark::State& state) {
    ShippedGameScreens screens;
    PopupFrames(state, screens, OpenEventsList);
}
BENCHMARK(BM_EventsListOpen)->Unit(benchmark::kMillisecond);

// The frame in which the language changes under the open settings popup (English and Russian in turn).
void BM_LanguageSwitchFrame(benchmark::State& state) {
    ShippedGameScreens screens;
    game::UISettingsScreen::Instance()->Show(true, false);
    screens.Frames(60);
    Drawing drawing;
    bool russian = false;
    for (auto _ : state) {
        russian = !russian;
        game::LocalizationManager::SetLanguage(russian ? game::ELanguage::Russian : game::ELanguage::English);
        drawing.Frame(screens);
    }
}
BENCHMARK(BM_LanguageSwitchFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
