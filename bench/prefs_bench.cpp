// Prefs on a file database: every set is written through (its own transaction), so a set costs a
// WAL append; the sync runs on the background writer. Budgets: under 50 µs per write-through set,
// under 5 µs per Save() call on the caller's thread, a requested sync on disk within 1 s.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PrefsTransaction.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "game/core/PrefsManager.h"

namespace {

// A temporary data folder with its own prefs database, removed afterwards.
struct TempPrefs {
    std::string dir;
    std::unique_ptr<engine::IPrefsStore> store;

    TempPrefs() {
        engine::Log::SetConsoleEnabled(false);
        std::string templ = (std::filesystem::temp_directory_path() / "prefs-bench-XXXXXX").string();
        if (!mkdtemp(templ.data())) throw std::runtime_error("cannot make a temporary folder");
        dir = templ;
        store = engine::SqlitePrefsStore::OpenOrFallback(dir);
        if (!dynamic_cast<engine::SqlitePrefsStore*>(store.get())) throw std::runtime_error("no file database");
    }
    ~TempPrefs() {
        store.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

void BM_SetInt(benchmark::State& state) {
    TempPrefs prefs;
    int i = 0;
    for (auto _ : state) prefs.store->SetInt("_coins", ++i);
}
BENCHMARK(BM_SetInt);

// Many keys, as the game's counters and flags spread over the table.
void BM_SetIntManyKeys(benchmark::State& state) {
    TempPrefs prefs;
    std::vector<std::string> keys;
    for (int k = 0; k < 200; ++k) keys.push_back("_ETutorialStepStep" + std::to_string(k));
    size_t i = 0;
    for (auto _ : state) {
        prefs.store->SetInt(keys[i % keys.size()], static_cast<int>(i));
        ++i;
    }
}
BENCHMARK(BM_SetIntManyKeys);

void BM_SetString(benchmark::State& state) {
    TempPrefs prefs;
    // SQLite skips pages whose bytes did not change, so every write changes the whole text.
    std::string text(static_cast<size_t>(state.range(0)), 'x');
    char c = 'a';
    for (auto _ : state) {
        c = c == 'z' ? 'a' : static_cast<char>(c + 1);
        std::fill(text.begin(), text.end(), c);
        prefs.store->SetString("_game_save_data", text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_SetString)->Arg(32)->Arg(4096)->Arg(65536);

void BM_GetInt(benchmark::State& state) {
    TempPrefs prefs;
    for (int k = 0; k < 200; ++k) prefs.store->SetInt("_key" + std::to_string(k), k);
    prefs.store->SetInt("_coins", 123);
    for (auto _ : state) benchmark::DoNotOptimize(prefs.store->GetInt("_coins", 0));
}
BENCHMARK(BM_GetInt);

// The game's path: key text from the enumeration, the write, the change event.
void BM_PrefsManagerSetInt(benchmark::State& state) {
    TempPrefs prefs;  // outlives the runtime, which closes the database
    engine::Runtime runtime;
    runtime.SetPrefs(std::move(prefs.store));
    int i = 0;
    for (auto _ : state) game::PrefsManager::SetInt(game::EPrefsKey::coins, ++i);
}
BENCHMARK(BM_PrefsManagerSetInt);

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// A set and the Save() after it, as an autosaved write does.
void BM_SetAndSave(benchmark::State& state) {
    TempPrefs prefs;
    int i = 0;
    for (auto _ : state) {
        prefs.store->SetInt("_coins", ++i);
        prefs.store->Save();
    }
}
BENCHMARK(BM_SetAndSave);

// The Save() call alone on the caller's thread, after a set each time: it only asks the writer.
void BM_SaveCall(benchmark::State& state) {
    TempPrefs prefs;
    int i = 0;
    for (auto _ : state) {
        prefs.store->SetInt("_coins", ++i);
        const auto start = Clock::now();
        prefs.store->Save();
        state.SetIterationTime(Seconds(Clock::now() - start));
    }
}
BENCHMARK(BM_SaveCall)->UseManualTime();

// From Save() to the sync on disk (the writer's checkpoint done), idle or while another thread keeps
// setting and saving (range(0) = 1). The slowest one is the `max_ms` counter.
void BM_SyncLatency(benchmark::State& state) {
    TempPrefs prefs;
    std::atomic<bool> stop{false};
    std::thread load;
    if (state.range(0) != 0) {
        load = std::thread([&] {
            for (int i = 0; !stop; ++i) {
                prefs.store->SetInt("_energy", i);
                prefs.store->Save();
            }
        });
    }
    int i = 0;
    double worst = 0;
    for (auto _ : state) {
        prefs.store->SetInt("_coins", ++i);
        const auto start = Clock::now();
        prefs.store->Save();
        prefs.store->FinishSaves();
        const double took = Seconds(Clock::now() - start);
        worst = std::max(worst, took);
        state.SetIterationTime(took);
    }
    stop = true;
    if (load.joinable()) load.join();
    state.counters["max_ms"] = worst * 1e3;
}
BENCHMARK(BM_SyncLatency)->Arg(0)->Arg(1)->ArgName("under_load")->UseManualTime()->Unit(benchmark::kMillisecond);

// A grant: three keys and a row of a game table committed in one transaction.
void BM_Transaction(benchmark::State& state) {
    TempPrefs prefs;
    prefs.store->Execute("CREATE TABLE purchases(receipt INTEGER PRIMARY KEY, product TEXT)");
    int i = 0;
    for (auto _ : state) {
        engine::PrefsTransaction grant(*prefs.store);
        prefs.store->SetInt("_coins", ++i);
        prefs.store->SetInt("_gems", i);
        prefs.store->SetInt("_chest_taken", 1);
        prefs.store->Execute("INSERT INTO purchases VALUES(?1, ?2)", {i, "gems_pack_1"});
    }
}
BENCHMARK(BM_Transaction);

}  // namespace

BENCHMARK_MAIN();
