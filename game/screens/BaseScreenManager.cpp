/*
 * Lists a container's direct children, orders them by name and brings their number to what a list
 * view needs. The cloning calls hand a sorted list and a way to list again to CloneOver, which
 * does the work. Name order decides which cells stay, so naming and comparing must agree.
 */
#include "game/screens/BaseScreenManager.h"

#include <cctype>

#include <fmt/format.h>

#include "engine/core/Application.h"

namespace game {

std::vector<engine::GameObject*> BaseScreenManager::GetChildrens(engine::Transform* target, bool hideInactive) {
    std::vector<engine::GameObject*> out;
    if (!target) return out;
    for (auto& child : target->gameObject()->children()) {
        if (child->IsDestroyed()) continue;
        // Looks at the child's own flag, so an inactive parent does not empty the list.
        if (hideInactive && !child->activeSelf()) continue;
        out.push_back(child.get());
    }
    return out;
}

std::vector<engine::GameObject*> BaseScreenManager::GetSortedChildrens(engine::Transform* target, bool hideInactive) {
    auto list = GetChildrens(target, hideInactive);
    std::stable_sort(list.begin(), list.end(),
                     [](engine::GameObject* a, engine::GameObject* b) { return SortByName(a, b) < 0; });
    return list;
}

int BaseScreenManager::CompareNames(const std::string& a, const std::string& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        int la = std::tolower(static_cast<unsigned char>(a[i]));
        int lb = std::tolower(static_cast<unsigned char>(b[i]));
        if (la != lb) return la < lb ? -1 : 1;
    }
    // A name that is the start of another comes first: "Cell" before "Cell (001)".
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (size_t i = 0; i < n; ++i) {
        if (a[i] == b[i]) continue;
        // Same letter in another case: the lower-case one comes first.
        return std::islower(static_cast<unsigned char>(a[i])) ? -1 : 1;
    }
    return 0;
}

// Zero padding makes name order match number order up to 999; "Cell (1000)" would sort before
// "Cell (101)".
std::string BaseScreenManager::CellName(int index) { return fmt::format("Cell ({0:03})", index); }

// A null object compares as an empty name.
int BaseScreenManager::SortByName(const engine::GameObject* a, const engine::GameObject* b) {
    return CompareNames(a ? a->name() : std::string(), b ? b->name() : std::string());
}

void BaseScreenManager::CloneChildrens(engine::Transform* target, int requiredChildrensCount) {
    if (!target || requiredChildrensCount <= 0) return;
    CloneOver(target, GetSortedChildrens(target, false), requiredChildrensCount,
              [target] { return GetSortedChildrens(target, false); });
}

std::vector<engine::GameObject*> BaseScreenManager::CloneChildrensGO(engine::Transform* target,
                                                                     int requiredChildrensCount) {
    if (!target || requiredChildrensCount <= 0 || GetChildrens(target, false).empty()) return {};
    CloneChildrens(target, requiredChildrensCount);
    // Asks for active children only, which leaves out the hidden spare that CloneOver keeps.
    return GetSortedChildrens(target, true);
}

void BaseScreenManager::DestroyObject(engine::GameObject* go, bool nullParent) {
    if (!go || go->IsDestroyed()) return;
    // Detaching takes the object out of the container's list at once, even if its destruction
    // happens later.
    if (nullParent) go->SetParent(nullptr);
    if (engine::Application::isPlaying()) engine::GameObject::Destroy(go);
    else engine::GameObject::DestroyImmediate(go);
}

}  // namespace game
