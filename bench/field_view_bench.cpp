// The field screen with 63 busy cells. Budgets: a layout pass plus a hit-test and the nearest-anchor
// search of one pointer position under 100 us; a whole warm frame of the screen (input, layout, draw
// list) drawn by the software back-end within a 60 fps frame (16.7 ms), with its allocation count,
// also with the top bar and the quests popup open over the field.
// BRINDLEMOOR_BENCH_PNG=path also writes the frame as a picture, to look at.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareDevice.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/config/FieldSize.h"
#include "game/field/FieldObjectCell.h"
#include "game/field/GameDataController.h"
#include "game/field/GameFieldDataController.h"
#include "game/field/UIFieldController.h"
#include "game/rewards/UIAllQuestsScreen.h"
#include "game/screens/FieldScreen.h"
#include "game/screens/GameScreens.h"
#include "game/screens/UITopBarManager.h"
#include "bench/AllocationCounter.h"
#include "tests/game/field/FieldFixture.h"
#include "BuildPaths.h"


namespace {

// A runtime in a fresh folder with the field screen open over a full field of mixed objects.
struct BusyScreen {
    std::string dir;
    std::unique_ptr<engine::Runtime> rt;
    std::shared_ptr<game::GameConfigModel> bundle = field_test::MakeBundle();
    game::FieldScreen* screen = nullptr;

    explicit BusyScreen(bool withPopup = false) {
        engine::Log::SetConsoleEnabled(false);
        dir = (std::filesystem::temp_directory_path() / ("brindlemoor-field-view-bench-" + std::to_string(::getpid())))
                  .string();
        std::filesystem::create_directories(dir);
        engine::RuntimeOptions options;
        options.dataDir = dir;
        options.assetsDir = BRINDLEMOOR_SOURCE_ASSETS;
        rt = std::make_unique<engine::Runtime>(options);
        engine::InstallTextMeasurer(*rt);
        engine::InstallSpriteSizes(*rt);
        game::GameDataController::SetConfigProvider(
            [this](game::EGameMode) -> std::shared_ptr<const game::GameConfigModel> { return bundle; });
        game::GameDataController::InitGameDataWithGameMode(game::EGameMode::Default);
        auto* store = game::GameDataController::GameFieldDataController();
        store->LastActiveDate = rt->Clock().NowLocal();
        const char* kinds[] = {"wood01", "wood02", "toolbox01", "chest01", "booster01", "coins03", "feeder01"};
        const auto& objects = bundle->ObjectsConfig();
        for (int i = 0; i < game::FieldSize::Slots; ++i) {
            auto cell =
                std::make_shared<game::FieldObjectCell>(objects.GetObjectItemById(kinds[i % 7]),
                                                        std::pair{game::FieldSize::Column(i), game::FieldSize::Row(i)});
            store->TryAddObjectOnField(cell, {game::FieldSize::Column(i), game::FieldSize::Row(i)});
            if (i % 9 == 4) cell->Active = false;
        }
        if (withPopup) game::GameScreens::PlaceInScene(rt->Scenes().DontDestroyScene());
        rt->Scenes().RegisterScene("Field", &game::FieldScreen::BuildScene);
        rt->Scenes().LoadScene("Field");
        for (int i = 0; i < 60; ++i) rt->Frame(1.f / 60.f);  // appear animations done
        screen = game::FieldScreen::Instance();
        if (!withPopup) return;
        if (auto* bar = game::UITopBarManager::Instance()) bar->Show(true, false);
        if (auto* popup = game::UIAllQuestsScreen::Instance()) popup->Show(game::EUpgradeItem::None, true, false);
        for (int i = 0; i < 60; ++i) rt->Frame(1.f / 60.f);  // the popup's opening done
    }
    ~BusyScreen() {
        rt.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

void BM_FieldLayoutAndHitTest(benchmark::State& state) {
    BusyScreen busy;
    if (!busy.screen || !busy.screen->FieldView()) {
        state.SkipWithError("no field screen");
        return;
    }
    auto* registry = engine::CanvasUpdateRegistry::Find();
    auto* view = busy.screen->FieldView();
    int slot = 0;
    const engine::Vector2 home = busy.screen->Board()->anchoredPosition();
    for (auto _ : state) {
        engine::Vector2 point;
        busy.screen->CellScreenPoint(game::FieldSize::Column(slot), game::FieldSize::Row(slot) % game::FieldSize::Rows,
                                     point);
        ++slot;
        // The board moved (a safe-area change, a banner): everything is laid out again.
        busy.screen->Board()->set_anchoredPosition(home + engine::Vector2{(slot & 1) ? 0.5f : 0.f, 0});
        registry->PerformLayout();
        engine::RaycastResult hit;
        engine::GraphicRaycaster::Raycast(point, hit);
        engine::Vector3 world;
        engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(view->CanvasRect(), point, world);
        benchmark::DoNotOptimize(view->FindNearestCells(world));
        benchmark::DoNotOptimize(hit.gameObject.get());
    }
}
BENCHMARK(BM_FieldLayoutAndHitTest)->Unit(benchmark::kMicrosecond);

void BM_FieldScreenSoftwareFrame(benchmark::State& state) {
    BusyScreen busy(state.range(0) != 0);
    if (!busy.screen) {
        state.SkipWithError("no field screen");
        return;
    }
    engine::Renderer renderer;
    renderer.Setup(BRINDLEMOOR_SOURCE_ASSETS);
    engine::SoftwareDevice device;
    auto& list = busy.rt->Service<engine::DrawList>();
    busy.rt->Frame(1.f / 60.f);
    renderer.Render(list, device, 540, 960);  // caches warm, as in every frame after the first
    if (const char* png = std::getenv("BRINDLEMOOR_BENCH_PNG")) device.Target().SavePng(png);
    long frames = 0;
    const long before = bench_alloc::Count();
    for (auto _ : state) {
        busy.rt->Frame(1.f / 60.f);
        renderer.Render(list, device, 540, 960);
        benchmark::DoNotOptimize(device.Target().data());
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(bench_alloc::Count() - before) / static_cast<double>(frames);
    state.counters["commands"] = static_cast<double>(list.commands.size());
}
// 0: the field alone; 1: with the top bar and the quests popup over it.
BENCHMARK(BM_FieldScreenSoftwareFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
