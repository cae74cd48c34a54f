/*
 * Checks how a screen lists, multiplies and removes the children of a container. The tests build a
 * small named tree, pass its transform to the static helpers of BaseScreenManager and compare
 * names and active flags in order. Name order matters beyond display, since it also decides which
 * cells stay shown and which one is kept as the hidden spare. Destroyed children remain attached
 * until the frame ends, so the listings have to leave them out themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/BaseScreenManager.h"
#include "support/TestRuntime.h"

using game::BaseScreenManager;

namespace {

class BaseScreenManagerTest : public testing_support::RuntimeTest {
protected:
    // Children are attached in the order of the names given, so GetChild(i) is names[i] until
    // something is detached.
    engine::GameObject* Container(const std::vector<std::string>& names) {
        auto* root = engine::GameObject::Create("List");
        for (const auto& n : names) engine::GameObject::Create(n, root);
        return root;
    }
    static std::vector<std::string> Names(const std::vector<engine::GameObject*>& list) {
        std::vector<std::string> out;
        for (auto* go : list) out.push_back(go->name());
        return out;
    }
    // Live children in name order with their active flags, "name:1" / "name:0".
    static std::vector<std::string> State(engine::GameObject* root) {
        std::vector<std::string> out;
        for (auto* go : BaseScreenManager::GetSortedChildrens(root->transform(), false))
            out.push_back(go->name() + (go->activeSelf() ? ":1" : ":0"));
        return out;
    }
};

TEST_F(BaseScreenManagerTest, ListsSkipInactiveAndDestroyedAndSortByName) {
    auto* root = Container({"b", "B", "a", "c", "A"});
    root->GetChild(3)->SetActive(false);  // "c"
    engine::GameObject::Destroy(root->GetChild(0));  // "b", still a child until the frame ends
    EXPECT_EQ(Names(BaseScreenManager::GetChildrens(root->transform(), false)),
              (std::vector<std::string>{"B", "a", "c", "A"}));
    EXPECT_EQ(Names(BaseScreenManager::GetChildrens(root->transform(), true)),
              (std::vector<std::string>{"B", "a", "A"}));
    // Case-sensitive, but a letter's case only decides between otherwise equal names.
    EXPECT_EQ(Names(BaseScreenManager::GetSortedChildrens(root->transform(), false)),
              (std::vector<std::string>{"a", "A", "B", "c"}));
    EXPECT_TRUE(BaseScreenManager::GetChildrens(nullptr, false).empty());
}

TEST_F(BaseScreenManagerTest, TypedListsKeepOnlyCarriers) {
    auto* root = Container({"z", "y", "x"});
    root->GetChild(0)->AddComponent<engine::Image>();
    root->GetChild(2)->AddComponent<engine::Image>();
    // The names run against creation order, so one result shows both the sorting and the
    // filtering; y has no Image and drops out.
    auto images = BaseScreenManager::GetSortedChildrensType<engine::Image>(root->transform(), false);
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[0]->gameObject()->name(), "x");
    EXPECT_EQ(images[1]->gameObject()->name(), "z");
}

TEST_F(BaseScreenManagerTest, CloneFromOneChildMakesNamedCellsAndOneSpare) {
    auto* root = Container({"A"});
    auto* first = root->GetChild(0);
    // The template is moved, scaled and switched off first, so the test can tell that it gets
    // activated and that clones take over its layout.
    first->transform()->set_localPosition({5, 6, 0});
    first->transform()->set_localScale({2, 2, 1});
    first->SetActive(false);
    auto active = BaseScreenManager::CloneChildrensGO(root->transform(), 3);
    EXPECT_EQ(Names(active), (std::vector<std::string>{"A", "Cell (000)", "Cell (001)"}));
    // Three cells are asked for and four exist: A, two active clones and the inactive Cell (002),
    // which the returned list omits.
    EXPECT_EQ(State(root), (std::vector<std::string>{"A:1", "Cell (000):1", "Cell (001):1", "Cell (002):0"}));
    auto* clone = root->Find("Cell (001)");
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->transform()->localPosition().x, 5);
    EXPECT_EQ(clone->transform()->localScale().x, 2);
}

TEST_F(BaseScreenManagerTest, CloneShrinksKeepingOneSpare) {
    struct Case {
        int n;
        std::vector<std::string> expected;
    };
    // In name order the children are a, b, c, d, e, and n + 1 cells remain. For n = 2, a and b
    // stay active, c and d go, and the last one, e, becomes the spare. For n = 5 a sixth is
    // needed, so Cell (004) is made and sorts between c and d, while e is still the hidden one.
    const std::vector<Case> cases = {
        {2, {"a:1", "b:1", "e:0"}},
        {4, {"a:1", "b:1", "c:1", "d:1", "e:0"}},
        {5, {"a:1", "b:1", "c:1", "Cell (004):1", "d:1", "e:0"}},
    };
    for (const auto& c : cases) {
        auto* root = Container({"e", "c", "a", "d", "b"});
        BaseScreenManager::CloneChildrens(root->transform(), c.n);
        EXPECT_EQ(State(root), c.expected) << "n = " << c.n;
        EXPECT_EQ(static_cast<int>(BaseScreenManager::GetChildrens(root->transform(), true).size()), c.n);
    }
}

TEST_F(BaseScreenManagerTest, CloneEarlyExitsAndTyped) {
    auto* empty = Container({});
    EXPECT_TRUE(BaseScreenManager::CloneChildrensGO(empty->transform(), 3).empty());
    auto* root = Container({"a", "b"});
    EXPECT_TRUE(BaseScreenManager::CloneChildrensGO(root->transform(), 0).empty());
    // A count of zero returns before touching the children: they stay active instead of being
    // hidden or destroyed.
    EXPECT_EQ(State(root), (std::vector<std::string>{"a:1", "b:1"}));

    // Only children carrying the type take part.
    auto* typed = Container({"plain", "a"});
    typed->Find("a")->AddComponent<engine::Image>();
    // One carrier and a count of 2: a is reused, Cell (000) is made, and Cell (001) is the spare.
    auto images = BaseScreenManager::CloneChildrens<engine::Image>(typed->transform(), 2);
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[0]->gameObject()->name(), "a");
    EXPECT_EQ(images[1]->gameObject()->name(), "Cell (000)");
    EXPECT_NE(typed->Find("plain"), nullptr);
    EXPECT_FALSE(typed->Find("Cell (001)")->activeSelf());
}

TEST_F(BaseScreenManagerTest, DestroyObjectDetachesWhenAsked) {
    auto* root = Container({"a", "b"});
    auto* a = root->GetChild(0);
    // With true the child leaves its parent at once, so b is at index 0 without a frame passing.
    BaseScreenManager::DestroyObject(a, true);
    EXPECT_TRUE(a->IsDestroyed());
    EXPECT_EQ(root->childCount(), 1);
    auto* b = root->GetChild(0);
    BaseScreenManager::DestroyObject(b, false);
    EXPECT_TRUE(b->IsDestroyed());
    // No frame has run since b was destroyed, so the list is empty because destroyed children are
    // skipped.
    EXPECT_TRUE(BaseScreenManager::GetChildrens(root->transform(), false).empty());
}

}  // namespace
