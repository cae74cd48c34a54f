#pragma once
// Checks a copy made by Instantiate against its original over every handle the class declares in
// CloneRefs(): each is set in the original; one that points into the original's hierarchy points,
// in the copy, to the object of the same type at the same place in the copy's hierarchy; one that
// points outside is kept as it is.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string>
#include <tuple>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace testing_support {

namespace clone_refs_check {

inline const engine::GameObject* ObjectOf(const engine::GameObject* go) { return go; }
inline const engine::GameObject* ObjectOf(const engine::Component* c) { return c ? c->gameObject() : nullptr; }

// The sibling indexes from `root` down to `go` ("" for the root itself); false when `go` is not
// in `root`'s hierarchy.
inline bool PlaceUnder(const engine::GameObject* go, const engine::GameObject* root, std::string& place) {
    place.clear();
    for (; go; go = go->parent()) {
        if (go == root) return true;
        const engine::GameObject* parent = go->parent();
        if (!parent) return false;
        const auto& siblings = parent->children();
        for (std::size_t i = 0; i < siblings.size(); ++i)
            if (siblings[i].get() == go) place = "/" + std::to_string(i) + place;
    }
    return false;
}

template <class T>
void Check(const engine::Ref<T>& original, const engine::Ref<T>& copy, const engine::GameObject& originalRoot,
           const engine::GameObject& copyRoot, const std::string& what) {
    const T* o = original.get();
    const T* c = copy.get();
    ASSERT_NE(o, nullptr) << what << " is not set in the original";
    std::string place;
    if (!PlaceUnder(ObjectOf(o), &originalRoot, place)) {
        EXPECT_EQ(c, o) << what << " points outside the original and must be kept";
        return;
    }
    ASSERT_NE(c, nullptr) << what << " is empty in the copy";
    EXPECT_NE(c, o) << what << " still points into the original";
    std::string copyPlace;
    EXPECT_TRUE(PlaceUnder(ObjectOf(c), &copyRoot, copyPlace)) << what << " points outside the copy";
    EXPECT_EQ(copyPlace, place) << what << " points elsewhere in the copy";
    EXPECT_EQ(typeid(*c), typeid(*o)) << what;
}

template <class T>
void Check(const std::vector<engine::Ref<T>>& original, const std::vector<engine::Ref<T>>& copy,
           const engine::GameObject& originalRoot, const engine::GameObject& copyRoot, const std::string& what) {
    ASSERT_FALSE(original.empty()) << what << " is empty in the original";
    ASSERT_EQ(copy.size(), original.size()) << what;
    for (std::size_t i = 0; i < original.size(); ++i)
        Check(original[i], copy[i], originalRoot, copyRoot, what + "[" + std::to_string(i) + "]");
}

template <class T, std::size_t N>
void Check(const std::array<engine::Ref<T>, N>& original, const std::array<engine::Ref<T>, N>& copy,
           const engine::GameObject& originalRoot, const engine::GameObject& copyRoot, const std::string& what) {
    for (std::size_t i = 0; i < N; ++i)
        Check(original[i], copy[i], originalRoot, copyRoot, what + "[" + std::to_string(i) + "]");
}

}  // namespace clone_refs_check

// `copy` is the component of T on the root of a copy of `original`'s object.
template <class T>
void ExpectRemapsEveryCloneRef(const T& original, const T& copy) {
    ASSERT_NE(original.gameObject(), nullptr);
    ASSERT_NE(copy.gameObject(), nullptr);
    const engine::GameObject& originalRoot = *original.gameObject();
    const engine::GameObject& copyRoot = *copy.gameObject();
    std::size_t index = 0;
    std::apply(
        [&](auto... member) {
            ((clone_refs_check::Check(original.*member, copy.*member, originalRoot, copyRoot,
                                      "CloneRefs() handle " + std::to_string(index++))),
             ...);
        },
        T::CloneRefs());
    EXPECT_GT(index, 0u) << "the class declares no handles";
}

}  // namespace testing_support
