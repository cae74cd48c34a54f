// Component lifecycle order, activation, destruction and handles.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "support/TestRuntime.h"

using engine::Component;
using engine::GameObject;
using engine::Ref;
using testing_support::RuntimeTest;

namespace {

using Journal = std::vector<std::string>;

// Writes "<tag>.<call>" for every lifecycle call it receives.
class Recorder : public Component {
public:
    // The journal is borrowed, not owned, so it has to stay alive for as long as the component can
    // still receive a call, OnDisable and OnDestroy included.
    Recorder(Journal* journal, std::string tag) : _journal(journal), _tag(std::move(tag)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

protected:
    // Tag "a" and call "Awake" give the entry "a.Awake". Tests compare whole journals, so an
    // extra, missing or misplaced call fails them.
    void Note(const char* call) { _journal->push_back(_tag + "." + call); }
    Journal* _journal;
    std::string _tag;
};

class LifecycleTest : public RuntimeTest {
protected:
    Journal journal;
    // Hands over the entries and leaves an empty journal, so each check sees just the calls made
    // since the previous one. A bare Take() throws away the calls made by the setup.
    Journal Take() { return std::exchange(journal, {}); }
};

TEST_F(LifecycleTest, AddedToActiveObjectAwakesAtOnceAndStartsBeforeFirstUpdate) {
    auto* go = GameObject::Create("A");
    // Awake and OnEnable arrive inside AddComponent because the object is active; no frame has run
    // when the journal is read.
    auto* rec = go->AddComponent<Recorder>(&journal, "a");
    EXPECT_EQ(Take(), (Journal{"a.Awake", "a.OnEnable"}));
    EXPECT_TRUE(rec->IsAwake());

    rt->Frames(1);
    EXPECT_EQ(Take(), (Journal{"a.Start", "a.Update", "a.LateUpdate"}));
    // The second frame has no Start entry, which shows that Start came once and is not part of the
    // regular frame.
    rt->Frames(1);
    EXPECT_EQ(Take(), (Journal{"a.Update", "a.LateUpdate"}));
}

// Adds a second recorder from its first Update.
class Spawner : public Recorder {
public:
    using Recorder::Recorder;
    // The base call goes first so that "s.Update" is in the journal before the new component's
    // "late.Awake".
    void Update() override {
        Recorder::Update();
        // Without the flag each later Update would add one more recorder, and the journal of the
        // second frame would not match.
        if (!_spawned) {
            _spawned = true;
            gameObject()->AddComponent<Recorder>(_journal, "late");
        }
    }
    bool _spawned = false;
};

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsInTheNextFrame) {
    GameObject::Create("A")->AddComponent<Spawner>(&journal, "s");
    rt->Frames(1);
    // The late recorder wakes inside s.Update, hence its entries between s.Update and
    // s.LateUpdate. It gets no Start, Update or LateUpdate in this frame, although LateUpdate had
    // not run yet when it was added.
    EXPECT_EQ(Take(), (Journal{"s.Awake", "s.OnEnable", "s.Start", "s.Update", "late.Awake", "late.OnEnable",
                               "s.LateUpdate"}));
    rt->Frames(1);
    // Pending Starts run before the first Update of the frame, so late.Start precedes s.Update
    // even though s is older. Update and LateUpdate then each go through both components in the
    // order they were added.
    EXPECT_EQ(Take(), (Journal{"late.Start", "s.Update", "late.Update", "s.LateUpdate", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnFirstActivation) {
    auto* go = GameObject::Create("A");
    // Switching the object off before adding the component is what holds Awake back; on an active
    // object it would run inside AddComponent.
    go->SetActive(false);
    auto* rec = go->AddComponent<Recorder>(&journal, "a");
    rt->Frames(2);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(rec->IsAwake());

    go->SetActive(true);
    EXPECT_EQ(Take(), (Journal{"a.Awake", "a.OnEnable"}));
    rt->Frames(1);
    EXPECT_EQ(Take(), (Journal{"a.Start", "a.Update", "a.LateUpdate"}));

    // Both calls happen between frames, and the callbacks come from SetActive itself, without
    // waiting for a frame.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(Take(), (Journal{"a.OnDisable", "a.OnEnable"}));  // Awake and Start only once
    rt->Frames(1);
    EXPECT_EQ(Take(), (Journal{"a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, SetActivePropagatesToChildrenAndKeepsTheirOwnFlags) {
    auto* parent = GameObject::Create("P");
    auto* child = GameObject::Create("C", parent);
    auto* offChild = GameObject::Create("Off", parent);
    // This child is off by its own flag while the parent is still on, so it must stay off when the
    // parent comes back.
    offChild->SetActive(false);
    parent->AddComponent<Recorder>(&journal, "p");
    child->AddComponent<Recorder>(&journal, "c");
    offChild->AddComponent<Recorder>(&journal, "off");
    Take();

    parent->SetActive(false);
    // The parent is told before its child, here and on activation. "off" has no entry because it
    // was inactive already and nothing changed for it.
    EXPECT_EQ(Take(), (Journal{"p.OnDisable", "c.OnDisable"}));
    // The parent's switch leaves the child's own flag alone and changes only the combined state,
    // which needs both to be on.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    rt->Frames(1);
    EXPECT_TRUE(journal.empty());

    parent->SetActive(true);
    EXPECT_EQ(Take(), (Journal{"p.OnEnable", "c.OnEnable"}));
    EXPECT_FALSE(offChild->activeInHierarchy());

    // A child made under an inactive parent starts inactive in the hierarchy.
    parent->SetActive(false);
    auto* late = GameObject::Create("Late", parent);
    EXPECT_TRUE(late->activeSelf());
    EXPECT_FALSE(late->activeInHierarchy());
}

// Records whether its object's child was already active when it was enabled.
class ChildWatcher : public Component {
public:
    // Reads child 0 without a check, so the child has to exist before the watcher's object is
    // activated.
    void Awake() override { childActiveAtAwake = gameObject()->GetChild(0)->activeInHierarchy(); }
    void OnEnable() override { childActiveAtEnable = gameObject()->GetChild(0)->activeInHierarchy(); }
    // Both results start as false, so a callback that never ran fails the test just as a wrong
    // order does.
    bool childActiveAtAwake = false;
    bool childActiveAtEnable = false;
};

TEST_F(LifecycleTest, ActivatingAParentMakesTheWholeTreeActiveBeforeCallbacks) {
    auto* parent = GameObject::Create("P");
    parent->SetActive(false);
    GameObject::Create("C", parent);
    // Added while the parent is inactive, so Awake waits for SetActive(true) and can observe the
    // state of the tree in the middle of the activation.
    auto* watcher = parent->AddComponent<ChildWatcher>();
    parent->SetActive(true);
    EXPECT_TRUE(watcher->childActiveAtAwake);
    EXPECT_TRUE(watcher->childActiveAtEnable);
}

TEST_F(LifecycleTest, EnabledFlagGatesUpdatesAndDefersStart) {
    auto* go = GameObject::Create("A");
    auto* rec = go->AddComponent<Recorder>(&journal, "a");
    // Disabled before any frame has run, so Start is still owed. OnDisable comes from the setter
    // at once.
    rec->set_enabled(false);
    EXPECT_EQ(Take(), (Journal{"a.Awake", "a.OnEnable", "a.OnDisable"}));
    rt->Frames(2);
    EXPECT_TRUE(journal.empty());  // no Start while disabled

    rec->set_enabled(true);
    EXPECT_EQ(Take(), (Journal{"a.OnEnable"}));
    // The owed Start is delivered in the first frame that finds the component enabled, ahead of
    // its Update.
    rt->Frames(1);
    EXPECT_EQ(Take(), (Journal{"a.Start", "a.Update", "a.LateUpdate"}));

    // On an inactive object the flag is only stored.
    go->SetActive(false);
    Take();
    // Off and on again leaves the flag true, yet isActiveAndEnabled() stays false because the
    // object is inactive. Neither change makes a callback.
    rec->set_enabled(false);
    rec->set_enabled(true);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(rec->isActiveAndEnabled());
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    auto* go = GameObject::Create("A");
    auto* child = GameObject::Create("C", go);
    go->AddComponent<Recorder>(&journal, "a");
    child->AddComponent<Recorder>(&journal, "c");
    rt->Frames(1);
    Take();
    // After the frame that frees the tree, the raw pointers go and child must not be used; these
    // handles are what can still be asked whether the targets exist.
    Ref<GameObject> goRef(go), childRef(child);
    Ref<Recorder> recRef(go->GetComponent<Recorder>());

    // Destroy only marks the object: IsDestroyed() is true at once, while the handle still
    // resolves and no callback has run.
    GameObject::Destroy(go);
    EXPECT_TRUE(go->IsDestroyed());
    EXPECT_TRUE(goRef);  // still there until the frame ends
    EXPECT_TRUE(journal.empty());

    rt->Frames(1);
    // The marked tree still gets its full Update and LateUpdate. Teardown then goes object by
    // object, parent first, with OnDisable directly before OnDestroy, instead of disabling the
    // whole tree first.
    EXPECT_EQ(Take(), (Journal{"a.Update", "c.Update", "a.LateUpdate", "c.LateUpdate", "a.OnDisable", "a.OnDestroy",
                               "c.OnDisable", "c.OnDestroy"}));
    EXPECT_FALSE(goRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recRef);
    EXPECT_EQ(recRef.get(), nullptr);
    // One more frame shows that nothing freed is still on the update lists.
    rt->Frames(1);
    EXPECT_TRUE(journal.empty());
}

TEST_F(LifecycleTest, DestroyImmediateRunsAtOnceAndFreesTheTree) {
    auto* parent = GameObject::Create("P");
    auto* go = GameObject::Create("A", parent);
    go->AddComponent<Recorder>(&journal, "a");
    Take();
    Ref<GameObject> ref(go);
    // Callbacks and freeing both happen inside this call, and the parent loses its child entry, so
    // childCount drops from 1 to 0 with no frame run. From here on go is dangling and just the
    // handle may be asked.
    GameObject::DestroyImmediate(go);
    EXPECT_EQ(Take(), (Journal{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(parent->childCount(), 0);
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
    auto* go = GameObject::Create("A");
    auto* rec = go->AddComponent<Recorder>(&journal, "a");
    Take();
    Ref<Recorder> ref(rec);
    // Passing a component removes that component alone. GetComponent still finds it until the
    // frame ends, in line with the deferred destruction of objects.
    GameObject::Destroy(rec);
    EXPECT_EQ(go->GetComponent<Recorder>(), rec);
    rt->Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_FALSE(go->IsDestroyed());

    // A component that never woke gets no OnDestroy.
    go->SetActive(false);
    // Added to an inactive object, so "z" never gets Awake. Its destruction makes neither an
    // OnDisable nor an OnDestroy entry.
    auto* sleeper = go->AddComponent<Recorder>(&journal, "z");
    Take();
    GameObject::DestroyImmediate(sleeper);
    EXPECT_TRUE(journal.empty());
}

TEST_F(LifecycleTest, DeferredDestroyOfAnObjectFreedEarlierInTheFrameIsSafe) {
    auto* parent = GameObject::Create("P");
    auto* child = GameObject::Create("C", parent);
    auto* rec = child->AddComponent<Recorder>(&journal, "c");
    // Two deferred requests are made, for the component and for its object, and then both targets
    // are freed through the parent. The end of the next frame has to cope with requests whose
    // targets are gone.
    GameObject::Destroy(rec);
    GameObject::Destroy(child);
    GameObject::DestroyImmediate(parent);  // frees the child and its component now
    // Drops the callbacks made so far, so an entry found after the frame could only be a second
    // teardown.
    Take();
    rt->Frames(1);
    EXPECT_TRUE(journal.empty());
}

// Destroys another component, still waiting for its Start, from its own Start.
class StartKiller : public Component {
public:
    void Start() override { GameObject::DestroyImmediate(victim); }
    Component* victim = nullptr;
};

TEST_F(LifecycleTest, StartThatDestroysAPendingComponentSkipsItsStart) {
    auto* go = GameObject::Create("A");
    auto* killer = go->AddComponent<StartKiller>();
    // The killer is added first, so its Start runs while "b" is still waiting for its own in the
    // same frame.
    killer->victim = GameObject::Create("B")->AddComponent<Recorder>(&journal, "b");
    Take();
    rt->Frames(1);
    // There is no b.Start and no b.Update. The teardown pair is present because "b" had already
    // been through Awake and OnEnable when it was added.
    EXPECT_EQ(Take(), (Journal{"b.OnDisable", "b.OnDestroy"}));
}

class Thrower : public Component {
public:
    void Awake() override { throw std::runtime_error("awake failed"); }
    void Update() override { throw std::runtime_error("update failed"); }
};

TEST_F(LifecycleTest, ThrowingCallbacksAreLoggedAndOthersStillRun) {
    // The throwing object is made before the recorder, so a failure that broke off the frame's
    // pass would cost the recorder its entries.
    GameObject::Create("T")->AddComponent<Thrower>();
    GameObject::Create("A")->AddComponent<Recorder>(&journal, "a");
    rt->Frames(2);
    EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Exception, "Component -> Awake -> awake failed"));
    // Two frames give two log entries: a component that throws stays enabled and is called again
    // in the next frame.
    EXPECT_EQ(rt->logs().Count("Component -> Update -> update failed"), 2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.Update"), 2);
}

TEST_F(LifecycleTest, RefReadsEmptyAfterDestructionAndConverts) {
    auto* go = GameObject::Create("A");
    auto* rec = go->AddComponent<Recorder>(&journal, "a");
    Ref<Recorder> typed(rec);
    // A handle to the derived type converts to one of the base type. All three handles follow the
    // same component, so its destruction empties them together.
    Ref<Component> base = typed;
    Ref<Recorder> copy = typed;
    EXPECT_EQ(base.get(), rec);
    EXPECT_TRUE(copy == rec);
    Ref<Recorder> none;
    EXPECT_FALSE(none);
    EXPECT_TRUE(none == nullptr);

    GameObject::DestroyImmediate(go);
    EXPECT_FALSE(typed);
    EXPECT_FALSE(base);
    EXPECT_FALSE(copy);
    // Calling the operator by name reads the pointer without following it; an emptied handle
    // answers null here and does not throw.
    EXPECT_EQ(copy.operator->(), nullptr);
}

TEST_F(LifecycleTest, RuntimeTeardownDestroysEveryAwakeComponent) {
    GameObject::Create("A")->AddComponent<Recorder>(&journal, "a");
    auto* keep = GameObject::Create("K");
    keep->AddComponent<Recorder>(&journal, "k");
    // An object kept across scene loads must still be torn down with the runtime, so "k" is
    // expected as well.
    GameObject::DontDestroyOnLoad(keep);
    Take();
    // Ends the runtime inside the test body, where the journal can still be read afterwards.
    rt.reset();
    // Sorting leaves the order between the objects open. It also puts OnDestroy before OnDisable,
    // because "e" sorts before "i", so the expected list is alphabetical and not the call order.
    std::sort(journal.begin(), journal.end());
    EXPECT_EQ(journal, (Journal{"a.OnDestroy", "a.OnDisable", "k.OnDestroy", "k.OnDisable"}));
}

}  // namespace
