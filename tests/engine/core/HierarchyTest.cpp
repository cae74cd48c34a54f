// Lookups, copies, parenting and sibling order of game objects.
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectFinder.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "support/TestRuntime.h"

using engine::ClonableComponent;
using engine::Component;
using engine::GameObject;
using engine::Ref;
using engine::Vector3;
using testing_support::RuntimeTest;

namespace {

// Small object trees are built in a running test engine and then searched, copied, moved and
// reordered. Marker and Linker can be cloned and Other cannot, which lets the copy test tell the
// two treatments apart. Linker also holds handles, so a copy can be checked for pointing into its
// own tree. Positions are compared with a tolerance, because parent changes go through float
// rotation and scaling.
class Marker : public ClonableComponent<Marker> {
public:
    int value = 0;
};
class Other : public Component {};

// Holds handles into its own hierarchy and one outside it; checks them when it wakes.
class Linker : public ClonableComponent<Linker> {
public:
    Ref<GameObject> child;
    Ref<Marker> marker;
    Ref<GameObject> outside;
    std::vector<Ref<Marker>> markers;
    bool awakeSawOwnChild = false;
    // Remembers whether the child handle already led into this object's own tree at the time of
    // waking. In a copy that holds only if the handles were remapped before Awake ran.
    void Awake() override { awakeSawOwnChild = child && child->parent() == gameObject(); }
    // Names the handle members that a copy has to remap, as member pointers. The vector is listed
    // like the single handles, and its elements are remapped one by one.
    static constexpr auto CloneRefs() {
        return std::tuple{&Linker::child, &Linker::marker, &Linker::outside, &Linker::markers};
    }
};

// Reads the names in sibling order, so one comparison checks both the members and their order.
std::vector<std::string> ChildNames(const GameObject* go) {
    std::vector<std::string> out;
    for (auto& c : go->children()) out.push_back(c->name());
    return out;
}

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

using HierarchyTest = RuntimeTest;

TEST_F(HierarchyTest, ComponentLookups) {
    auto* root = GameObject::Create("Root");
    auto* mid = GameObject::Create("Mid", root);
    auto* leaf = GameObject::Create("Leaf", mid);
    auto* hidden = GameObject::Create("Hidden", root);
    auto* m1 = mid->AddComponent<Marker>();
    auto* m2 = mid->AddComponent<Marker>();
    auto* hiddenMarker = hidden->AddComponent<Marker>();
    // Lookups that search a tree or the scene skip inactive objects unless they are passed true,
    // so hiddenMarker shows up only in those calls.
    hidden->SetActive(false);
    auto* o = leaf->AddComponent<Other>();

    EXPECT_EQ(mid->GetComponent<Marker>(), m1);
    EXPECT_EQ(mid->GetComponents<Marker>(), (std::vector<Marker*>{m1, m2}));
    EXPECT_EQ(mid->GetComponent<Other>(), nullptr);
    EXPECT_EQ(m1->GetComponent<Marker>(), m1);
    EXPECT_EQ(root->GetComponentInChildren<Other>(), o);
    // Leaf has no Marker, so the search climbs to Mid and takes the first of its two.
    EXPECT_EQ(leaf->GetComponentInParent<Marker>(), m1);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(), (std::vector<Marker*>{m1, m2}));
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true), (std::vector<Marker*>{m1, m2, hiddenMarker}));
    // No test code added a Transform; the object has one from creation.
    EXPECT_NE(mid->GetComponent<engine::Transform>(), nullptr);

    EXPECT_EQ(engine::FindObjectOfType<Other>(), o);
    EXPECT_EQ(engine::FindObjectsOfType<Marker>().size(), 2u);
    EXPECT_EQ(engine::FindObjectsOfType<Marker>(true).size(), 3u);

    // Destroy gets a frame to take effect, unlike DestroyImmediate. After it, m2 is the first
    // Marker left.
    GameObject::Destroy(m1);
    rt->Frames(1);
    EXPECT_EQ(mid->GetComponent<Marker>(), m2);
}

TEST_F(HierarchyTest, FindByPathBelowAnObjectAndInTheScene) {
    auto* root = GameObject::Create("Root");
    auto* a = GameObject::Create("A", root);
    auto* b = GameObject::Create("B", a);
    engine::Scene* scene = root->scene();
    ASSERT_NE(scene, nullptr);

    // A path below an object leaves out that object's own name, while a scene path starts with the
    // name of the root.
    EXPECT_EQ(root->Find("A/B"), b);
    EXPECT_EQ(root->Find("A"), a);
    EXPECT_EQ(root->Find(""), root);
    EXPECT_EQ(root->Find("A/Missing"), nullptr);
    EXPECT_EQ(root->Find("B"), nullptr);  // not a direct child
    // An empty step between two slashes matches nothing and is not skipped.
    EXPECT_EQ(root->Find("A//B"), nullptr);
    EXPECT_EQ(b->Path(), "Root/A/B");
    EXPECT_EQ(root->transform()->Find("A/B"), b->transform());

    EXPECT_EQ(scene->Find("Root"), root);
    EXPECT_EQ(scene->Find("Root/A/B"), b);
    EXPECT_EQ(scene->Find("Nope/A"), nullptr);
    // A second root of the same name is searched when the first has no such path.
    auto* root2 = GameObject::Create("Root");
    auto* only2 = GameObject::Create("Only2", root2);
    // A search that stopped at the first root with a matching name would return null here.
    EXPECT_EQ(scene->Find("Root/Only2"), only2);

    // Only the first root had an A, so the lookup fails under both.
    GameObject::DestroyImmediate(a);
    EXPECT_EQ(scene->Find("Root/A"), nullptr);
}

TEST_F(HierarchyTest, InstantiateCopiesClonableComponentsAndRemapsHandles) {
    auto* outside = GameObject::Create("Outside");
    auto* original = GameObject::Create("Template");
    auto* child = GameObject::Create("Child", original);
    auto* marker = child->AddComponent<Marker>();
    // An ordinary field, copied by value, in contrast to the handles below.
    marker->value = 7;
    original->AddComponent<Other>();  // not clonable: left out with a warning
    auto* linker = original->AddComponent<Linker>();
    linker->child = child;
    linker->marker = marker;
    linker->outside = outside;
    // One handle leads to the child and one to the template root itself, so remapping has to cover
    // the top object as well as what lies below it.
    linker->markers = {Ref<Marker>(marker), Ref<Marker>(original->AddComponent<Marker>())};
    original->transform()->set_localPosition({3, 4, 0});
    // The inactive state must carry over to the copy, and it also keeps the copied child's Marker
    // from waking.
    child->SetActive(false);

    auto* parent = GameObject::Create("Parent");
    auto* copy = GameObject::Instantiate(*original, parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy->parent(), parent);
    EXPECT_EQ(copy->name(), "Template");
    EXPECT_EQ(copy->GetComponent<Other>(), nullptr);
    EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Warning, "cannot be copied"));

    auto* copyLinker = copy->GetComponent<Linker>();
    ASSERT_NE(copyLinker, nullptr);
    // The child is looked up by name in the copy, which gives an independent object to compare the
    // remapped handles with.
    GameObject* copyChild = copy->Find("Child");
    ASSERT_NE(copyChild, nullptr);
    EXPECT_NE(copyChild, child);
    EXPECT_FALSE(copyChild->activeSelf());
    EXPECT_EQ(copyLinker->child.get(), copyChild);
    EXPECT_EQ(copyLinker->marker.get(), copyChild->GetComponent<Marker>());
    EXPECT_EQ(copyLinker->marker->value, 7);
    // Outside is not part of the copied tree, so this handle keeps its old target.
    EXPECT_EQ(copyLinker->outside.get(), outside);
    EXPECT_EQ(copyLinker->markers, (std::vector<Ref<Marker>>{Ref<Marker>(copyChild->GetComponent<Marker>()),
                                                              Ref<Marker>(copy->GetComponent<Marker>())}));
    // Instantiate has already woken the copy when it returns; no frame was run in between.
    EXPECT_TRUE(copyLinker->IsAwake());
    EXPECT_TRUE(copyLinker->awakeSawOwnChild);
    EXPECT_FALSE(copyChild->GetComponent<Marker>()->IsAwake());  // its object is inactive
    ExpectNear(copy->transform()->localPosition(), {3, 4, 0});

    // The original is untouched.
    EXPECT_EQ(linker->child.get(), child);
    EXPECT_EQ(linker->marker.get(), marker);
    EXPECT_NE(original->GetComponent<Other>(), nullptr);

    // Copies live on their own.
    GameObject::DestroyImmediate(copy);
    // Handles in the original must survive the end of the copy, which they would not if the two
    // shared a child.
    EXPECT_TRUE(linker->child);
    EXPECT_EQ(marker->value, 7);
}

TEST_F(HierarchyTest, InstantiateKeepsWorldPositionWhenAsked) {
    auto* original = GameObject::Create("T");
    original->transform()->set_localPosition({5, 0, 0});
    auto* parent = GameObject::Create("P");
    parent->transform()->set_localPosition({100, 0, 0});
    auto* local = GameObject::Instantiate(*original, parent, false);
    auto* world = GameObject::Instantiate(*original, parent, true);
    // With false the local position stays 5 and the parent adds 100. With true the world position
    // stays 5, so the local one becomes -95.
    ExpectNear(local->transform()->position(), {105, 0, 0});
    ExpectNear(world->transform()->position(), {5, 0, 0});
}

TEST_F(HierarchyTest, SetParentKeepsWorldPlacementWhenAsked) {
    auto* parent = GameObject::Create("P");
    parent->transform()->set_localPosition({10, 0, 0});
    parent->transform()->set_localRotation(90);
    parent->transform()->set_localScale({2, 2, 1});
    auto* a = GameObject::Create("A");
    a->transform()->set_localPosition({1, 2, 0});
    a->transform()->set_localScale({4, 4, 1});
    auto* b = GameObject::Create("B");
    b->transform()->set_localPosition({1, 2, 0});

    // The new local values must undo the parent. The world offset (1, 2) - (10, 0) = (-9, 2)
    // turned back by 90 degrees is (2, 9), and halved it is (1, 4.5). The local scale becomes 4 /
    // 2 = 2 and the local rotation -90.
    a->SetParent(parent, true);
    ExpectNear(a->transform()->position(), {1, 2, 0});
    ExpectNear(a->transform()->lossyScale(), {4, 4, 1});
    EXPECT_NEAR(a->transform()->rotation(), 0, 1e-4f);

    b->SetParent(parent, false);
    ExpectNear(b->transform()->localPosition(), {1, 2, 0});
    // Scaling comes first, then rotation, then the move: (1, 2) becomes (2, 4), then (-4, 2), then
    // (6, 2).
    ExpectNear(b->transform()->position(), {10 - 4, 2, 0});  // rotated 90 degrees, scaled by 2

    // Back to the root: world placement again kept.
    a->SetParent(nullptr, true);
    EXPECT_EQ(a->parent(), nullptr);
    // A root has no parent transform, so its local values equal its world values.
    ExpectNear(a->transform()->localPosition(), {1, 2, 0});
    ExpectNear(a->transform()->localScale(), {4, 4, 1});

    // Round trip through the transform helpers.
    Vector3 w{3, -7, 0};
    // Going to local space and back must cancel out, even under the rotated and scaled parent.
    ExpectNear(b->transform()->TransformPoint(b->transform()->InverseTransformPoint(w)), w);
}

TEST_F(HierarchyTest, SetParentRefusesCyclesAndFollowsActivation) {
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B", a);
    // B already lies below A, so this would close a loop. The call is refused with a logged error
    // and A stays a root.
    a->SetParent(b);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Error, "cannot be its own ancestor"));

    auto* off = GameObject::Create("Off");
    off->SetActive(false);
    b->SetParent(off);
    // B was never switched off itself; it is inactive only through its new parent, and moving it
    // back under A makes it active again.
    EXPECT_FALSE(b->activeInHierarchy());
    EXPECT_EQ(a->childCount(), 0);
    b->SetParent(a);
    EXPECT_TRUE(b->activeInHierarchy());
}

TEST_F(HierarchyTest, SiblingOrder) {
    auto* p = GameObject::Create("P");
    auto* a = GameObject::Create("a", p);
    auto* b = GameObject::Create("b", p);
    auto* c = GameObject::Create("c", p);
    EXPECT_EQ(ChildNames(p), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(c->GetSiblingIndex(), 2);

    // The index is the final place: c leaves the end and a and b each move up by one.
    c->SetSiblingIndex(0);
    EXPECT_EQ(ChildNames(p), (std::vector<std::string>{"c", "a", "b"}));
    a->transform()->SetAsLastSibling();
    EXPECT_EQ(ChildNames(p), (std::vector<std::string>{"c", "b", "a"}));
    a->transform()->SetAsFirstSibling();
    EXPECT_EQ(ChildNames(p), (std::vector<std::string>{"a", "c", "b"}));
    b->SetSiblingIndex(-5);  // clamped
    EXPECT_EQ(ChildNames(p), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(p->GetChild(1), a);
    // Valid indices are 0 to 2 with three children; anything outside gives null instead of
    // failing.
    EXPECT_EQ(p->GetChild(3), nullptr);
    EXPECT_EQ(p->GetChild(-1), nullptr);

    // Reparenting appends at the end.
    auto* q = GameObject::Create("Q");
    GameObject::Create("q0", q);
    // Leaving p closes the gap there, so b and c keep their order.
    a->SetParent(q);
    EXPECT_EQ(ChildNames(q), (std::vector<std::string>{"q0", "a"}));
    EXPECT_EQ(ChildNames(p), (std::vector<std::string>{"b", "c"}));

    // Roots keep an order in their scene too.
    auto roots = p->scene()->GetRootGameObjects();
    // Q was created after P and so stood behind it. The size check below shows that the move
    // neither drops nor doubles a root.
    q->SetSiblingIndex(0);
    EXPECT_EQ(p->scene()->GetRootGameObjects().front(), q);
    EXPECT_EQ(roots.size(), p->scene()->GetRootGameObjects().size());
}

}  // namespace
