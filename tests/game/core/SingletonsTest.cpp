/*
 * Checks how the singleton bases fill, keep and give up their one instance: components placed in a
 * scene, components that make themselves on first access, plain objects and configs read from an
 * asset. Small types derived from each base go through creation, copies, scene loads, destruction
 * and quit. Each type has its own slot, and the slot of the plain singleton is shown to be empty
 * again in a new runtime.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/core/BaseSingletonProjectConfigs.h"
#include "game/core/CreatedComponentSingleton.h"
#include "game/core/CreatedSingleton.h"
#include "game/core/SceneComponentSingleton.h"
#include "support/TestRuntime.h"

using testing_support::RuntimeTest;

namespace {

class PlacedService : public game::SceneComponentSingleton<PlacedService> {};
class PersistentPlaced : public game::SceneComponentSingleton<PersistentPlaced> {
public:
    void OnWake() override {
        // The base goes first because it settles which component holds the slot; only then can
        // IsInstance keep a surplus copy from being marked persistent.
        SceneComponentSingleton::OnWake();
        if (IsInstance()) SetDontDestroy();
    }
};
class SelfMade : public game::CreatedComponentSingleton<SelfMade> {
public:
    void OnWake() override {
        // Same order as in PersistentPlaced: register first, then mark only the registered
        // instance.
        CreatedComponentSingleton::OnWake();
        if (IsInstance()) SetDontDestroy();
    }
};
class Plain : public game::CreatedSingleton<Plain> {
public:
    Plain() { ++constructed; }
    // Atomic because several threads may construct at once, and static, so the count carries over
    // from one test to the next.
    static inline std::atomic<int> constructed{0};
};
class MissingConfig : public game::BaseSingletonProjectConfigs<MissingConfig> {
public:
    // Accepts any content, so a null Instance can't be blamed on parsing.
    bool FromJson(const nlohmann::json&, std::string&) override { return true; }
};

}  // namespace

TEST_F(RuntimeTest, SceneSingletonFirstAskedWinsAndCopyDestroysItself) {
    auto* a = engine::GameObject::Create("A")->AddComponent<PlacedService>();
    auto* bObj = engine::GameObject::Create("B");
    auto* b = bObj->AddComponent<PlacedService>();
    EXPECT_EQ(PlacedService::Instance(), a);
    // The copy is already marked destroyed before a frame has run.
    EXPECT_TRUE(bObj->IsDestroyed());
    // A frame later the slot must still hold a; the end of the copy must not empty it.
    rt->Frames(1);
    EXPECT_EQ(PlacedService::Instance(), a);
    (void)b;
}

TEST_F(RuntimeTest, SceneSingletonFoundBeforeWakeKeepsSlot) {
    auto& scenes = rt->runtime().Scenes();
    PlacedService* placed = nullptr;
    scenes.RegisterScene("S", [&](engine::Scene& s) {
        placed = engine::GameObject::CreateInScene("Svc", s)->AddComponent<PlacedService>();
    });
    scenes.LoadScene("S");
    // Asked straight after the load, with no frame in between, so the lookup must find the placed
    // component and later registration must not treat it as a copy.
    EXPECT_EQ(PlacedService::Instance(), placed);
    EXPECT_FALSE(placed->gameObject()->IsDestroyed());
}

TEST_F(RuntimeTest, DestroyingPersistentSceneSingletonSetsQuitButSelfMadeDoesNot) {
    auto* p = engine::GameObject::Create("P")->AddComponent<PersistentPlaced>();
    EXPECT_TRUE(PersistentPlaced::IsDontDestroy());
    engine::GameObject::DestroyImmediate(p->gameObject());
    EXPECT_TRUE(PersistentPlaced::IsQuit());
    EXPECT_FALSE(PersistentPlaced::HasInstance());

    auto* s = SelfMade::Instance();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->gameObject()->name(), "SelfMade");
    engine::GameObject::DestroyImmediate(s->gameObject());
    // Unlike the placed type above, losing this instance does not count as quitting, so the next
    // access may build another.
    EXPECT_FALSE(SelfMade::IsQuit());
    EXPECT_NE(SelfMade::Instance(), nullptr);  // made again
}

TEST_F(RuntimeTest, SelfMadeSurvivesSingleLoadAndIsNotMadeAfterQuit) {
    auto* s = SelfMade::Instance();
    auto& scenes = rt->runtime().Scenes();
    scenes.RegisterScene("Next", nullptr);
    scenes.LoadScene("Next");
    EXPECT_EQ(SelfMade::Instance(), s);
    rt->runtime().Quit();
    engine::GameObject::DestroyImmediate(s->gameObject());
    // After Quit the lookup gives null instead of making a new object during shutdown.
    EXPECT_EQ(SelfMade::Instance(), nullptr);
}

TEST(SingletonRuntime, FreshRuntimeStartsEmpty) {
    {
        testing_support::TestRuntime rt;
        Plain::Instance();
        EXPECT_TRUE(Plain::HasInstance());
    }
    // The inner block has ended the first runtime by now; the instance made there must not leak
    // into this one.
    testing_support::TestRuntime rt2;
    EXPECT_FALSE(Plain::HasInstance());
}

TEST_F(RuntimeTest, PlainSingletonConcurrentFirstAccessMakesOne) {
    // Earlier tests in the same process may have raised the counter.
    Plain::constructed = 0;
    std::vector<std::thread> threads;
    std::atomic<Plain*> seen[8] = {};
    for (int i = 0; i < 8; ++i) threads.emplace_back([&, i] { seen[i] = Plain::Instance(); });
    for (auto& t : threads) t.join();
    // Equal pointers alone would miss a second object that was built and thrown away; the count
    // catches it.
    EXPECT_EQ(Plain::constructed.load(), 1);
    for (auto& s : seen) EXPECT_EQ(s.load(), Plain::Instance());
}

TEST_F(RuntimeTest, PlainSingletonSecondByHandWarnsAndStaysUnregistered) {
    Plain* first = Plain::Instance();
    {
        Plain extra;
        EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Warning, "Plain -> CreateInstance -> Instance = "));
        EXPECT_FALSE(extra.IsInstance());
    }
    // The hand-made object has been destructed here, and that must not have cleared the slot held
    // by first.
    EXPECT_EQ(Plain::Instance(), first);
    Plain::DeleteInstance();
    EXPECT_FALSE(Plain::HasInstance());
    EXPECT_NE(Plain::Instance(), nullptr);
}

TEST_F(RuntimeTest, MissingConfigAssetLogsOnEveryAccess) {
    EXPECT_EQ(MissingConfig::Instance(), nullptr);
    EXPECT_EQ(MissingConfig::Instance(), nullptr);
    // Two accesses give two log lines: a failed lookup is not remembered.
    EXPECT_EQ(rt->logs().Count("Not found asset on Configs/MissingConfig"), 2);
}
