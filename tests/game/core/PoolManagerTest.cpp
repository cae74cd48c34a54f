/*
 * Checks a pool that copies a template component's object and hands the copies out again.
 * GetObject serves from a queue first and copies the template when no live item waits there. Items
 * handed out are listed in UsedItems until ClearUsedObjects or EnqueueCreatedObject puts them back
 * in the queue. The fixture builds a new scene for each test, with two possible parents and the
 * template beside them.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/PoolManager.h"
#include "support/TestRuntime.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// The value set on the template shows up in an item if it really is a copy.
struct Cell : engine::ClonableComponent<Cell> {
    int value = 0;
};

class PoolManagerTest : public testing_support::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        root = GameObject::Create("Root");
        parent = GameObject::Create("Items", root);
        other = GameObject::Create("Other", root);
        // The offset makes the two parents differ, so keeping an item's world place while changing
        // its parent needs a new local position.
        other->transform()->set_localPosition({100, 0});
        auto* templ = GameObject::Create("CellTemplate", root);
        // A scale other than 1 tells a fresh copy, which keeps it, from a reused item, which is
        // reset to 1.
        templ->transform()->set_localScale({3, 3, 1});
        cell = templ->AddComponent<Cell>();
        cell->value = 7;
    }

    // The fixture doesn't delete these. Tests that remove objects go through GameObject::Destroy
    // or DestroyImmediate.
    GameObject* root = nullptr;
    GameObject* parent = nullptr;
    GameObject* other = nullptr;
    Cell* cell = nullptr;
};

}  // namespace

TEST_F(PoolManagerTest, ReturnedItemsComeBackInQueueOrderReset) {
    game::PoolManager<Cell> pool(cell, parent->transform());
    Cell* a = pool.GetObject(true);
    Cell* b = pool.GetObject(true);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_NE(a, cell);
    EXPECT_EQ(a->value, 7);  // a copy of the template
    EXPECT_EQ(a->gameObject()->parent(), parent);
    EXPECT_EQ(a->transform()->localScale(), Vector3(3, 3, 1));  // a new copy keeps the template's local values
    ASSERT_EQ(pool.UsedItems().size(), 2u);
    EXPECT_EQ(pool.UsedItems()[0].get(), a);

    a->transform()->set_localPosition({5, 6});
    a->transform()->set_localRotation(30);
    // Both items go back to the queue in the order they were handed out, a before b, and are
    // switched off.
    pool.ClearUsedObjects(true, false);
    EXPECT_TRUE(pool.UsedItems().empty());
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_FALSE(b->gameObject()->activeSelf());

    // Reuse under another parent resets position (5, 6) and rotation 30 to zero. The scale becomes
    // 1, not the template's 3.
    EXPECT_EQ(pool.GetObject(other->transform(), true), a);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_EQ(a->gameObject()->parent(), other);
    EXPECT_EQ(a->transform()->localPosition(), Vector3::zero());
    EXPECT_EQ(a->transform()->localScale(), Vector3::one());
    EXPECT_EQ(a->transform()->localRotation(), 0);

    EXPECT_EQ(pool.GetObject(false), b);
    EXPECT_FALSE(b->gameObject()->activeSelf());  // a reused item keeps its state unless enabled
    EXPECT_EQ(parent->childCount(), 1);           // nothing new was made
}

TEST_F(PoolManagerTest, EnqueueCreatedObjectQueuesOnceAndResetParentKeepsTheWorldPlace) {
    game::PoolManager<Cell> pool(cell, parent->transform());
    Cell* a = pool.GetObject(other->transform(), true);
    a->transform()->set_localPosition({1, 2});
    // Local (1, 2) under a parent at (100, 0) is the place (101, 2), which must survive the move
    // back to Items.
    Vector3 world = a->transform()->position();

    pool.EnqueueCreatedObject(a, true, true);
    // The second call must change nothing. If the item were queued twice, the two GetObject calls
    // below would hand the same object to two users.
    pool.EnqueueCreatedObject(a, true, true);
    EXPECT_TRUE(pool.UsedItems().empty());
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_EQ(a->gameObject()->parent(), parent);
    EXPECT_EQ(a->transform()->position(), world);

    EXPECT_EQ(pool.GetObject(true), a);
    Cell* next = pool.GetObject(true);
    EXPECT_NE(next, a) << "queued twice";
    EXPECT_NE(next, nullptr);

    // An item made elsewhere can join the pool.
    auto* stray = GameObject::Create("Stray", root)->AddComponent<Cell>();
    pool.EnqueueCreatedObject(stray, false, false);
    // The items a and next are still out. The stray is queued but not used, and the next GetObject
    // takes it instead of making a copy.
    EXPECT_EQ(pool.UsedItems().size(), 2u);
    EXPECT_EQ(pool.GetObject(false), stray);
}

TEST_F(PoolManagerTest, CreateObjectsFillsTheQueueAndDisableCreatedObjectsSwitchesThemOff) {
    game::PoolManager<Cell> pool(cell, parent->transform());
    pool.CreateObjects(0);
    EXPECT_EQ(parent->childCount(), 0);
    // Copies made ahead sit under the pool's parent, switched off, and don't count as used until
    // GetObject hands them out.
    pool.CreateObjects(2);
    EXPECT_EQ(parent->childCount(), 2);
    EXPECT_TRUE(pool.UsedItems().empty());
    for (auto& child : parent->children()) EXPECT_FALSE(child->activeSelf());

    Cell* first = pool.GetObject(true);
    EXPECT_EQ(first->gameObject(), parent->GetChild(0));
    EXPECT_EQ(parent->childCount(), 2);

    // Switches on an item that is still queued, so that DisableCreatedObjects has something to
    // turn off while first, already handed out, stays on.
    parent->GetChild(1)->SetActive(true);
    pool.DisableCreatedObjects();
    EXPECT_FALSE(parent->GetChild(1)->activeSelf());
    EXPECT_TRUE(first->gameObject()->activeSelf());  // handed out: not the queue's
}

TEST_F(PoolManagerTest, WithoutTemplateOrWithDestroyedItems) {
    // With neither template nor queue, GetObject returns null and records nothing as used;
    // CreateObjects makes nothing.
    game::PoolManager<Cell> empty(nullptr, parent->transform());
    EXPECT_EQ(empty.GetObject(true), nullptr);
    EXPECT_TRUE(empty.UsedItems().empty());
    empty.CreateObjects(3);
    EXPECT_EQ(parent->childCount(), 0);

    // A queued item destroyed while it waited is passed over, and the template still serves.
    game::PoolManager<Cell> pool(cell, parent->transform());
    Cell* a = pool.GetObject(true);
    Cell* b = pool.GetObject(true);
    pool.ClearUsedObjects(false, false);
    // Here a is at the head of the queue, so the next GetObject must step over it to b. After that
    // the queue holds nothing, and c is a new copy.
    GameObject::DestroyImmediate(a->gameObject());
    EXPECT_EQ(pool.GetObject(true), b);
    Cell* c = pool.GetObject(true);
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c, b);

    // So is one destroyed while handed out, and destroying the template only stops new copies.
    GameObject::Destroy(c->gameObject());
    pool.ClearUsedObjects(true, true);
    rt->Frames(1);  // the deferred destroy happens
    EXPECT_EQ(pool.GetObject(true), b);
    GameObject::DestroyImmediate(cell->gameObject());
    EXPECT_EQ(pool.GetObject(true), nullptr);
    // The one used item is b: neither the destroyed c nor the failed request is counted.
    EXPECT_EQ(pool.UsedItems().size(), 1u);
}
