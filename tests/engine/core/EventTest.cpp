// Multicast events: handler identity, changes during dispatch, failing handlers.
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "support/TestRuntime.h"

using engine::Event;
using testing_support::RuntimeTest;

namespace {

struct Listener {
    std::vector<int> got;
    void On(int v) { got.push_back(v); }
    void Other(int v) { got.push_back(-v); }
};

using EventTest = RuntimeTest;

TEST_F(EventTest, MemberHandlersHaveIdentity) {
    Event<int> ev;
    Listener a, b;
    ev.Add(&a, &Listener::On);
    ev.Add(&a, &Listener::On);  // same receiver and method: once
    ev.Add(&a, &Listener::Other);
    ev.Add(&b, &Listener::On);
    EXPECT_EQ(ev.Count(), 3);
    ev.Invoke(1);
    EXPECT_EQ(a.got, (std::vector<int>{1, -1}));
    EXPECT_EQ(b.got, (std::vector<int>{1}));

    // Remove-then-add, as subscribers do on every wake, never registers twice.
    for (int i = 0; i < 3; ++i) {
        ev.Remove(&a, &Listener::On);
        ev.Add(&a, &Listener::On);
    }
    a.got.clear();
    ev.Invoke(2);
    EXPECT_EQ(a.got, (std::vector<int>{-2, 2}));  // re-added at the end
    EXPECT_TRUE(ev.Contains(&a, &Listener::On));

    ev.Remove(&b, &Listener::Other);  // never added: nothing happens
    EXPECT_EQ(ev.Count(), 3);
    ev.RemoveAllOf(&a);
    EXPECT_EQ(ev.Count(), 1);
    ev.Clear();
    EXPECT_TRUE(ev.Empty());
}

TEST_F(EventTest, TokenHandlersHaveIdentity) {
    Event<> ev;
    int owner = 0, calls = 0, keyed = 0;
    ev.Add(&owner, [&] { ++calls; });
    ev.Add(&owner, [&] { calls += 100; });  // same token and key: the first stays
    ev.Add(&owner, [&] { ++keyed; }, 7);
    ev.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(keyed, 1);
    ev.Remove(&owner);
    ev();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(keyed, 2);
    ev.Remove(&owner, 7);
    EXPECT_TRUE(ev.Empty());
}

TEST_F(EventTest, ChangesDuringDispatchAreSafe) {
    Event<int> ev;
    std::vector<std::string> log;
    int late = 0;
    ev.Add(&log, [&](int v) {
        log.push_back("first " + std::to_string(v));
        ev.Remove(&late);                  // a later handler removed: it does not run now
        ev.Add(&log, [&](int) { log.push_back("added"); }, 2);  // runs from the next dispatch on
        ev.Remove(&log);                   // removes itself
    });
    ev.Add(&late, [&](int) { log.push_back("late"); });
    ev.Add(&log, [&](int v) { log.push_back("third " + std::to_string(v)); }, 3);
    ev.Invoke(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first 1", "third 1"}));
    log.clear();
    ev.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"third 2", "added"}));
    EXPECT_EQ(ev.Count(), 2);

    // A handler that clears the event and dispatches it again from inside.
    Event<> nested;
    int depth = 0, runs = 0;
    nested.Add(&depth, [&] {
        ++runs;
        if (depth++ == 0) nested.Invoke();
        nested.Clear();
    });
    nested.Invoke();
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(nested.Empty());
}

TEST_F(EventTest, ThrowingHandlerIsLoggedAndTheOthersStillRun) {
    Event<const std::string&> ev;
    int before = 0, after = 0;
    ev.Add(&before, [&](const std::string&) { ++before; });
    ev.Add(&ev, [](const std::string& s) { throw std::runtime_error("bad " + s); });
    ev.Add(&after, [](const std::string&) { throw 42; }, 1);
    ev.Add(&after, [&](const std::string&) { ++after; }, 2);
    ev.Invoke("value");
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Exception, "Event -> Invoke -> bad value"));
    EXPECT_EQ(rt->logs().CountLevel(engine::LogLevel::Exception), 2);
}

// Subscribes in Awake and forgets to unsubscribe.
class Forgetful : public engine::Component {
public:
    explicit Forgetful(Event<int>* ev) : _ev(ev) {}
    void Awake() override { _ev->Add(this, &Forgetful::On); }
    void On(int v) { sum += v; }
    Event<int>* _ev;
    int sum = 0;
};

TEST_F(EventTest, HandlersOfDestroyedObjectsAreDropped) {
    Event<int> ev;
    auto* go = engine::GameObject::Create("F");
    auto* f = go->AddComponent<Forgetful>(&ev);
    ev.Invoke(2);
    EXPECT_EQ(f->sum, 2);
    engine::GameObject::DestroyImmediate(go);  // frees the component
    ev.Invoke(3);                              // must not call into freed memory
    EXPECT_EQ(ev.Count(), 0);
}

TEST_F(EventTest, ReferenceArgumentsReachHandlers) {
    Event<int&> ev;
    ev.Add(&ev, [](int& v) { v *= 2; });
    ev.Add(&ev, [](int& v) { v += 1; }, 1);
    int value = 5;
    ev.Invoke(value);
    EXPECT_EQ(value, 11);
}

}  // namespace
