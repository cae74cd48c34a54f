/*
 * Builds and tears down the runtime each fuzz input runs in. Process holds what outlasts a single
 * world: the log hook with its error count, the data folder and the optional asset copy. Each
 * FuzzWorld empties the data folder, starts a runtime with fixed seed and clock, and on
 * destruction puts replaced assets back. Because the folder is shared, a world made while another
 * lives would empty it under the first.
 */
#include "fuzz/FuzzWorld.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "BuildPaths.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "game/core/PrefsManager.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

std::atomic<int> g_errors{0};

// What lives for the whole process: the log hook and the private folders (removed at exit).
struct Process {
    std::string dataDir;
    std::string assetsCopy;

    Process() {
        // The variable only has to exist; even an empty value turns the console on.
        engine::Log::SetConsoleEnabled(std::getenv("BRINDLEMOOR_FUZZ_LOGS") != nullptr);
        // A hook makes every line wanted, so log formatting is fuzzed as well.
        engine::Log::AddHook([](const engine::LogRecord& r) {
            if (r.level >= engine::LogLevel::Error) ++g_errors;
        });
        dataDir = MakeDir("data");
    }
    // Runs at a normal exit only. An abort skips it, which is why MakeDir sweeps up old folders.
    ~Process() {
        std::error_code ec;
        fs::remove_all(dataDir, ec);
        if (!assetsCopy.empty()) fs::remove_all(assetsCopy, ec);
    }

    // In memory where the system has such a folder: the targets write files for every input.
    static fs::path Base() {
        std::error_code ec;
        return fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    }
    static constexpr const char* kPrefix = "brindlemoor-fuzz-";

    // "brindlemoor-fuzz-<pid>-<what>"; the folders of a process that crashed go at the next start.
    static std::string MakeDir(const std::string& what) {
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(Base(), ec)) {
            const std::string name = e.path().filename().string();
            if (name.rfind(kPrefix, 0) != 0) continue;
            // Parsing stops at the next dash: "brindlemoor-fuzz-4711-data" gives 4711.
            const long pid = std::strtol(name.c_str() + std::strlen(kPrefix), nullptr, 10);
            // Signal 0 delivers nothing and only probes the process. ESRCH means it is gone; a
            // refusal for lack of permission means it still runs, so its folder stays.
            if (pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) fs::remove_all(e.path(), ec);
        }
        const auto p = Base() / (kPrefix + std::to_string(getpid()) + "-" + what);
        fs::remove_all(p, ec);
        // create_directories also answers false for a folder that exists, so the removal above
        // makes false mean failure.
        if (!fs::create_directories(p, ec)) throw std::runtime_error("fuzz: cannot make " + p.string());
        return p.string();
    }

    const std::string& AssetsCopy() {
        // Copied at the first request and then shared by later worlds with their own assets.
        if (assetsCopy.empty()) {
            assetsCopy = MakeDir("assets");
            fs::copy(BRINDLEMOOR_SOURCE_ASSETS, assetsCopy, fs::copy_options::recursive);
        }
        return assetsCopy;
    }
};

Process& TheProcess() {
    static Process process;
    return process;
}

void WriteBytes(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("fuzz: cannot write " + path.string());
}

}  // namespace

std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

FuzzWorld::FuzzWorld(Options options) : _ownAssets(options.ownAssets) {
    auto& process = TheProcess();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(process.dataDir, ec)) fs::remove_all(entry.path(), ec);

    engine::RuntimeOptions ro;
    ro.dataDir = process.dataDir;
    ro.assetsDir = _ownAssets ? process.AssetsCopy() : std::string(BRINDLEMOOR_SOURCE_ASSETS);
    ro.headless = true;
    ro.seed = 12345;
    _runtime = std::make_unique<engine::Runtime>(ro);
    auto clock = std::make_unique<engine::TestClock>();
    // The raw pointer is taken before ownership moves to the runtime, so _clock is usable only
    // while _runtime lives.
    _clock = clock.get();
    _clock->SetFixedOffset(engine::TimeSpan::FromHours(1));
    _clock->SetLocal(*engine::DateTime::FromCivil(2026, 3, 14, 9, 0, 0));
    _runtime->SetClock(std::move(clock));
    // Per-user keys as the localisation names the user at a start in English.
    game::PrefsManager::SetUserIdProvider([] { return std::string("en"); });
    // g_errors runs on for the whole process, so Errors() subtracts this baseline: 3 here and 5
    // later answers 2. Errors logged during the start above are not counted.
    _errorsAtStart = g_errors;
}

FuzzWorld::~FuzzWorld() {
    // The runtime ends first, so it never sees the assets change back.
    _runtime.reset();
    std::error_code ec;
    // Saved bytes are written back; an entry without bytes had no file before, so the file is
    // removed.
    for (auto& [path, bytes] : _replaced) {
        if (bytes) WriteBytes(fs::path(AssetsDir()) / path, *bytes);
        else fs::remove(fs::path(AssetsDir()) / path, ec);
    }
}

const std::string& FuzzWorld::DataDir() const { return TheProcess().dataDir; }

const std::string& FuzzWorld::AssetsDir() const {
    static const std::string shipped = BRINDLEMOOR_SOURCE_ASSETS;
    return _ownAssets ? TheProcess().AssetsCopy() : shipped;
}

void FuzzWorld::Frames(int count, float dt) {
    for (int i = 0; i < count; ++i) {
        // The clock moves first, so a frame already sees the time at its end.
        _clock->Advance(engine::TimeSpan::FromSeconds(dt));
        _runtime->Frame(dt);
    }
}

void FuzzWorld::WriteDataFile(const std::string& name, std::string_view bytes) {
    WriteBytes(fs::path(DataDir()) / name, bytes);
}

void FuzzWorld::SetAsset(const std::string& path, std::string_view bytes) {
    if (!_ownAssets) throw std::logic_error("fuzz: SetAsset needs a world with its own assets");
    const fs::path file = fs::path(AssetsDir()) / path;
    std::error_code ec;
    // Only the first replacement saves the original; saving again would record an earlier input as
    // the shipped bytes.
    if (!_replaced.count(path))
        _replaced[path] = fs::is_regular_file(file, ec) ? std::optional(ReadFileBytes(file.string())) : std::nullopt;
    WriteBytes(file, bytes);
}

int FuzzWorld::Errors() const { return g_errors - _errorsAtStart; }

}  // namespace fuzz
