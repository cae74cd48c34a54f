// One analytics event built (with the global parameters of a player who has a wallet), dispatched
// and written by the event back-end as a JSON line (the buffer goes to the file every 256 lines).
// Budget: under 20 µs per event.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "game/core/ApplicationController.h"
#include "game/online/AnalyticsController.h"
#include "game/online/AnalyticsManager.h"
#include "BuildPaths.h"

namespace {

struct World {
    std::string dir;
    std::unique_ptr<engine::Runtime> runtime;
    game::PlayerDataController* wallet = nullptr;

    explicit World(bool fileDatabase) {
        engine::Log::SetConsoleEnabled(false);
        std::string templ = (std::filesystem::temp_directory_path() / "analytics-bench-XXXXXX").string();
        if (!mkdtemp(templ.data())) throw std::runtime_error("cannot make a temporary folder");
        dir = templ;
        engine::RuntimeOptions o;
        o.dataDir = dir;
        o.assetsDir = BRINDLEMOOR_SOURCE_ASSETS;
        runtime = std::make_unique<engine::Runtime>(o);
        if (fileDatabase) runtime->SetPrefs(engine::SqlitePrefsStore::OpenOrFallback(dir));
        auto* manager = game::AnalyticsManager::PlaceInScene(runtime->Scenes().DontDestroyScene());
        manager->Initialize();
        auto* app = engine::GameObject::Create("ApplicationController")->AddComponent<game::ApplicationController>();
        app->InitAfterFRC();
        wallet = game::ApplicationController::PlayerDataController_();
        for (int i = 0; i < 5; ++i) runtime->Frame(1.f / 60.f);
    }
    ~World() {
        runtime.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

void BM_CurrencyEvent(benchmark::State& state) {
    World world(state.range(0) != 0);
    for (auto _ : state)
        game::AnalyticsController::TrackSoftCurrency(5, game::ERewardsReason::OBJECT_SELL, "obj_12",
                                                     game::EAnalyticsFlags::AppMetrica);
}
BENCHMARK(BM_CurrencyEvent)->Arg(0)->Arg(1)->ArgName("file_prefs");

void BM_LootboxEvent(benchmark::State& state) {
    World world(true);
    for (auto _ : state)
        game::AnalyticsController::TrackLootboxAction(game::EObjectAction::open, "gen_01", 3, 1.5f,
                                                      game::EObtainType::merge, false, game::EAnalyticsFlags::AppMetrica);
}
BENCHMARK(BM_LootboxEvent);

// A coin change end to end: the balance written through, the bus posts and the currency event.
void BM_WalletCoinChange(benchmark::State& state) {
    World world(true);
    int sign = 1;
    for (auto _ : state) {
        world.wallet->ChangeCoinsCount(sign, false, false, game::ERewardsReason::OBJECT_SELL, "obj_12");
        sign = -sign;
    }
}
BENCHMARK(BM_WalletCoinChange);

}  // namespace

BENCHMARK_MAIN();
