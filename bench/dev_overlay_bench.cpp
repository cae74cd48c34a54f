// The developer overlay open on GAME with "Objects" unfolded (a button per object of the balance):
// the pass alone (input, layout, triangles) and the whole frame drawn by the software renderer;
// and one log line copied to the log file. Budgets: the pass under 2 ms, the frame within 16.7 ms,
// a copied line under 5 µs. The overlay exists in developer builds only.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "BuildPaths.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareDevice.h"
#include "game/dev/DebugLogger.h"

#if BRINDLEMOOR_DEV_TOOLS
#include "game/core/ApplicationController.h"
#include "game/dev/GUIDevController.h"
#include "game/dev/GameDevMethodsDevGUI.h"
#include "game/field/GameDataController.h"
#include "game/core/EGameMode.h"
#include "game/config/GameConfig.h"
#include "game/config/GameConfigModel.h"
#endif

namespace {

std::string TempDir() {
    std::string templ = (std::filesystem::temp_directory_path() / "overlay-bench-XXXXXX").string();
    if (!mkdtemp(templ.data())) throw std::runtime_error("cannot make a temporary folder");
    return templ;
}

engine::RuntimeOptions Options(const std::string& data) {
    engine::Log::SetConsoleEnabled(false);
    engine::RuntimeOptions options;
    options.assetsDir = BRINDLEMOOR_SOURCE_ASSETS;
    options.dataDir = data;
    return options;
}

#if BRINDLEMOOR_DEV_TOOLS
struct OpenOverlay {
    std::string data = TempDir();
    engine::Runtime rt{Options(data)};
    game::GUIDevController* overlay = nullptr;
    OpenOverlay() {
        rt.SetPrefs(std::make_unique<engine::MemoryPrefsStore>());
        auto* app = engine::GameObject::Create("ApplicationController")->AddComponent<game::ApplicationController>();
        app->InitAfterFRC();
        // The default balance, as the game loads it, so the Objects section has all its objects.
        if (auto* config = game::GameConfig::Instance()) {
            auto load = config->LoadConfig(game::EGameMode::Default);
            for (int i = 0; i < 600 && load && !load->isDone(); ++i) rt.Frame(1.f / 60);
        }
        game::GameDataController::InitGameDataWithGameMode(game::EGameMode::Default);
        overlay = game::GUIDevController::Instance();
        overlay->SetIsActive(true);
        overlay->SetIsVisible(true);
        overlay->SelectGroup(game::EDevGroup::GAME);
        game::GameDevMethodsDevGUI::Instance()->_isShowObjectsDevGUI = true;
        for (int i = 0; i < 3; ++i) rt.Frame(1.f / 60);
    }
    ~OpenOverlay() {
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
};

void BM_OverlayPassOnGameWithObjects(benchmark::State& state) {
    OpenOverlay o;
    for (auto _ : state) o.overlay->DrawOverlay();
    state.counters["objects"] = game::GameDataController::GameConfigModel()
                                    ? static_cast<double>(game::GameDataController::GameConfigModel()->ObjectsConfig().ObjectItems().size())
                                    : 0;
}
BENCHMARK(BM_OverlayPassOnGameWithObjects)->Unit(benchmark::kMicrosecond);

void BM_OverlayFrameSoftwareRenderer(benchmark::State& state) {
    OpenOverlay o;
    engine::SoftwareDevice device;
    auto& renderer = o.rt.Service<engine::Renderer>();
    auto& list = o.rt.Service<engine::DrawList>();
    // Scrolling keeps the panel's picture changing, so each frame draws it again.
    int frame = 0;
    for (auto _ : state) {
        engine::PointerInput in;
        in.kind = engine::PointerEventKind::Scroll;
        in.position = {100, 400};
        in.scrollDelta = {0, (frame++ % 2) ? 1.f : -1.f};
        o.rt.Service<engine::InputQueue>().pointers.push_back(in);
        o.rt.Frame(1.f / 60);
        renderer.Render(list, device, 540, 960);
    }
}
BENCHMARK(BM_OverlayFrameSoftwareRenderer)->Unit(benchmark::kMillisecond);
#endif

void BM_LogLineCopiedToFile(benchmark::State& state) {
    const std::string data = TempDir();
    {
        engine::Runtime rt(Options(data));
        rt.SetPrefs(std::make_unique<engine::MemoryPrefsStore>());
        auto* logger = game::DebugLogger::Instance();
        logger->Initialize(game::ELogLevel::Log, game::EStackTraceLogType::None);
        for (auto _ : state) engine::Log::Info("BenchLine -> Copy -> value = '{0}'", 42);
        logger->FlushLogsFile();
        game::DebugLogger::DeleteInstance();
    }
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
}
BENCHMARK(BM_LogLineCopiedToFile)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
