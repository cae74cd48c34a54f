// Single instances and static values belong to one runtime: a new runtime starts clean.
#include <string>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticValue.h"
#include "support/TestRuntime.h"

using testing_support::TestRuntime;

namespace {

struct Counter {
    int value = 0;
};

std::vector<std::string>* g_teardown = nullptr;  // set by the test that reads it

struct First {
    ~First() {
        if (g_teardown) g_teardown->push_back("First");
    }
};
// Reaches another single instance while it is being made.
struct Second {
    Second() { engine::Runtime::Current().Service<First>(); }
    ~Second() {
        if (g_teardown) g_teardown->push_back("Second");
    }
};

engine::StaticValue<int> g_flag{7};
engine::StaticValue<std::string> g_text{"initial"};

TEST(RegistryTest, ANewRuntimeStartsEmpty) {
    {
        TestRuntime a;
        a.runtime().Service<Counter>().value = 5;
        EXPECT_EQ(a.runtime().Singletons().Find<Counter>()->value, 5);
        EXPECT_EQ(&a.runtime().Service<Counter>(), a.runtime().Singletons().Find<Counter>());
    }
    TestRuntime b;
    EXPECT_EQ(b.runtime().Singletons().Find<Counter>(), nullptr);
    EXPECT_EQ(b.runtime().Service<Counter>().value, 0);
}

TEST(RegistryTest, InstancesMadeWhileMakingAnotherAreDestroyedAfterIt) {
    std::vector<std::string> teardown;
    g_teardown = &teardown;
    {
        TestRuntime rt;
        rt.runtime().Service<Second>();  // makes First from inside its constructor
        EXPECT_NE(rt.runtime().Singletons().Find<First>(), nullptr);
    }
    g_teardown = nullptr;
    EXPECT_EQ(teardown, (std::vector<std::string>{"Second", "First"}));
}

TEST(RegistryTest, StaticValuesStartFromTheirDefaultInEveryRuntime) {
    {
        TestRuntime a;
        EXPECT_EQ(g_flag.Get(), 7);
        g_flag = 9;
        g_text = "changed";
        EXPECT_EQ(static_cast<int>(g_flag), 9);
        EXPECT_EQ(g_text.Get(), "changed");
    }
    TestRuntime b;
    EXPECT_EQ(g_flag.Get(), 7);
    EXPECT_EQ(g_text.Get(), "initial");
}

}  // namespace
