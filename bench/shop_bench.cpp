// The shop. Budgets: a sale and special-offer generation under 50 us; one purchase's fulfilment (the
// grant, the game state and the ledger row in one prefs transaction on the SQLite store) under 2 ms;
// a whole warm frame with the objects shop open over the busy field screen, drawn by the software
// back-end, within a 60 fps frame (16.7 ms).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "game/core/ApplicationController.h"
#include "game/core/PrefsManager.h"
#include "game/core/PrefsTransactionScope.h"
#include "game/field/GameDataController.h"
#include "game/rewards/RewardsController.h"
#include "game/shop/InAppPurchasesManager.h"
#include "game/shop/ShopDataController.h"
#include "game/shop/UIObjectsShopScreen.h"
#include "game/screens/EScreenState.h"
#include "bench/BusyFieldScreen.h"
#include "bench/SoftwareFrames.h"
#include "BuildPaths.h"

namespace {

// A runtime on a file database in a temporary folder, the shipped configuration, the default mode
// loaded and the wallet made.
struct ShopGame {
    std::string dir;
    std::unique_ptr<engine::Runtime> rt;

    ShopGame() {
        engine::Log::SetConsoleEnabled(false);
        std::string templ = (std::filesystem::temp_directory_path() / "shop-bench-XXXXXX").string();
        if (!mkdtemp(templ.data())) throw std::runtime_error("cannot make a temporary folder");
        dir = templ;
        engine::RuntimeOptions options;
        options.assetsDir = BRINDLEMOOR_SOURCE_ASSETS;
        options.dataDir = dir;
        rt = std::make_unique<engine::Runtime>(options);
        rt->SetPrefs(engine::SqlitePrefsStore::OpenOrFallback(dir));
        rt->SetClock(std::make_unique<engine::TestClock>());
        game::GameDataController::InitGameDataWithGameMode(game::EGameMode::Default);
        engine::GameObject::Create("Root")->AddComponent<game::ApplicationController>()->InitAfterFRC();
        game::RewardsController::Initialize();
    }
    ~ShopGame() {
        rt.reset();
        std::filesystem::remove_all(dir);
    }
};

void BM_SaleAndOfferGeneration(benchmark::State& state) {
    ShopGame game;
    auto* shop = game::GameDataController::ShopDataController();
    for (auto _ : state) {
        shop->GenerateSaleItems();
        shop->GenerateSpecialOffers();
        benchmark::DoNotOptimize(shop->ShopSaleItems());
    }
}
BENCHMARK(BM_SaleAndOfferGeneration)->Unit(benchmark::kMicrosecond);

void BM_PurchaseFulfilment(benchmark::State& state) {
    ShopGame game;
    auto* store = game::InAppPurchasesManager::Instance();
    platform::StoreProduct product;
    product.id = product.storeSpecificId = "brindlemoor.gem1";
    int n = 0;
    for (auto _ : state) {
        product.transactionId = "B" + std::to_string(++n);
        store->ProcessPurchase(product);
    }
}
BENCHMARK(BM_PurchaseFulfilment)->Unit(benchmark::kMicrosecond);

// The fulfilment's parts, to tell where its time goes: the game-state text it writes, and one
// committed transaction (the file sync) with that text alone and with one small value.
void BM_FulfilmentStateText(benchmark::State& state) {
    ShopGame game;
    for (auto _ : state)
        for (game::GameDataController* root : game::GameDataController::LoadedControllers())
            benchmark::DoNotOptimize(game::GameDataController::GetCurrentStateSaveString(root));
}
BENCHMARK(BM_FulfilmentStateText)->Unit(benchmark::kMicrosecond);

void BM_FulfilmentCommitStateText(benchmark::State& state) {
    ShopGame game;
    const std::string text =
        game::GameDataController::GetCurrentStateSaveString(game::GameDataController::DefaultDataController());
    for (auto _ : state) {
        game::PrefsTransactionScope scope;
        game::GameDataController::SaveData(text, game::EGameMode::Default);
        benchmark::DoNotOptimize(scope.Commit());
    }
    state.counters["stateBytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_FulfilmentCommitStateText)->Unit(benchmark::kMicrosecond);

void BM_CommitOneValue(benchmark::State& state) {
    ShopGame game;
    int n = 0;
    for (auto _ : state) {
        game::PrefsTransactionScope scope;
        game::PrefsManager::SetInt(game::EPrefsKey::energy_coin_used, ++n);
        benchmark::DoNotOptimize(scope.Commit());
    }
}
BENCHMARK(BM_CommitOneValue)->Unit(benchmark::kMicrosecond);

// The shipped balance, so the sale, the boxes, the promotions and the carousel show real objects;
// the carousel turns its pages during the run.
void BM_ObjectsShopFrame(benchmark::State& state) {
    bench_screens::BusyFieldScreen busy(true, bench_screens::BusyFieldScreen::Balance::Shipped);
    if (auto* popup = game::UIAllQuestsScreen::Instance()) popup->Hide(false, true);
    game::UIObjectsShopScreen::Show(game::EShopReason::dev, game::EShopReason::dev, true, false);
    for (int i = 0; i < 90; ++i) busy.rt->Frame(1.f / 60.f);  // the popup's opening done
    auto* shop = game::UIObjectsShopScreen::Instance();
    if (!shop || shop->ScreenState() != game::EScreenState::OPEN) {
        state.SkipWithError("the objects shop did not open");
        return;
    }
    bench_screens::SoftwareFrames(state, *busy.rt);
}
BENCHMARK(BM_ObjectsShopFrame)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
