#pragma once
// For the screen benchmarks: a runtime in a fresh folder, and on it the field screen open over a full
// field of mixed objects, optionally with the top bar and the quests popup open over it, or the
// location scene showing the current location. The field's rows are the tests' small table, or the
// shipped default balance (for screens that list its content, such as the objects shop).
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Renderer.h"
#include "game/config/FieldSize.h"
#include "game/field/FieldObjectCell.h"
#include "game/field/GameDataController.h"
#include "game/field/GameFieldDataController.h"
#include "game/locations/LocationDataController.h"
#include "game/locations/LocationScreenManager.h"
#include "game/rewards/UIAllQuestsScreen.h"
#include "game/screens/FieldScreen.h"
#include "game/screens/GameScreens.h"
#include "game/screens/UITopBarManager.h"
#include "tests/game/field/FieldFixture.h"
#include "BuildPaths.h"

namespace bench_screens {

// A runtime in a fresh folder (`prefix` and the process id) that measures text and sprites; with a
// `balance` the game's data is made from it. The runtime goes before its folder.
struct BenchRuntime {
    std::string dir;
    std::unique_ptr<engine::Runtime> rt;
    std::shared_ptr<const game::GameConfigModel> bundle;

    explicit BenchRuntime(const std::string& prefix, std::shared_ptr<const game::GameConfigModel> balance = nullptr) {
        engine::Log::SetConsoleEnabled(false);
        dir = (std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(dir);
        engine::RuntimeOptions options;
        options.dataDir = dir;
        options.assetsDir = BRINDLEMOOR_SOURCE_ASSETS;
        rt = std::make_unique<engine::Runtime>(options);
        engine::InstallTextMeasurer(*rt);
        engine::InstallSpriteSizes(*rt);
        if (balance) UseBalance(std::move(balance));
    }
    BenchRuntime(const BenchRuntime&) = delete;
    BenchRuntime& operator=(const BenchRuntime&) = delete;
    ~BenchRuntime() {
        rt.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // The game's data is made from `balance` from now on.
    void UseBalance(std::shared_ptr<const game::GameConfigModel> balance) {
        bundle = std::move(balance);
        game::GameDataController::SetConfigProvider(
            [this](game::EGameMode) -> std::shared_ptr<const game::GameConfigModel> { return bundle; });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt->Frame(1.f / 60.f);
    }
};

struct BusyFieldScreen : BenchRuntime {
    enum class Balance { TestRows, Shipped };

    game::FieldScreen* screen = nullptr;

    explicit BusyFieldScreen(bool withPopup = false, Balance balance = Balance::TestRows)
        : BenchRuntime("brindlemoor-bench-screen-", balance == Balance::TestRows ? field_test::MakeBundle() : nullptr) {
        game::GameDataController::InitGameDataWithGameMode(game::EGameMode::Default);
        auto* store = game::GameDataController::GameFieldDataController();
        store->LastActiveDate = rt->Clock().NowLocal();
        const char* testKinds[] = {"wood01", "wood02", "toolbox01", "chest01", "booster01", "coins03", "feeder01"};
        const char* shippedKinds[] = {"wood01",           "wood02", "toolbox01", "chest_basic01",
                                      "booster_accel01", "coins03", "stone02"};
        const char* const* kinds = balance == Balance::TestRows ? testKinds : shippedKinds;
        const auto& objects = balance == Balance::TestRows ? bundle->ObjectsConfig()
                                                           : game::GameDataController::GameConfigModel()->ObjectsConfig();
        for (int i = 0; i < game::FieldSize::Slots; ++i) {
            auto cell =
                std::make_shared<game::FieldObjectCell>(objects.GetObjectItemById(kinds[i % 7]),
                                                        std::pair{game::FieldSize::Column(i), game::FieldSize::Row(i)});
            store->TryAddObjectOnField(cell, {game::FieldSize::Column(i), game::FieldSize::Row(i)});
            if (i % 9 == 4) cell->Active = false;
        }
        if (withPopup) game::GameScreens::PlaceInScene(rt->Scenes().DontDestroyScene());
        rt->Scenes().RegisterScene("Field", &game::FieldScreen::BuildScene);
        rt->Scenes().LoadScene("Field");
        Frames(60);  // appear animations done
        screen = game::FieldScreen::Instance();
        if (!withPopup) return;
        if (auto* bar = game::UITopBarManager::Instance()) bar->Show(true, false);
        if (auto* popup = game::UIAllQuestsScreen::Instance()) popup->Show(game::EUpgradeItem::None, true, false);
        Frames(60);  // the popup's opening done
    }
};

// The location scene over the game scene's screens, arrived at the current location with its bars
// up, on the tests' small table; `progress` changes the game's data before the scenes are built.
struct LocationSceneScreen : BenchRuntime {
    game::LocationScreenManager* view = nullptr;

    explicit LocationSceneScreen(const std::string& prefix, const std::function<void()>& progress = {})
        : BenchRuntime(prefix, field_test::MakeBundle()) {
        game::GameDataController::InitGameDataWithGameMode(game::EGameMode::Default);
        if (progress) progress();
        game::GameScreens::PlaceInScene(rt->Scenes().DontDestroyScene());
        rt->Scenes().RegisterScene("Location", &game::LocationScreenManager::BuildScene);
        rt->Scenes().LoadScene("Location");
        Frames(2);
        view = game::LocationScreenManager::Instance();
        if (!view) return;
        view->Initialize();
        auto* locations = game::GameDataController::LocationDataController();
        view->LoadLocation(locations->CurrentLocationItemPtr(), false, {});
        view->SwitchToLocationScreen(false, false, false, {}, {}, game::EUpgradeItem::None);
        Frames(90);  // arrived, the bars up
    }
};

}  // namespace bench_screens
