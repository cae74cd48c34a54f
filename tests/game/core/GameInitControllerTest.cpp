// The game shell's loader: the location and gameplay scenes loaded one after the other, one
// pending request per scene, re-entry in place, and a location that cannot be placed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/core/AppEventsController.h"
#include "game/core/GameInitController.h"
#include "game/locations/LocationItem.h"
#include "game/locations/LocationScreenManager.h"
#include "game/screens/GameScreenManager.h"
#include "support/TestRuntime.h"

using game::GameInitController;
using game::LocationScreenManager;

namespace {

// The scene builders and the event handler capture this fixture, so a test reads from built which
// scenes were loaded and in what order, and from gameEnabled how often the field reported itself
// ready.
class GameInitControllerTest : public testing_support::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        auto& scenes = rt->runtime().Scenes();
        scenes.RegisterScene("L2_Game", [](engine::Scene& s) {
            engine::GameObject::CreateInScene("GameScreenManager", s)->AddComponent<game::GameScreenManager>();
        });
        // withParent is read when the scene is built, not when it is registered, so a test can
        // still clear it after SetUp. The second branch adds a bare manager without going through
        // BuildScene, which leaves it no parent to place a location under.
        scenes.RegisterScene("L3_Location", [this](engine::Scene& s) {
            built.push_back("L3_Location");
            if (withParent)
                LocationScreenManager::BuildScene(s);
            else
                engine::GameObject::CreateInScene("LocationScreenManager", s)->AddComponent<LocationScreenManager>();
        });
        scenes.RegisterScene("L4_Gameplay", [this](engine::Scene&) { built.push_back("L4_Gameplay"); });
        // Loaded before any test body runs, because the tests reach GameScreenManager through its
        // Instance() and the loader's work has to show up there.
        scenes.LoadScene("L2_Game");
        game::AppEventsController::onHappenedGlobalAction().Add(this, [this](game::EAppEvent e, const std::any&) {
            if (e == game::EAppEvent::GameEnable) ++gameEnabled;
        });
    }
    // A loader whose first-frame start is held off, so each test drives it.
    GameInitController* Loader() {
        auto* loader = engine::GameObject::Create("GameInitController")->AddComponent<GameInitController>();
        // Has to be set before a frame runs. Initialize does not start a sequence while IsLoading
        // is true, so the component's own first frame loads nothing and only the test's calls
        // count.
        loader->IsLoading = true;
        return loader;
    }
    int Gameplays() {
        int n = 0;
        // Each match adds 1, so a field left over from an earlier entry shows up as 2. A lookup by
        // name returns a single scene and could not reveal the duplicate.
        for (auto* s : rt->runtime().Scenes().LoadedScenes()) n += s->name() == "L4_Gameplay";
        return n;
    }
    // Gets one entry per build, so a scene that is loaded again appears again.
    std::vector<std::string> built;
    bool withParent = true;
    int gameEnabled = 0;
};

TEST_F(GameInitControllerTest, WithALocationTheLocationLoadsFirstThenTheField) {
    auto* loader = Loader();
    int calls = 0;
    loader->LoadScenes(std::make_shared<game::LocationItem>(3), [&] { ++calls; });
    ASSERT_TRUE(rt->RunUntil([&] { return calls > 0; }, 300));
    EXPECT_EQ(built, (std::vector<std::string>{"L3_Location", "L4_Gameplay"}));
    auto* manager = LocationScreenManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->LocationObject(), nullptr);
    // The number given to LocationItem ends up in both the object name and the template path: item
    // 3 gives LocationUpgrades3.
    EXPECT_EQ(manager->LocationObject()->name(), "LocationUpgrades3");
    EXPECT_EQ(manager->TemplatePath(), "LocationUpgrades/LocationUpgrades3");
    EXPECT_TRUE(manager->IsGameScreen());
    EXPECT_TRUE(game::GameScreenManager::Instance()->LevelStart());
    EXPECT_EQ(gameEnabled, 1);
    // Ten further frames would expose a callback that fires a second time after the sequence has
    // ended.
    rt->Frames(10);
    EXPECT_EQ(calls, 1);

    // Re-entry in place: only the field is loaded again, whatever location is passed.
    auto* locationScene = rt->runtime().Scenes().GetSceneByName("L3_Location");
    // With a location already in place, a null item does not trigger the immediate call seen in
    // the test without a location. If it did, calls would reach 2 before the field was rebuilt,
    // and built would still hold two entries below.
    loader->LoadScenes(nullptr, [&] { ++calls; });
    ASSERT_TRUE(rt->RunUntil([&] { return calls > 1; }, 300));
    EXPECT_EQ(built, (std::vector<std::string>{"L3_Location", "L4_Gameplay", "L4_Gameplay"}));
    // Comparing pointers shows that the location scene is the same object, not a fresh copy under
    // the same name.
    EXPECT_EQ(rt->runtime().Scenes().GetSceneByName("L3_Location"), locationScene);
    EXPECT_EQ(Gameplays(), 1);
    EXPECT_EQ(gameEnabled, 2);
}

TEST_F(GameInitControllerTest, WithoutALocationTheCallerHearsAtOnceAndAgainOnceTheFieldIsIn) {
    auto* loader = Loader();
    int calls = 0;
    loader->LoadScenes(nullptr, [&] { ++calls; });
    // The first call comes from inside LoadScenes, before any scene is built. The second follows
    // once L4_Gameplay is in, so a callback passed here must tolerate running twice.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(built.empty());
    ASSERT_TRUE(rt->RunUntil([&] { return calls > 1; }, 300));
    EXPECT_EQ(built, (std::vector<std::string>{"L4_Gameplay"}));
    EXPECT_EQ(LocationScreenManager::Instance(), nullptr);

    // Entering again without a location held: the old field goes first, so one copy is loaded.
    loader->LoadScenes(nullptr, [&] { ++calls; });
    // The count stands at 2 before this entry. The immediate call makes it 3 and the loaded field
    // makes it 4, hence the wait for more than 3.
    ASSERT_TRUE(rt->RunUntil([&] { return calls > 3; }, 300));
    EXPECT_EQ(Gameplays(), 1);
    // A location now: it comes in, and still one field.
    loader->LoadScenes(std::make_shared<game::LocationItem>(1), [&] { ++calls; });
    // With a location there is no immediate call, so one more call, the fifth, marks the end of
    // the whole sequence.
    ASSERT_TRUE(rt->RunUntil([&] { return calls > 4; }, 300));
    EXPECT_EQ(Gameplays(), 1);
    EXPECT_NE(rt->runtime().Scenes().GetSceneByName("L3_Location"), nullptr);
}

TEST_F(GameInitControllerTest, ALocationThatCannotBePlacedStillLetsTheFieldLoad) {
    // Cleared before LoadScenes, since the location scene's builder looks at it only when the
    // scene is built.
    withParent = false;
    auto* loader = Loader();
    int calls = 0;
    loader->LoadScenes(std::make_shared<game::LocationItem>(2), [&] { ++calls; });
    ASSERT_TRUE(rt->RunUntil([&] { return calls > 0; }, 300));
    EXPECT_EQ(built, (std::vector<std::string>{"L3_Location", "L4_Gameplay"}));
    // The failure is logged twice, as an error by the manager and as a warning by the loader, yet
    // the sequence goes on and the callback still comes.
    EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Error, "LocationScreenManager -> LoadLocation -> no location parent"));
    EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Warning, "GameInitController -> LoadLocation"));
}

TEST_F(GameInitControllerTest, ASecondRequestForALoadingSceneReplacesItsCallback) {
    auto* loader = Loader();
    std::vector<int> heard;
    loader->LoadScene("L4_Gameplay", [&] { heard.push_back(1); });
    // Both requests are made before a frame runs, so the first is still pending. The second starts
    // no other load; it only takes over the callback, which is why heard ends as {2} and one field
    // is loaded.
    loader->LoadScene("L4_Gameplay", [&] { heard.push_back(2); });
    EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Warning,
                                    "GameInitController -> LoadScene -> Loading -> sceneName = 'L4_Gameplay'"));
    ASSERT_TRUE(rt->RunUntil([&] { return !heard.empty(); }, 300));
    // Leaves time for a late call from the replaced callback to appear before heard is compared.
    rt->Frames(5);
    EXPECT_EQ(heard, (std::vector<int>{2}));
    EXPECT_EQ(Gameplays(), 1);
    EXPECT_FALSE(loader->HasPendingLoad("L4_Gameplay"));
}

TEST_F(GameInitControllerTest, DisablingTheLoaderMidLoadDropsTheCallbacks) {
    // Made without the Loader() helper: the object is switched off before any frame runs, so its
    // first-frame start has no chance to interfere.
    auto* loader = engine::GameObject::Create("GameInitController")->AddComponent<GameInitController>();
    int calls = 0;
    loader->LoadScene("L4_Gameplay", [&] { ++calls; });
    // Deactivation has to forget the pending entry as well as the callback; otherwise
    // HasPendingLoad would stay true for a load nobody waits for.
    loader->gameObject()->SetActive(false);
    rt->Frames(30);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(loader->HasPendingLoad("L4_Gameplay"));
}

// Holds the load sequence open until the test lets it end.
class HeldLoader : public GameInitController {
public:
    void LoadScenes(const std::shared_ptr<game::LocationItem>&, Action callback) override {
        ++sequences;
        // Keeping the callback instead of calling it leaves IsLoading true until the test runs
        // held().
        held = std::move(callback);
    }
    Action held;
    int sequences = 0;
};

TEST_F(GameInitControllerTest, InitializeRunsOnceAtATimeAndShowsTheLevelStart) {
    std::vector<std::string> shown;
    // Set before the loader's first frame, because Initialize shows the level start while the
    // sequence is still running. The first function shows it, the second lifts the hold on
    // skipping.
    GameInitController::SetLevelStartInfo({[&](game::EGameMode mode, game::LocationItem*, bool allowSkip, auto, auto) {
                                               shown.push_back(std::string(engine::EnumToString(mode)) +
                                                               (allowSkip ? " skip" : " hold"));
                                           },
                                           [&] { shown.push_back("allow skip"); }});
    auto* loader = engine::GameObject::Create("GameInitController")->AddComponent<HeldLoader>();
    rt->Frames(1);  // its first frame starts the sequence
    // Arrives while the first sequence is open, so it is dropped: sequences stays at 1 and nothing
    // more is shown.
    loader->Initialize(false, true);
    EXPECT_EQ(loader->sequences, 1);
    EXPECT_EQ(rt->logs().Count("GameInitCont roller -> Initialize"), 1);
    EXPECT_EQ(shown, (std::vector<std::string>{"Default hold"}));
    EXPECT_TRUE(loader->IsLoading);
    loader->held();
    EXPECT_FALSE(loader->IsLoading);
    // Works again because held() cleared IsLoading, which makes this the second sequence.
    loader->Initialize(false, true);
    EXPECT_EQ(loader->sequences, 2);

    loader->OnLoadedGame();
    EXPECT_EQ(shown.back(), "allow skip");
}

}  // namespace
