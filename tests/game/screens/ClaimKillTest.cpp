// Grants whose coins (and queued objects) commit with their "taken" mark: the album's chain reward,
// the settings' first social login, the ended event's bag and the level popup's reward. A process
// killed inside the claim's commit keeps neither, one killed right after keeps both; in no case is
// the grant there without the mark.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/config/BackpackConfig.h"
#include "game/config/ChainAlbumConfig.h"
#include "game/config/GameConfigModel.h"
#include "game/config/LevelsConfig.h"
#include "game/config/ShopOffersConfig.h"
#include "game/core/ApplicationController.h"
#include "game/core/LocalizationManager.h"
#include "game/core/PlayerDataController.h"
#include "game/core/PrefsManager.h"
#include "game/core/PrefsTransactionScope.h"
#include "game/field/GameDataController.h"
#include "game/field/GameFieldDataController.h"
#include "game/online/FacebookController.h"
#include "game/online/OnlineSettings.h"
#include "game/rewards/GameEventsConfig.h"
#include "game/rewards/UIGameEventRewardsScreen.h"
#include "game/screens/ScreenSingletonSlot.h"
#include "game/screens/UIChainsAlbumChainItem.h"
#include "game/screens/UILevelScreen.h"
#include "game/screens/UISettingsScreen.h"
#include "platform/social/SocialSdk.h"
#include "tests/game/field/FieldFixture.h"
#include "tests/game/online/OnlineTestBackend.h"
#include "support/TestRuntime.h"

namespace {

using game::EGameMode;
using game::EPrefsKey;
using game::PrefsManager;

// A starting sum other than zero keeps three outcomes apart: -1 when nothing was stored, 1000 when
// the claim was lost, and more when it was kept.
constexpr int StartCoins = 1000;

// The values index the step table in ClaimAndKill, so both must keep the same order.
enum class Claim { AlbumChain, FirstSocialLogin, EventBag, LevelUp };

// What a fresh process finds in the store after the kill. The defaults stand for a store that
// holds nothing.
struct Stored {
    bool marked = false;
    int coins = -1;
    std::vector<std::string> queued;  // the default game's stored reward queue
};

std::shared_ptr<game::GameConfigModel> Bundle() {
    game::ChainCollectionModel theme;
    theme.Id = 1;
    theme.ChainsArray = {"toolbox"};
    theme.RewardsArray = {"coins03"};
    // Level 2 (from 10 exp) gives coins at once and a chest through the queue.
    std::vector<game::LevelItemModel> levels{{1, 0, {}, {}, {}, {}}, {2, 10, {}, {}, {}, {"coins03", "chest01"}},
                                             {3, 30, {}, {}, {}, {}}};
    auto rows = field_test::Rows();
    // The amount is fixed here so that the expected wallet does not depend on the shared rows: a
    // claim of coins03 gives 25, from 1000 to 1025.
    for (auto& row : rows)
        if (row.Id == "coins03") row.Count = 25;
    return std::make_shared<game::GameConfigModel>(
        std::make_shared<game::ObjectsConfig>(rows, std::vector<game::GenQueueModel>{}, "test"),
        std::make_shared<game::QuestsConfig>(), std::make_shared<game::SideQuestConfig>(),
        std::make_shared<std::vector<game::InitialFieldStateObjectModel>>(),
        std::make_shared<game::LevelsConfig>(levels, "test"),
        std::make_shared<game::BackpackConfig>(), std::make_shared<game::ChainAlbumConfig>(std::vector{theme}),
        std::make_shared<game::ShopSpecialOfferConfig>());
}

// The game with its wallet on a SQLite store in `dir`, the default mode loaded.
void StartGame(testing_support::TestRuntime& rt, const std::string& dir, std::shared_ptr<game::GameConfigModel> bundle) {
    // The store has to be set before the first write. It lies in the given directory, so what was
    // committed outlives the killed process and can be read by the parent.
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
    // Level 9 is meant to lie past the chain's end, where it counts as the whole chain.
    game::GameDataController::GameFieldDataController()->SetMaxOpenedObject("toolbox", 9, false);
    auto* item = engine::GameObject::Create("Chain")->AddComponent<game::UIChainsAlbumChainItem>();
    item->Initialize("toolbox", "coins03", true, false);
    // This runs in the forked child, where a failed test assertion would not reach the parent. A
    // step that goes wrong leaves through _exit with a number of its own, which the parent prints.
    if (!item->OnClaimClicked()) _exit(4);
}

engine::GameObject* MakeCanvas() {
    auto* canvas = engine::RectTransform::Create("Canvas")->gameObject();
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
    return canvas;
}

// Returns the popup once it is really loaded; a registered wrapper counts as not open and gives
// null.
template <class T>
T* Loaded() {
    T* popup = game::ScreenSingletonSlot<T>::Registered();
    return popup && !popup->IsResourcesWrapper() ? popup : nullptr;
}

// The event ended with coins and a plank in its bag, stored as waiting, its rewards popup open.
void EndEventWithBag(testing_support::TestRuntime& rt) {
    auto* events = game::GameEventsConfig::Instance();
    auto* event = events ? events->GetEventDataNameByMode(EGameMode::VoraZadever) : nullptr;
    if (!event) _exit(9);
    event->DurationH = 72;
    events->Initialize();
    auto start = *engine::DateTime::FromCivil(2026, 3, 14, 9, 0, 0);
    start.kind = engine::DateTimeKind::Local;
    rt.clock().SetLocal(start);
    events->ActivateGameEvent(EGameMode::VoraZadever);
    events->AddRewardsFromEvent({"coins03", "wood01"});
    // The event runs 72 hours from 14 March, 9:00, so 73 hours later is one hour past its end. The
    // rewards were added while it was still running.
    rt.clock().SetLocal(start.AddHours(73));
    events->SendFinished();
    // The waiting bag is stored now, before the kill point, so that a lost claim leaves the event
    // with its bag still full.
    events->SaveData();
    if (!event->WaitToClaimRewards) _exit(10);
    game::UIGameEventRewardsScreen::PlaceUnder(MakeCanvas());
    game::UIGameEventRewardsScreen::Open(true, false, false);
    rt.RunFor(0.6);
    auto* popup = Loaded<game::UIGameEventRewardsScreen>();
    if (!popup) _exit(11);
}

// Closing the rewards popup claims the bag.
void ClaimEventBag(testing_support::TestRuntime&) {
    auto* popup = Loaded<game::UIGameEventRewardsScreen>();
    if (!popup) _exit(15);
    popup->OnCloseClick();
    auto* event = game::GameEventsConfig::Instance()->GetEventDataNameByMode(EGameMode::VoraZadever);
    if (event->WaitToClaimRewards) _exit(12);
}

// Level 2 reached and not yet claimed, the level popup open.
void ReachLevel(testing_support::TestRuntime& rt) {
    // 15 exp lies between level 2 at 10 and level 3 at 30, so exactly one level is waiting to be
    // claimed.
    game::ApplicationController::PlayerDataController_()->ChangeExpCount(15, true, false, game::ERewardsReason::NONE);
    game::UILevelScreen::PlaceUnder(MakeCanvas());
    game::UILevelScreen::Open(true, false);
    rt.RunFor(0.6);
    auto* popup = Loaded<game::UILevelScreen>();
    if (!popup || !popup->CanClaim()) _exit(13);
}

void ClaimLevel(testing_support::TestRuntime&) {
    auto* popup = Loaded<game::UILevelScreen>();
    if (!popup) _exit(16);
    popup->_button->onClick();
    // The popup must no longer offer the reward; otherwise the kill would test a claim that did
    // not happen.
    if (popup->CanClaim()) _exit(14);
}

// Logs in from the settings popup for the first time; the reward comes with the login's answer.
void LogInFirstTime(testing_support::TestRuntime& rt) {
    auto* canvas = MakeCanvas();
    game::OnlineSettings::Configure(rt.dataDir());
    game::FacebookController::Initialize();
    // Initialisation, the login prompt and its answer arrive over several frames, so each is
    // waited for while the runtime keeps running.
    if (!online_test::WaitFor(rt, [] { return game::FacebookController::IsInit(); })) _exit(5);
    game::UISettingsScreen::PlaceUnder(canvas);
    game::UISettingsScreen::Instance()->Show(true, false);
    rt.RunFor(0.6);
    auto* popup = Loaded<game::UISettingsScreen>();
    if (!popup) _exit(6);
    popup->fbButton->onClick();
    auto& sdk = platform::SocialSdk::Current();
    if (!online_test::WaitFor(rt, [&] { return sdk.HasPendingPrompt(); })) _exit(7);
    platform::SocialPromptAnswer answer;
    answer.kind = platform::SocialPromptAnswer::Kind::Pick;
    answer.profile = "anna";
    answer.permissions = game::FacebookController::Permissions();
    sdk.Answer(answer);
    // The outcome of this wait is not checked here; IsLogin() below decides. The two extra frames
    // let the work that follows the answer, the reward included, finish before the caller kills
    // the process.
    online_test::WaitFor(rt, [] { return !game::FacebookController::WaitLogin(); });
    rt.Frames(2);
    if (!game::FacebookController::IsLogin()) _exit(8);
}

Stored Read(Claim claim) {
    Stored out;
    out.coins = PrefsManager::GetInt(EPrefsKey::coins, -1);
    // Text that is missing or broken parses to a discarded value instead of throwing; the
    // is_object() tests then leave the queue empty and the mark unset.
    const auto game = nlohmann::json::parse(PrefsManager::GetString(EPrefsKey::game_save_data, "Default", ""), nullptr,
                                            false);
    // The shape is checked before the list is read, because indexing a constant JSON object by a
    // key it lacks is not allowed.
    if (const auto queue = game.is_object() ? game.value("qs", nlohmann::json()) : nlohmann::json();
        queue.is_object() && queue.value("objs", nlohmann::json()).is_array())
        out.queued = queue["objs"].get<std::vector<std::string>>();
    switch (claim) {
        case Claim::AlbumChain:
            // The compact dump is matched as text, so toolbox has to be the one and only claimed
            // chain.
            out.marked = game.is_object() && game.dump().find(R"("crfc":["toolbox"])") != std::string::npos;
            break;
        case Claim::FirstSocialLogin:
            out.marked = PrefsManager::GetBool(EPrefsKey::fb_login_once, false, false);
            break;
        case Claim::EventBag: {
            // The bag stored empty is what closes the ended event for good.
            const auto events =
                nlohmann::json::parse(PrefsManager::GetString(EPrefsKey::game_events_data), nullptr, false);
            out.marked = events.is_object() && events.value("rw_objs", nlohmann::json()).is_array() &&
                         events["rw_objs"].empty();
            break;
        }
        case Claim::LevelUp:
            // Claiming level 2 stores 1, one less than the level's number. With nothing stored the
            // value reads 0 and counts as unmarked.
            out.marked = PrefsManager::GetInt(EPrefsKey::last_rewarded_level, 0, false) == 1;
            break;
    }
    return out;
}

// Runs the claim in a child process killed inside its commit (an outer transaction the claim joins
// is still open) or right after it; answers what the store holds then.
Stored ClaimAndKill(Claim claim, bool insideCommit) {
    const std::string dir = testing_support::MakeTempDir("claim-kill");
    // No runtime is open in this function when it forks, so the child opens a database connection
    // of its own; SQLite connections must not be carried across a fork.
    const pid_t child = fork();
    if (child == 0) {
        engine::Log::SetConsoleEnabled(false);
        testing_support::TestRuntime rt({dir});
        StartGame(rt, dir, Bundle());
        // What leads up to the claim is stored before the kill point's transaction opens.
        using Step = void (*)(testing_support::TestRuntime&);
        // Pairs of preparation and claim in the order of the Claim values, with null where nothing
        // has to be stored beforehand.
        const std::pair<Step, Step> steps[] = {
            {nullptr, ClaimChain},
            {nullptr, LogInFirstTime},
            {EndEventWithBag, ClaimEventBag},
            {ReachLevel, ClaimLevel}};
        const auto [prepare, play] = steps[static_cast<int>(claim)];
        if (prepare) prepare(rt);
        if (insideCommit) {
            // The claim's own transaction joins this one, so its writes stay uncommitted while the
            // scope is open.
            game::PrefsTransactionScope outer;
            play(rt);
            // The kill comes inside the braces: leaving them would close the outer scope. SIGKILL
            // cannot be caught, so no destructor runs and the transaction stays unfinished.
            raise(SIGKILL);
        }
        play(rt);
        // Here too nothing can be saved on the way out, so whatever the store holds was committed
        // by the claim itself.
        raise(SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child that left through _exit was not killed by a signal and fails here; the number
    // printed tells which step gave up.
    EXPECT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status);
    Stored out;
    {
        // A new runtime on the same directory reads as the next start of the game would. SQLite
        // drops what the killed process left uncommitted.
        testing_support::TestRuntime rt({dir});
        rt.runtime().SetPrefs(engine::SqlitePrefsStore::OpenOrFallback(dir));
        out = Read(claim);
        // The store is let go and the runtime closed before the directory beneath them is removed.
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
        std::vector<std::string> queued;
    };
    // Coins go straight to the wallet and objects to the queue: the event bag holds coins03 and
    // wood01, so 25 is added to the wallet and wood01 is queued. The chain and the login give
    // coins alone.
    for (const Case& c : {Case{"album chain", Claim::AlbumChain, 25, {}},
                          Case{"first social login", Claim::FirstSocialLogin,
                               game::UISettingsScreen::CoinsForFbLogin, {}},
                          Case{"event bag", Claim::EventBag, 25, {"wood01"}},
                          Case{"level up", Claim::LevelUp, 25, {"chest01"}}}) {
        SCOPED_TRACE(c.name);
        // The three checks belong together: with no mark the coins must be exactly the starting
        // 1000 and the queue empty, so the claim can still be made later.
        const Stored inside = ClaimAndKill(c.claim, true);
        EXPECT_FALSE(inside.marked);
        EXPECT_EQ(inside.coins, StartCoins);
        EXPECT_TRUE(inside.queued.empty());
        // The second run works in a new directory, so it starts from 1000 coins again and not from
        // what the first one left.
        const Stored after = ClaimAndKill(c.claim, false);
        EXPECT_TRUE(after.marked);
        EXPECT_EQ(after.coins, StartCoins + c.coins);
        EXPECT_EQ(after.queued, c.queued);
    }
}

}  // namespace
