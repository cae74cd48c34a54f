// Prefs on a file database: every set is written through (its own transaction), so a set costs a
// WAL append. Budget: under 50 µs per write-through set.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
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

void BM_Save(benchmark::State& state) {
    TempPrefs prefs;
    int i = 0;
    for (auto _ : state) {
        prefs.store->SetInt("_coins", ++i);
        prefs.store->Save();
    }
}
BENCHMARK(BM_Save);

}  // namespace

BENCHMARK_MAIN();
