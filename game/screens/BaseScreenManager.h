/*
 * Keeps a list view's cells in step with the number of entries. Each cloning call comes down to
 * CloneOver, which reuses the cells present, copies the first one when there are too few and
 * removes the surplus. It leaves one extra inactive cell at the end. The typed variants do the
 * same but count only children that carry component T, so other children are left untouched.
 */
#pragma once
// Listing, sorting and cloning the direct children of a container (cells of a list view).
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

class BaseScreenManager {
public:
    static std::vector<engine::GameObject*> GetChildrens(engine::Transform* target, bool hideInactive);
    static std::vector<engine::GameObject*> GetSortedChildrens(engine::Transform* target, bool hideInactive);

    template <class T>
    static std::vector<T*> GetChildrensTyped(engine::Transform* target, bool hideInactive) {
        std::vector<T*> out;
        // Children without a T are left out, so the result can be shorter than GetChildrens.
        for (auto* go : GetChildrens(target, hideInactive))
            if (auto* c = go->GetComponent<T>()) out.push_back(c);
        return out;
    }
    template <class T>
    static std::vector<T*> GetSortedChildrensType(engine::Transform* target, bool hideInactive) {
        auto list = GetChildrensTyped<T>(target, hideInactive);
        // The stable sort keeps cells with equal names in their child order.
        std::stable_sort(list.begin(), list.end(), [](T* a, T* b) { return SortByNameTyped<T>(a, b) < 0; });
        return list;
    }

    // Negative, zero or positive, like a text comparison.
    static int SortByName(const engine::GameObject* a, const engine::GameObject* b);
    template <class T>
    static int SortByNameTyped(const T* a, const T* b) {
        // Both pointers must be non-null; the null handling in SortByName covers objects, not
        // components.
        return SortByName(a->gameObject(), b->gameObject());
    }

    static void CloneChildrens(engine::Transform* target, int requiredChildrensCount);
    static std::vector<engine::GameObject*> CloneChildrensGO(engine::Transform* target, int requiredChildrensCount);
    template <class T>
    static void CloneChildrensType(engine::Transform* target, int requiredChildrensCount) {
        if (!target || requiredChildrensCount <= 0) return;
        std::vector<engine::GameObject*> carriers;
        for (auto* c : GetSortedChildrensType<T>(target, false)) carriers.push_back(c->gameObject());
        CloneOver(target, std::move(carriers), requiredChildrensCount,
                  [target] {
                      std::vector<engine::GameObject*> now;
                      // Lists T carriers afresh on each call, so clones made meanwhile are
                      // included.
                      for (auto* c : GetSortedChildrensType<T>(target, false)) now.push_back(c->gameObject());
                      return now;
                  });
    }
    template <class T>
    static std::vector<T*> CloneChildrens(engine::Transform* target, int requiredChildrensCount) {
        // Tests for children of any kind; if none carries T, CloneOver returns at once and the
        // result is empty.
        if (!target || requiredChildrensCount <= 0 || GetChildrens(target, false).empty()) return {};
        CloneChildrensType<T>(target, requiredChildrensCount);
        return GetSortedChildrensType<T>(target, true);
    }

    static void DestroyObject(engine::GameObject* go, bool nullParent);

    // Text order used by the sorted lists: letters compare without case first, then lower case
    // before upper case.
    static int CompareNames(const std::string& a, const std::string& b);
    static std::string CellName(int index);

private:
    // Takes the sorted cells and a function that lists them again after changes.
    template <class F>
    static void CloneOver(engine::Transform* target, std::vector<engine::GameObject*> sorted, int n, F resort);
};

template <class F>
void BaseScreenManager::CloneOver(engine::Transform* target, std::vector<engine::GameObject*> sorted, int n,
                                  F resort) {
    // With no cell to copy from, nothing can be made.
    if (sorted.empty()) return;
    for (auto* go : sorted) go->SetActive(true);
    const int count = static_cast<int>(sorted.size());
    engine::GameObject* first = sorted.front();
    // Fills up to n + 1 cells. With 3 cells and n = 5, i runs from 2 to 4, giving three clones
    // named "Cell (002)" to "Cell (004)" and 6 cells in total.
    if (count - 1 < n) {
        for (int i = count - 1; i < n; ++i) {
            auto* clone = engine::GameObject::Instantiate(*first, target->gameObject(), false);
            // Position, scale and rotation are copied from the first cell, so a clone starts with
            // the same local transform.
            clone->transform()->set_localPosition(first->transform()->localPosition());
            clone->transform()->set_localScale(first->transform()->localScale());
            clone->transform()->set_localRotation(first->transform()->localRotation());
            clone->set_name(CellName(i));
            clone->SetActive(true);
        }
    }
    std::vector<engine::GameObject*> inactive;
    for (auto* go : resort())
        if (!go->activeSelf()) inactive.push_back(go);
    for (size_t i = 1; i < inactive.size(); ++i) DestroyObject(inactive[i], true);

    // A separate list, so detaching cells in the loop does not disturb the iteration.
    auto all = resort();
    for (int i = 0; i < static_cast<int>(all.size()); ++i) {
        // The first n stay active, the last is hidden as the spare and those between are
        // destroyed: with 6 cells and n = 3, cells 0 to 2 stay, 3 and 4 go and 5 is hidden.
        if (i < n) all[i]->SetActive(true);
        else if (i == static_cast<int>(all.size()) - 1) all[i]->SetActive(false);
        else DestroyObject(all[i], true);
    }
}

}  // namespace game
