// Quest re-evaluation after a merge: five location quests and the active side quests counted over
// a busy field. Budget: under 50 us per UpdateQuestState.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/config/FieldSize.h"
#include "tests/game/field/QuestDataFixture.h"
#include "BuildPaths.h"

namespace {

// Times one quest re-evaluation on a world that is built once per run, outside the timed loop.
// BusyQuests starts a runtime, fills the field store, loads location and quest progress from small
// JSON texts, then hands the quests raw pointers to the store, the location and the bundle. The
// benchmark clears the marks and re-evaluates on each pass. Members are destroyed in reverse
// order, so the quests go first and the bundle and runtime last.
struct BusyQuests {
    std::unique_ptr<engine::Runtime> runtime;
    std::shared_ptr<game::GameConfigModel> bundle = quest_test::MakeQuestBundle();
    game::GameFieldDataController store;
    game::LocationDataController location;
    game::QuestDataController quests;

    BusyQuests() {
        engine::Log::SetConsoleEnabled(false);
        engine::RuntimeOptions options;
        options.assetsDir = BRINDLEMOOR_SOURCE_ASSETS;
        runtime = std::make_unique<engine::Runtime>(options);
        // Written before Initialize, so the value is already in the prefs when the controller
        // starts.
        game::PrefsManager::SetString(game::EPrefsKey::remote_configs, R"({"enable_sidequests":"true"})");
        game::RemoteConfigController::Initialize();
        store.Initialize(nullptr, {}, false, bundle.get());
        // All but three slots busy; the quests' objects are scattered among generators and chests.
        const char* kinds[] = {"toolbox01", "chest01", "wood01", "booster01", "feeder02", "wood02", "auto01"};
        // With 63 slots this places 60 objects: the first four kinds appear nine times, the other
        // three eight times.
        for (int i = 0; i < game::FieldSize::Slots - 3; ++i) {
            auto cell =
                std::make_shared<game::FieldObjectCell>(bundle->ObjectsConfig().GetObjectItemById(kinds[i % 7]),
                                                        std::pair{game::FieldSize::Column(i), game::FieldSize::Row(i)});
            store.TryAddObjectOnField(cell, {game::FieldSize::Column(i), game::FieldSize::Row(i)});
        }
        auto ld = game::LocationDataSaveModel::FromJson(
            nlohmann::json::parse(R"({"bcls":{"li":1,"up":{"items":[1,2,1,3,2]}}})"));
        location.Initialize(&ld, game::EGameMode::Default);
        auto qd = game::QuestDataSaveModel::FromJson(nlohmann::json::parse(R"({"cq":["side1","L1_s0_l0"]})"));
        // Comes last because it takes the filled store and the loaded location.
        quests.Initialize(&qd, &store, nullptr, &location, bundle.get());
    }
    ~BusyQuests() {
        // Runs while the bundle and the runtime still exist, since members are destroyed only
        // after this body.
        store.ClearField();
        store.Unsubscribe();
    }
};

void BM_UpdateQuestState(benchmark::State& state) {
    BusyQuests world;
    for (auto _ : state) {
        // No pass starts with marks left by an earlier one. The call sits inside the timed loop,
        // so its cost is part of the result.
        world.store.ClearMarks();
        world.quests.UpdateQuestState();
        benchmark::DoNotOptimize(world.quests.CanCompleteQuestsCount());
    }
    // Read after the loop, so the counters describe the last pass and add nothing to the time.
    state.counters["location_ready"] = world.quests.LocationQuestsCanCompleteCount();
    state.counters["side_active"] = static_cast<double>(world.quests.ActiveSideQuests().size());
    state.counters["evaluated"] = static_cast<double>(world.quests.ActiveQuests().size());
}
BENCHMARK(BM_UpdateQuestState)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
