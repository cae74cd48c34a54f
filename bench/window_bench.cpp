// A windowed frame of the field screen (63 busy cells, the top bar and the quests popup open) under
// the SDL software renderer, the way a machine without a graphics card shows the game. With a display
// (DISPLAY set, e.g. under xvfb-run -s "-screen 0 540x960x24") it opens a real SDL window; without
// one it falls back to the offscreen software device with the same redraw of changed areas. The
// label of every line says which.
// Budgets: 60 frames a second held, so a frame drawn whole fits in 16.7 ms; an idle screen (its
// generators still bouncing) under 0.3 of one core at 60 frames a second; no frame over 50 ms while
// loading; windowed memory under 150 MB (peak_rss_mb is the whole process's peak).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/FrameHost.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "engine/render/DrawListDiff.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareDevice.h"
#include "engine/render/WindowHost.h"
#include "game/core/GameScenes.h"
#include "bench/BusyFieldScreen.h"
#include "BuildPaths.h"

namespace {

using Clock = std::chrono::steady_clock;

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return s(u.ru_utime) + s(u.ru_stime);
}

double PeakRssMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// Where frames go: an SDL window on the software renderer, else the offscreen software device.
class FrameTarget {
public:
    explicit FrameTarget(engine::Runtime& runtime) : _runtime(runtime) {
        if (const char* display = std::getenv("DISPLAY"); display && *display) {
            setenv("SDL_RENDER_DRIVER", "software", 1);
            engine::HostOptions options;
            options.vsync = false;
            _window = engine::WindowHost::Create(options);
        }
    }
    std::string Name() const {
        return _window ? "SDL window, software renderer" : "offscreen software device (no display)";
    }
    // One frame as the executable's loop runs it; `whole` draws it whole, else only what changed.
    void Frame(bool whole, float dt = 1.f / 60.f) {
        if (_window) {
            _window->PumpEvents(_runtime);
            _runtime.Frame(dt);
            if (whole) _window->RedrawAll();
            _window->Present(_runtime);
            return;
        }
        _runtime.Frame(dt);
        auto& renderer = _runtime.Service<engine::Renderer>();
        const auto& list = _runtime.Service<engine::DrawList>();
        if (whole) _diff.Invalidate();
        renderer.RenderAreas(list, _device, 540, 960, _diff.Compare(list, 540, 960, renderer));
    }
    void Pace() {
        if (_window) return _window->Pace(_runtime);
        const auto now = Clock::now();
        if (_next == Clock::time_point{} || now > _next + kPeriod) _next = now;
        std::this_thread::sleep_until(_next);
        _next += kPeriod;
    }
    void Report(benchmark::State& state) const {
        state.SetLabel(Name());
        state.counters["peak_rss_mb"] = PeakRssMb();
        if (!_window) return;
        const auto& c = _window->Counts();
        const double frames = static_cast<double>(c.whole + c.areas + c.unchanged);
        if (frames <= 0) return;
        state.counters["whole_share"] = static_cast<double>(c.whole) / frames;
        state.counters["areas_share"] = static_cast<double>(c.areas) / frames;
        state.counters["unchanged_share"] = static_cast<double>(c.unchanged) / frames;
    }

private:
    static constexpr auto kPeriod = std::chrono::microseconds(16667);
    engine::Runtime& _runtime;
    std::unique_ptr<engine::WindowHost> _window;
    engine::SoftwareDevice _device;
    engine::DrawListDiff _diff;
    Clock::time_point _next{};
};

// Every frame drawn whole: what a screen in full motion costs, and so whether 60 fps hold.
void BM_WindowFrameWhole(benchmark::State& state) {
    bench_screens::BusyFieldScreen busy(true);
    FrameTarget target(*busy.rt);
    target.Frame(true);  // caches warm
    for (auto _ : state) target.Frame(true);
    target.Report(state);
}
BENCHMARK(BM_WindowFrameWhole)->Unit(benchmark::kMillisecond);

// The idle screen: only what changed is drawn, a frame like the last is not drawn at all.
void BM_WindowFrameIdle(benchmark::State& state) {
    bench_screens::BusyFieldScreen busy(true);
    FrameTarget target(*busy.rt);
    target.Frame(true);
    for (auto _ : state) target.Frame(false);
    target.Report(state);
}
BENCHMARK(BM_WindowFrameIdle)->Unit(benchmark::kMicrosecond);

// Three seconds of the idle screen at 60 frames a second, paced as the game paces: the share of one
// core it takes (CPU time over wall time).
void BM_WindowIdleCoreShare(benchmark::State& state) {
    bench_screens::BusyFieldScreen busy(true);
    FrameTarget target(*busy.rt);
    target.Frame(true);
    double share = 0;
    for (auto _ : state) {
        const double cpu0 = CpuSeconds();
        const auto wall0 = Clock::now();
        for (int i = 0; i < 180; ++i) {
            target.Frame(false);
            target.Pace();
        }
        share = (CpuSeconds() - cpu0) / std::chrono::duration<double>(Clock::now() - wall0).count();
    }
    state.counters["core_share"] = share;
    target.Report(state);
}
BENCHMARK(BM_WindowIdleCoreShare)->Iterations(1)->Unit(benchmark::kMillisecond);

// A first launch in the window, from the loading screen through the menu to the field screen and
// one second on it, each frame as the executable runs it (events, frame, present, pacing): the
// longest frame in wall time and in the main thread's CPU time, and how many took over 50 ms.
void BM_WindowLaunchLongestFrame(benchmark::State& state) {
    namespace fs = std::filesystem;
    engine::Log::SetConsoleEnabled(false);
    auto threadCpuMs = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
    };
    double longestWall = 0, longestCpu = 0, over50 = 0, frames = 0;
    std::string label = "offscreen software device (no display)";
    for (auto _ : state) {
        const fs::path dir = fs::temp_directory_path() / ("brindlemoor-window-launch-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::RuntimeOptions options;
        options.dataDir = dir.string();
        options.assetsDir = BRINDLEMOOR_SOURCE_ASSETS;
        options.seed = 1;
        auto rt = std::make_unique<engine::Runtime>(options);
        rt->SetPrefs(engine::SqlitePrefsStore::OpenOrFallback(options.dataDir));
        engine::InstallTextMeasurer(*rt);
        engine::InstallSpriteSizes(*rt);
        game::RegisterGameScenes(rt->Scenes());
        FrameTarget target(*rt);
        label = target.Name();
        rt->Scenes().LoadScene("L0_Loading");
        auto last = Clock::now();
        std::optional<Clock::time_point> onField;
        while (!onField || Clock::now() - *onField < std::chrono::seconds(1)) {
            const auto wall0 = Clock::now();
            const double cpu0 = threadCpuMs();
            target.Frame(false, std::chrono::duration<float>(wall0 - last).count());
            last = wall0;
            const double wall = std::chrono::duration<double, std::milli>(Clock::now() - wall0).count();
            const double cpu = threadCpuMs() - cpu0;
            longestWall = std::max(longestWall, wall);
            longestCpu = std::max(longestCpu, cpu);
            over50 += wall > 50 ? 1 : 0;
            ++frames;
            target.Pace();
            const engine::Scene* field = rt->Scenes().GetSceneByName("L4_Gameplay");
            if (!onField && field && field->isLoaded()) onField = Clock::now();
            if (frames > 60 * 60) break;  // a launch that never reaches the field
        }
        rt.reset();
        fs::remove_all(dir);
    }
    state.SetLabel(label);
    state.counters["longest_frame_ms"] = longestWall;
    state.counters["longest_frame_cpu_ms"] = longestCpu;
    state.counters["frames_over_50ms"] = over50 / static_cast<double>(state.iterations());
    state.counters["frames"] = frames / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WindowLaunchLongestFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
