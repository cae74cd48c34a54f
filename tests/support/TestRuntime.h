#pragma once
// The test harness: a fresh runtime per test with in-memory prefs, a hand-set clock, a seeded
// random source, a log recorder and helpers to run frames.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace testing_support {

struct TestRuntimeOptions {
    std::string dataDir;    // empty: a fresh temporary folder
    std::string assetsDir;  // empty: the source assets folder
    uint64_t seed = 12345;
    bool quietConsole = true;
};

class TestRuntime {
public:
    explicit TestRuntime(TestRuntimeOptions options = {});
    ~TestRuntime();

    engine::Runtime& runtime() { return *_runtime; }
    engine::TestClock& clock() { return *_clock; }
    engine::LogCapture& logs() { return _logs; }
    const std::string& dataDir() const { return _dataDir; }

    // Runs frames of `dt` seconds each (game time and the wall clock move together).
    void Frames(int count, float dt = 1.f / 60.f);
    // Runs frames until `seconds` of game time passed.
    void RunFor(double seconds, float dt = 1.f / 60.f);
    // Runs frames until `pred` holds; false when `maxFrames` ran out.
    bool RunUntil(const std::function<bool()>& pred, int maxFrames = 10000, float dt = 1.f / 60.f);
    // Moves the wall clock only (the player was away).
    void AdvanceWallClock(engine::TimeSpan span) { _clock->Advance(span); }

private:
    std::string _dataDir;
    bool _ownsDataDir = false;
    engine::LogCapture _logs;
    engine::TestClock* _clock = nullptr;
    std::unique_ptr<engine::Runtime> _runtime;
};

// Base fixture: `rt` is fresh for every test.
class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override { rt = std::make_unique<TestRuntime>(); }
    void TearDown() override { rt.reset(); }
    std::unique_ptr<TestRuntime> rt;
};

// A unique empty folder under the system temporary folder.
std::string MakeTempDir(const std::string& prefix = "brindlemoor-test");
void RemoveDir(const std::string& path);

}  // namespace testing_support
