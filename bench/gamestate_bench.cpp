// Saving and loading the game state. Budgets: saving every loaded mode (the default game and an
// event, both fields full) under 1 ms on the caller's thread, and faster than the naive way measured
// in the same run (the whole state rewritten to a temporary file, synced and renamed over the old
// one; the `x_naive` counter is the ratio); loading one mode's document under 1 ms.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "game/config/FieldSize.h"
#include "game/field/BackpackDataController.h"
#include "game/field/GameDataController.h"
#include "game/field/GameFieldDataController.h"
#include "game/field/RewardQueueDataController.h"
#include "tests/game/field/FieldFixture.h"
#include "BuildPaths.h"

namespace {

// A runtime on a file database in a temporary folder, with a hand-set clock and both modes loaded
// on full fields.
struct LoadedGame {
    std::string dir;
    std::unique_ptr<engine::Runtime> rt;
    engine::TestClock* clock = nullptr;
    std::shared_ptr<game::GameConfigModel> bundle = field_test::MakeBundle();

    LoadedGame() {
        engine::Log::SetConsoleEnabled(false);
        std::string templ = (std::filesystem::temp_directory_path() / "gamestate-bench-XXXXXX").string();
        if (!mkdtemp(templ.data())) throw std::runtime_error("cannot make a temporary folder");
        dir = templ;
        engine::RuntimeOptions options;
        options.assetsDir = BRINDLEMOOR_SOURCE_ASSETS;
        options.dataDir = dir;
        rt = std::make_unique<engine::Runtime>(options);
        rt->SetPrefs(engine::SqlitePrefsStore::OpenOrFallback(dir));
        auto c = std::make_unique<engine::TestClock>();
        clock = c.get();
        rt->SetClock(std::move(c));
        game::GameDataController::SetConfigProvider([b = bundle](game::EGameMode) { return b; });
        for (auto mode : {game::EGameMode::Default, game::EGameMode::VoraZadever}) {
            game::GameDataController::InitGameDataWithGameMode(mode);
            Fill(*game::GameDataController::GameFieldDataController());
            game::GameDataController::RewardQueueDataController()->AddRewardObjects({"wood01", "wood02", "chest01"});
        }
    }
    ~LoadedGame() {
        rt.reset();
        std::filesystem::remove_all(dir);
    }
    void Fill(game::GameFieldDataController& store) {
        const char* kinds[] = {"toolbox01", "chest01", "booster01", "wood02", "feeder01", "wood01"};
        const auto& objects = bundle->ObjectsConfig();
        for (int i = 0; i < game::FieldSize::Slots; ++i) {
            if (!store.IsCellFreeAtIndex(game::FieldSize::Column(i), game::FieldSize::Row(i))) continue;
            auto cell =
                std::make_shared<game::FieldObjectCell>(objects.GetObjectItemById(kinds[i % 6]),
                                                        std::pair{game::FieldSize::Column(i), game::FieldSize::Row(i)});
            if (i % 6 == 0) cell->ReloadingLeftTime = 42.5f;
            store.TryAddObjectOnField(cell, {game::FieldSize::Column(i), game::FieldSize::Row(i)});
        }
    }
};

using Clock = std::chrono::steady_clock;

// The naive way: every loaded mode serialised into one document, written to a temporary file,
// synced and renamed over the old one. Answers the mean time of `runs` saves.
double NaiveSaveSeconds(const std::string& dir, int runs) {
    const std::string temp = dir + "/game_save.json.tmp";
    const std::string target = dir + "/game_save.json";
    double total = 0;
    for (int run = 0; run < runs; ++run) {
        const auto start = Clock::now();
        std::string document = "{";
        for (auto* root : game::GameDataController::LoadedControllers()) {
            if (document.size() > 1) document += ",";
            document += game::GameDataController::GetCurrentStateSaveString(root);
        }
        document += "}";
        int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) throw std::runtime_error("cannot write the naive save");
        for (size_t done = 0; done < document.size();) {
            ssize_t n = write(fd, document.data() + done, document.size() - done);
            if (n <= 0) throw std::runtime_error("cannot write the naive save");
            done += static_cast<size_t>(n);
        }
        if (fsync(fd) != 0 || close(fd) != 0 || rename(temp.c_str(), target.c_str()) != 0)
            throw std::runtime_error("cannot finish the naive save");
        total += std::chrono::duration<double>(Clock::now() - start).count();
    }
    return total / runs;
}

// The throttled save past its interval: the events' state and both documents written through; the
// sync is the background writer's.
void BM_GameStateSave(benchmark::State& state) {
    LoadedGame game;
    double total = 0;
    for (auto _ : state) {
        game.clock->Advance(engine::TimeSpan::FromSeconds(11));
        const auto start = Clock::now();
        game::GameDataController::SaveData(false);
        total += std::chrono::duration<double>(Clock::now() - start).count();
    }
    state.counters["bytes_default"] =
        static_cast<double>(game::GameDataController::GetSaveString(game::EGameMode::Default).size());
    const double naive = NaiveSaveSeconds(game.dir, 20);
    state.counters["naive_us"] = naive * 1e6;
    state.counters["x_naive"] = naive / (total / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_GameStateSave)->Name("save")->Unit(benchmark::kMicrosecond);

// One mode built from its stored document: read, parse, validate and every part initialised.
void BM_GameStateLoad(benchmark::State& state) {
    LoadedGame game;
    game.clock->Advance(engine::TimeSpan::FromSeconds(11));
    game::GameDataController::SaveData(false);
    for (auto _ : state) {
        auto root = std::make_unique<game::GameDataController>();
        root->Initialize(game::EGameMode::Default);
        benchmark::DoNotOptimize(root->InstanceGameFieldDataController()->CountActiveObjects());
        state.PauseTiming();
        root->Dispose();
        root.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GameStateLoad)->Name("load")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
