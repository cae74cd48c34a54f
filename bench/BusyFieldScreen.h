#pragma once
// For the screen benchmarks: a runtime in a fresh folder with the field screen open over a full
// field of mixed objects, optionally with the top bar and the quests popup open over it. The field's
// rows are the tests' small table, or the shipped default balance (for screens that list its content,
// such as the objects shop).
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Renderer.h"
#include "game/config/FieldSize.h"
#include "game/field/FieldObjectCell.h"
#include "game/field/GameDataController.h"
#include "game/field/GameFieldDataController.h"
#include "game/rewards/UIAllQuestsScreen.h"
#include "game/screens/FieldScreen.h"
#include "game/screens/GameScreens.h"
#include "game/screens/UITopBarManager.h"
#include "tests/game/field/FieldFixture.h"
#include "BuildPaths.h"

namespace bench_screens {

struct BusyFieldScreen {
    std::string dir;
    std::unique_ptr<engine::Runtime> rt;
    std::shared_ptr<game::GameConfigModel> bundle = field_test::MakeBundle();
    game::FieldScreen* screen = nullptr;

    enum class Balance { TestRows, Shipped };

    explicit BusyFieldScreen(bool withPopup = false, Balance balance = Balance::TestRows) {
        engine::Log::SetConsoleEnabled(false);
        dir = (std::filesystem::temp_directory_path() / ("brindlemoor-bench-screen-" + std::to_string(::getpid())))
                  .string();
        std::filesystem::create_directories(dir);
        engine::RuntimeOptions options;
        options.dataDir = dir;
        options.assetsDir = BRINDLEMOOR_SOURCE_ASSETS;
        rt = std::make_unique<engine::Runtime>(options);
        engine::InstallTextMeasurer(*rt);
        engine::InstallSpriteSizes(*rt);
        if (balance == Balance::TestRows)
            game::GameDataController::SetConfigProvider(
                [this](game::EGameMode) -> std::shared_ptr<const game::GameConfigModel> { return bundle; });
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
        for (int i = 0; i < 60; ++i) rt->Frame(1.f / 60.f);  // appear animations done
        screen = game::FieldScreen::Instance();
        if (!withPopup) return;
        if (auto* bar = game::UITopBarManager::Instance()) bar->Show(true, false);
        if (auto* popup = game::UIAllQuestsScreen::Instance()) popup->Show(game::EUpgradeItem::None, true, false);
        for (int i = 0; i < 60; ++i) rt->Frame(1.f / 60.f);  // the popup's opening done
    }
    ~BusyFieldScreen() {
        rt.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

}  // namespace bench_screens
