// Two grants whose coins and "taken" mark commit together: the album's chain reward and the
// settings' first social login. A process killed inside the claim's commit keeps neither, one
// killed right after keeps both; in no case are the coins there without the mark.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/config/BackpackConfig.h"
#include "game/config/ChainAlbumConfig.h"
#include "game/config/GameConfigModel.h"
#include "game/config/ShopOffersConfig.h"
#include "game/core/ApplicationController.h"
#include "game/core/LocalizationManager.h"
#include "game/core/PrefsManager.h"
#include "game/core/PrefsTransactionScope.h"
#include "game/field/GameDataController.h"
#include "game/field/GameFieldDataController.h"
#include "game/online/FacebookController.h"
#include "game/online/OnlineSettings.h"
#include "game/screens/ScreenSingletonSlot.h"
#include "game/screens/UIChainsAlbumChainItem.h"
#include "game/screens/UISettingsScreen.h"
#include "platform/social/SocialSdk.h"
#include "tests/game/field/FieldFixture.h"
#include "tests/game/online/OnlineTestBackend.h"
#include "support/TestRuntime.h"

namespace {

using game::EGameMode;
using game::EPrefsKey;
using game::PrefsManager;

constexpr int StartCoins = 1000;

enum class Claim { AlbumChain, FirstSocialLogin };

struct Stored {
    bool marked = false;
    int coins = -1;
};

std::shared_ptr<game::GameConfigModel> Bundle() {
    game::ChainCollectionModel theme;
    theme.Id = 1;
    theme.ChainsArray = {"toolbox"};
    theme.RewardsArray = {"coins03"};
    auto rows = field_test::Rows();
    for (auto& row : rows)
        if (row.Id == "coins03") row.Count = 25;
    return std::make_shared<game::GameConfigModel>(
        std::make_shared<game::ObjectsConfig>(rows, std::vector<game::GenQueueModel>{}, "test"),
        std::make_shared<game::QuestsConfig>(), std::make_shared<game::SideQuestConfig>(),
        std::make_shared<std::vector<game::InitialFieldStateObjectModel>>(), std::make_shared<game::LevelsConfig>(),
        std::make_shared<game::BackpackConfig>(), std::make_shared<game::ChainAlbumConfig>(std::vector{theme}),
        std::make_shared<game::ShopSpecialOfferConfig>());
}

// The game with its wallet on a SQLite store in `dir`, the default mode loaded.
void StartGame(testing_support::TestRuntime& rt, const std::string& dir, std::shared_ptr<game::GameConfigModel> bundle) {
    rt.runtime().SetPrefs(engine::SqlitePrefsStore::OpenOrFallback(dir));
    PrefsManager::SetInt(EPrefsKey::coins, StartCoins);
    game::LocalizationManager::Initialize();
    game::GameDataController::SetConfigProvider(
        [bundle](EGameMode) -> std::shared_ptr<const game::GameConfigModel> { return bundle; });
    game::GameDataController::InitGameDataWithGameMode(EGameMode::Default);
    engine::GameObject::Create("Root")->AddComponent<game::ApplicationController>()->InitAfterFRC();
}

// Claims the complete toolbox chain's reward from its album row.
void ClaimChain(testing_support::TestRuntime&) {
    game::GameDataController::GameFieldDataController()->SetMaxOpenedObject("toolbox", 9, false);
    auto* item = engine::GameObject::Create("Chain")->AddComponent<game::UIChainsAlbumChainItem>();
    item->Initialize("toolbox", "coins03", true, false);
    if (!item->OnClaimClicked()) _exit(4);
}

// Logs in from the settings popup for the first time; the reward comes with the login's answer.
void LogInFirstTime(testing_support::TestRuntime& rt) {
    auto* canvas = engine::RectTransform::Create("Canvas")->gameObject();
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
    game::OnlineSettings::Configure(rt.dataDir());
    game::FacebookController::Initialize();
    if (!online_test::WaitFor(rt, [] { return game::FacebookController::IsInit(); })) _exit(5);
    game::UISettingsScreen::PlaceUnder(canvas);
    game::UISettingsScreen::Instance()->Show(true, false);
    rt.RunFor(0.6);
    auto* popup = game::ScreenSingletonSlot<game::UISettingsScreen>::Registered();
    if (!popup || popup->IsResourcesWrapper()) _exit(6);
    popup->fbButton->onClick();
    auto& sdk = platform::SocialSdk::Current();
    if (!online_test::WaitFor(rt, [&] { return sdk.HasPendingPrompt(); })) _exit(7);
    platform::SocialPromptAnswer answer;
    answer.kind = platform::SocialPromptAnswer::Kind::Pick;
    answer.profile = "anna";
    answer.permissions = game::FacebookController::Permissions();
    sdk.Answer(answer);
    online_test::WaitFor(rt, [] { return !game::FacebookController::WaitLogin(); });
    rt.Frames(2);
    if (!game::FacebookController::IsLogin()) _exit(8);
}

Stored Read(Claim claim) {
    Stored out;
    out.coins = PrefsManager::GetInt(EPrefsKey::coins, -1);
    if (claim == Claim::FirstSocialLogin) {
        out.marked = PrefsManager::GetBool(EPrefsKey::fb_login_once, false, false);
    } else {
        const auto doc = nlohmann::json::parse(PrefsManager::GetString(EPrefsKey::game_save_data, "Default", ""),
                                               nullptr, false);
        out.marked = doc.is_object() && doc.dump().find(R"("crfc":["toolbox"])") != std::string::npos;
    }
    return out;
}

// Runs the claim in a child process killed inside its commit (an outer transaction the claim joins
// is still open) or right after it; answers what the store holds then.
Stored ClaimAndKill(Claim claim, bool insideCommit) {
    const std::string dir = testing_support::MakeTempDir("claim-kill");
    const pid_t child = fork();
    if (child == 0) {
        engine::Log::SetConsoleEnabled(false);
        testing_support::TestRuntime rt({dir});
        StartGame(rt, dir, Bundle());
        auto play = claim == Claim::AlbumChain ? ClaimChain : LogInFirstTime;
        if (insideCommit) {
            game::PrefsTransactionScope outer;
            play(rt);
            raise(SIGKILL);
        }
        play(rt);
        raise(SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status);
    Stored out;
    {
        testing_support::TestRuntime rt({dir});
        rt.runtime().SetPrefs(engine::SqlitePrefsStore::OpenOrFallback(dir));
        out = Read(claim);
        rt.runtime().SetPrefs(nullptr);
    }
    testing_support::RemoveDir(dir);
    return out;
}

TEST(ClaimKillTest, AKillInsideTheCommitKeepsNeitherCoinsNorMarkAfterItBoth) {
    struct Case {
        const char* name;
        Claim claim;
        int coins;
    };
    for (const Case c : {Case{"album chain", Claim::AlbumChain, 25},
                         Case{"first social login", Claim::FirstSocialLogin, game::UISettingsScreen::CoinsForFbLogin}}) {
        SCOPED_TRACE(c.name);
        const Stored inside = ClaimAndKill(c.claim, true);
        EXPECT_FALSE(inside.marked);
        EXPECT_EQ(inside.coins, StartCoins);
        const Stored after = ClaimAndKill(c.claim, false);
        EXPECT_TRUE(after.marked);
        EXPECT_EQ(after.coins, StartCoins + c.coins);
    }
}

}  // namespace
