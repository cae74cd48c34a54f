// Scene loads and unloads: async progress, held activation, events and their order, failures.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "support/TestRuntime.h"

using engine::GameObject;
using engine::LoadSceneMode;
using engine::Ref;
using engine::Scene;
using testing_support::RuntimeTest;

namespace {

using Journal = std::vector<std::string>;

// A null scene gets a fixed text, so the journal can record a change of active scene that has no
// scene on one side.
std::string NameOf(const Scene* s) { return s ? s->name() : std::string("<null>"); }

// Notes its Awake into the journal; used to see when scene objects wake relative to the events.
class Waker : public engine::Component {
public:
    explicit Waker(Journal* j) : _j(j) {}
    void Awake() override {
        _j->push_back("awake " + gameObject()->name());
        // Objects made while a scene's objects wake belong to that scene when it replaces all others.
        if (gameObject()->name() == "A.root") GameObject::Create("A.madeInAwake");
    }
    // Borrowed, and used in Awake alone: the journal must live until the component has woken, not
    // as long as the component.
    Journal* _j;
};

// Fixture with three registered scenes, A, B and C, whose root objects and scene events all write
// to one journal. Comparing it with an expected list therefore checks the order of waking and
// events together, not just that each happened.
class SceneManagerTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        sm = &rt->runtime().Scenes();
        for (std::string name : {"A", "B", "C"}) {
            // The builder runs later, when the scene is activated, so it takes name by value; a
            // reference to the loop variable would be dangling by then.
            sm->RegisterScene(name, [this, name](Scene& scene) {
                ++built[name];
                auto* root = GameObject::CreateInScene(name + ".root", scene);
                root->AddComponent<Waker>(&journal);
                GameObject::Create(name + ".free");  // no scene given: still this scene
            });
        }
        sm->sceneLoaded.Add(this, [this](Scene& s, LoadSceneMode m) {
            journal.push_back("loaded " + s.name() + (m == LoadSceneMode::Single ? " single" : " additive"));
        });
        sm->sceneUnloaded.Add(this, [this](Scene& s) { journal.push_back("unloaded " + s.name()); });
        sm->activeSceneChanged.Add(this, [this](Scene* from, Scene* to) {
            journal.push_back("active " + NameOf(from) + " -> " + NameOf(to));
        });
    }
    // Hands over the entries so far and leaves the journal empty, so the next comparison sees only
    // what happened after this call.
    Journal Take() { return std::exchange(journal, {}); }
    std::vector<std::string> LoadedNames() const {
        std::vector<std::string> out;
        for (auto* s : sm->LoadedScenes()) out.push_back(s->name());
        return out;
    }

    engine::SceneManager* sm = nullptr;
    Journal journal;
    std::map<std::string, int> built;
};

TEST_F(SceneManagerTest, SingleLoadReplacesScenesAndRaisesEventsInOrder) {
    sm->LoadScene("A");
    Take();
    auto op = sm->LoadSceneAsync("B");
    EXPECT_TRUE(journal.empty());  // nothing happens inside the call
    ASSERT_TRUE(rt->RunUntil([&] { return op->isDone(); }, 20));
    EXPECT_FALSE(op->failed());
    // A goes before anything of B wakes, and the loaded event comes last, when B is already the
    // active scene. B.free has no Waker and so leaves no entry.
    EXPECT_EQ(Take(), (Journal{"unloaded A", "awake B.root", "active A -> B", "loaded B single"}));
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"B"}));
    EXPECT_EQ(NameOf(sm->GetActiveScene()), "B");
    EXPECT_EQ(sm->GetSceneByName("A"), nullptr);
}

TEST_F(SceneManagerTest, HeldActivationStopsAtNinetyPercentUntilAllowed) {
    auto op = sm->LoadSceneAsync("B");
    // Set before any frame runs, so the load cannot activate by itself first.
    op->allowSceneActivation = false;
    int completions = 0;
    op->completed.Add(this, [&](engine::AsyncOperation&) { ++completions; });

    std::vector<float> progress;
    // One sample a frame. Ten frames are enough to climb to 0.9 and stay there; is_sorted accepts
    // the equal samples at the end.
    for (int i = 0; i < 10; ++i) {
        rt->Frames(1);
        progress.push_back(op->progress());
    }
    EXPECT_GT(progress.front(), 0.f);
    EXPECT_LT(progress.front(), 0.9f);  // rises over several frames
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FLOAT_EQ(progress.back(), 0.9f);
    EXPECT_FALSE(op->isDone());
    // While held, the builder has not run and the scene cannot be found by name, yet the operation
    // still keeps the manager busy.
    EXPECT_EQ(built["B"], 0);
    EXPECT_EQ(sm->GetSceneByName("B"), nullptr);
    EXPECT_TRUE(sm->IsBusy());

    op->allowSceneActivation = true;
    // A single frame has to do all the rest: build, activate and report completion once.
    rt->Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(built["B"], 1);
    EXPECT_EQ(NameOf(sm->GetActiveScene()), "B");
    EXPECT_FALSE(sm->IsBusy());
}

TEST_F(SceneManagerTest, AdditiveLoadAndAsyncUnload) {
    sm->LoadScene("A");
    Take();
    auto load = sm->LoadSceneAsync("C", LoadSceneMode::Additive);
    ASSERT_TRUE(rt->RunUntil([&] { return load->isDone(); }, 20));
    EXPECT_EQ(Take(), (Journal{"awake C.root", "loaded C additive"}));  // the active scene stays
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(NameOf(sm->GetActiveScene()), "A");

    Scene* c = sm->GetSceneByName("C");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->loadMode(), LoadSceneMode::Additive);
    GameObject* free = c->Find("C.free");
    ASSERT_NE(free, nullptr);  // made by the builder without naming the scene
    EXPECT_EQ(free->scene(), c);
    // The Ref turns false when the object is destroyed, so it can be asked after the unload, when
    // the plain pointers c and free must no longer be used.
    Ref<GameObject> cRoot(c->Find("C.root"));

    auto unload = sm->UnloadSceneAsync("C");
    EXPECT_FALSE(unload->isDone());
    EXPECT_TRUE(cRoot);
    ASSERT_TRUE(rt->RunUntil([&] { return unload->isDone(); }, 20));
    EXPECT_FALSE(unload->failed());
    EXPECT_EQ(Take(), (Journal{"unloaded C"}));
    EXPECT_FALSE(cRoot);
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"A"}));
    EXPECT_NE(sm->GetActiveScene()->Find("A.root"), nullptr);
}

TEST_F(SceneManagerTest, UnloadingTheActiveSceneActivatesAnother) {
    sm->LoadScene("A");
    sm->LoadScene("B", LoadSceneMode::Additive);
    Take();
    auto op = sm->UnloadSceneAsync("A");
    ASSERT_TRUE(rt->RunUntil([&] { return op->isDone(); }, 20));
    // The active scene moves to B before A is unloaded, the reverse of a single load, where the
    // old scene goes first.
    EXPECT_EQ(Take(), (Journal{"active A -> B", "unloaded A"}));
    EXPECT_EQ(NameOf(sm->GetActiveScene()), "B");

    // The last loaded scene cannot go: there must always be an active scene.
    auto last = sm->UnloadSceneAsync("B");
    ASSERT_TRUE(rt->RunUntil([&] { return last->isDone(); }, 20));
    EXPECT_TRUE(last->failed());
    EXPECT_EQ(NameOf(sm->GetActiveScene()), "B");
    EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Error, "last loaded scene"));
}

TEST_F(SceneManagerTest, ObjectsMadeWhileASceneWakesStayInThatScene) {
    // B is loaded first so that another scene is active when A's load starts; new objects must not
    // land in the scene being replaced.
    sm->LoadScene("B");
    sm->LoadScene("A");
    Scene* a = sm->GetSceneByName("A");
    ASSERT_NE(a, nullptr);
    GameObject* made = a->Find("A.madeInAwake");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->scene(), a);
    EXPECT_EQ(a->Find("A.free")->scene(), a);
}

TEST_F(SceneManagerTest, DontDestroyOnLoadSurvivesASingleLoad) {
    sm->LoadScene("A");
    Ref<GameObject> kept(GameObject::Create("Kept"));
    GameObject::Create("Child", kept.get());
    GameObject::DontDestroyOnLoad(kept->Find("Child"));  // moves the whole root
    // Made without a scene while A is active, so it goes away with A and shows that the load
    // really cleared what was not kept.
    Ref<GameObject> dropped(GameObject::Create("Dropped"));
    EXPECT_EQ(kept->scene(), &sm->DontDestroyScene());

    sm->LoadScene("B");
    rt->Frames(1);
    ASSERT_TRUE(kept);
    EXPECT_FALSE(dropped);
    EXPECT_EQ(kept->scene(), &sm->DontDestroyScene());
    EXPECT_EQ(kept->Find("Child")->scene(), &sm->DontDestroyScene());
    EXPECT_FALSE(kept->IsDestroyed());
}

TEST_F(SceneManagerTest, ObjectsMovedOutOfASceneBeingBuiltStillWake) {
    // The anchor lives outside the scene being built, so giving Moved this parent takes it out of
    // that scene half-way through the builder.
    GameObject* anchor = GameObject::Create("Anchor");
    GameObject::DontDestroyOnLoad(anchor);
    Journal woke;
    sm->RegisterScene("Builder", [&](Scene& scene) {
        auto* kept = GameObject::CreateInScene("Kept", scene);
        kept->AddComponent<Waker>(&woke);
        // The two objects leave by different ways, one by DontDestroyOnLoad and one by SetParent.
        // A wake pass over only the objects still in the scene would miss both.
        GameObject::DontDestroyOnLoad(kept);
        auto* moved = GameObject::CreateInScene("Moved", scene);
        moved->AddComponent<Waker>(&woke);
        moved->SetParent(anchor);
    });
    sm->LoadScene("Builder");
    std::sort(woke.begin(), woke.end());
    EXPECT_EQ(woke, (Journal{"awake Kept", "awake Moved"}));
}

TEST_F(SceneManagerTest, UnknownSceneReportsFailureAndLeavesTheManagerUsable) {
    auto op = sm->LoadSceneAsync("Nowhere");
    // An unknown name fails inside the call; no frame has run yet.
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    EXPECT_FALSE(op->error().empty());
    EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Error, "scene = 'Nowhere' is not registered"));
    EXPECT_EQ(sm->LoadScene("Nowhere"), nullptr);
    auto unload = sm->UnloadSceneAsync("Nowhere");
    EXPECT_TRUE(unload->failed());
    EXPECT_FALSE(sm->IsBusy());

    auto good = sm->LoadSceneAsync("A");
    ASSERT_TRUE(rt->RunUntil([&] { return good->isDone(); }, 20));
    EXPECT_FALSE(good->failed());
    EXPECT_EQ(NameOf(sm->GetActiveScene()), "A");
}

TEST_F(SceneManagerTest, OperationsRunOneAfterAnotherInRequestOrder) {
    auto a = sm->LoadSceneAsync("A");
    auto c = sm->LoadSceneAsync("C", LoadSceneMode::Additive);
    auto drop = sm->UnloadSceneAsync(static_cast<Scene*>(nullptr));
    EXPECT_TRUE(drop->failed());
    ASSERT_TRUE(rt->RunUntil([&] { return c->isDone(); }, 40));
    EXPECT_TRUE(a->isDone());
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"A", "C"}));

    // Unloading a scene that a later load replaced completes without touching the new one.
    auto stale = sm->UnloadSceneAsync("C");
    // Both loads come after the unload request and put a new C in place of the one it was meant
    // for. An unload that looked up the name only when it ran would remove the new C, and the last
    // check would find B alone.
    sm->LoadScene("B");
    sm->LoadScene("C", LoadSceneMode::Additive);
    ASSERT_TRUE(rt->RunUntil([&] { return stale->isDone(); }, 20));
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"B", "C"}));
}

}  // namespace
