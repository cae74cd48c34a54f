/*
 * Builds a headless engine runtime for one test and steps it frame by frame. The constructor
 * settles the folders and the seed, creates the runtime and hands it a test clock; the frame
 * helpers then move that clock and the runtime on together. A data folder made here is deleted
 * again by the destructor.
 */
#include "support/TestRuntime.h"

#include <cstdlib>
#include <filesystem>
#include <random>
#include "BuildPaths.h"

namespace testing_support {

std::string MakeTempDir(const std::string& prefix) {
    auto base = std::filesystem::temp_directory_path();
    std::random_device rd;
    for (int i = 0; i < 100; ++i) {
        auto p = base / (prefix + "-" + std::to_string(rd()));
        std::error_code ec;
        // An existing folder makes this return false, so a name clash draws another number instead
        // of sharing the folder.
        if (std::filesystem::create_directories(p, ec)) return p.string();
    }
    throw std::runtime_error("cannot make a temporary folder");
}

void RemoveDir(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

TestRuntime::TestRuntime(TestRuntimeOptions options) {
    if (options.quietConsole) engine::Log::SetConsoleEnabled(std::getenv("BRINDLEMOOR_TEST_LOGS") != nullptr);
    _dataDir = options.dataDir;
    if (_dataDir.empty()) {
        _dataDir = MakeTempDir();
        _ownsDataDir = true;
    }
    engine::RuntimeOptions ro;
    ro.dataDir = _dataDir;
    ro.assetsDir = options.assetsDir.empty() ? std::string(BRINDLEMOOR_SOURCE_ASSETS) : options.assetsDir;
    ro.headless = true;
    ro.seed = options.seed;
    _runtime = std::make_unique<engine::Runtime>(ro);
    auto clock = std::make_unique<engine::TestClock>();
    // The runtime takes ownership next, so this pointer is only good while the runtime keeps that
    // clock.
    _clock = clock.get();
    _runtime->SetClock(std::move(clock));
}

TestRuntime::~TestRuntime() {
    // The runtime has to be gone before its data folder is deleted.
    _runtime.reset();
    if (_ownsDataDir) RemoveDir(_dataDir);
}

void TestRuntime::Frames(int count, float dt) {
    for (int i = 0; i < count; ++i) {
        _clock->Advance(engine::TimeSpan::FromSeconds(dt));
        _runtime->Frame(dt);
    }
}

void TestRuntime::RunFor(double seconds, float dt) {
    double end = _runtime->TimeData().time + seconds;
    // Ends the loop even if game time stops advancing.
    int guard = 0;
    while (_runtime->TimeData().time + 1e-9 < end && guard++ < 10000000) Frames(1, dt);
}

bool TestRuntime::RunUntil(const std::function<bool()>& pred, int maxFrames, float dt) {
    for (int i = 0; i < maxFrames; ++i) {
        if (pred()) return true;
        Frames(1, dt);
    }
    // The last frame may have made it true.
    return pred();
}

}  // namespace testing_support
